/*
 * Edits the colours, fonts and level display of a user panel with a live preview. Values flow from
 * the object into the controls and the preview, then from the controls' signals into the preview,
 * and back into the object on OK. farbfelder ties each colour box to its object field and its
 * preview setter, so filling, connecting and saving run over the same table. The object stays
 * unchanged until uebernehmen.
 */
#include "tDialogObjektBenutzer.h"

#include "Auswahlfelder.h"
#include "TFarbauswahlBox.h"
#include "TUserBox.h"
#include "tObjektBenutzer.h" // editor/objects

#include "DialogHilfen.h"  // editor/model/dialogs
#include "tSprachObjekt.h" // editor/model

#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The level the preview shows.
constexpr int Musterebene = 100;

// A group of labelled rows.
QGroupBox *gruppe(QWidget *eltern, const char *name, std::initializer_list<std::pair<QLabel *, QWidget *>> zeilen)
{
    // The form layout is installed on the group, so the rows added to it become children of the
    // group although they were created on the dialog.
    auto *g = element<QGroupBox>(eltern, name);
    auto *form = new QFormLayout(g);
    for (const auto &[label, feld] : zeilen)
        form->addRow(label, feld);
    return g;
}

} // namespace

tDialogObjektBenutzer::tDialogObjektBenutzer(tObjektBenutzer &objekt, QWidget *parent)
    : tSatzDialog(parent, "ToolButton6", "ToolButton7")
    , m_objekt(objekt)
{
    setObjectName(QStringLiteral("DialogObjektBenutzer"));
    // The order matters: the later steps use the widgets built here, and filling before connecting
    // means the preview has to be set directly, which fuellen does.
    aufbauen();
    fuellen();
    verbinden();
    texteSetzen();
}

void tDialogObjektBenutzer::aufbauen()
{
    LabelObjBrush = element<QLabel>(this, "LabelObjBrush");
    AdvColorSelector7 = farbauswahl(this, "AdvColorSelector7");
    LabelObjPen = element<QLabel>(this, "LabelObjPen");
    AdvColorSelector8 = farbauswahl(this, "AdvColorSelector8");
    Hintergrund = gruppe(this, "Hintergrund", {{LabelObjBrush, AdvColorSelector7}, {LabelObjPen, AdvColorSelector8}});

    LabelNameBrush = element<QLabel>(this, "LabelNameBrush");
    AdvColorSelector2 = farbauswahl(this, "AdvColorSelector2");
    LabelNamePen = element<QLabel>(this, "LabelNamePen");
    AdvColorSelector3 = farbauswahl(this, "AdvColorSelector3");
    LabelNameColor = element<QLabel>(this, "LabelNameColor");
    AdvColorSelector1 = farbauswahl(this, "AdvColorSelector1");
    LabelNameFont = element<QLabel>(this, "LabelNameFont");
    AdvFontSelector1 = schriftauswahl(this, "AdvFontSelector1");
    Namensfeld = gruppe(this, "Namensfeld",
                        {{LabelNameBrush, AdvColorSelector2}, {LabelNamePen, AdvColorSelector3},
                         {LabelNameColor, AdvColorSelector1}, {LabelNameFont, AdvFontSelector1}});

    AdvOfficeCheckBox1 = element<QCheckBox>(this, "AdvOfficeCheckBox1");
    LabelEbeneBrush = element<QLabel>(this, "LabelEbeneBrush");
    AdvColorSelector4 = farbauswahl(this, "AdvColorSelector4");
    LabelEbenePen = element<QLabel>(this, "LabelEbenePen");
    AdvColorSelector5 = farbauswahl(this, "AdvColorSelector5");
    LabelEbeneColor = element<QLabel>(this, "LabelEbeneColor");
    AdvColorSelector6 = farbauswahl(this, "AdvColorSelector6");
    LabelEbeneFont = element<QLabel>(this, "LabelEbeneFont");
    AdvFontSelector2 = schriftauswahl(this, "AdvFontSelector2");
    Ebenenfeld = gruppe(this, "Ebenenfeld",
                        {{LabelEbeneBrush, AdvColorSelector4}, {LabelEbenePen, AdvColorSelector5},
                         {LabelEbeneColor, AdvColorSelector6}, {LabelEbeneFont, AdvFontSelector2}});
    // The check box has no label of its own and spans the row above the colours. The cast relies
    // on gruppe having installed a QFormLayout.
    static_cast<QFormLayout *>(Ebenenfeld->layout())->insertRow(0, AdvOfficeCheckBox1);

    LabelVorschau = element<QLabel>(this, "LabelVorschau");
    UserBox1 = element<TUserBox>(this, "UserBox1");
    // The preview widens for a name that a panel of the least width would cut.
    UserBox1->setFixedHeight(31);
    UserBox1->setKleinsteBreite(241);
    UserBox1->resize(241, 31);
    // The preview keeps this sample level; fuellen does not replace it with a value from the
    // object.
    UserBox1->setBenutzerebene(Musterebene);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addWidget(Hintergrund);
    layout->addWidget(Namensfeld);
    layout->addWidget(Ebenenfeld);
    layout->addWidget(LabelVorschau);
    // The alignment keeps the preview at its size hint instead of stretching it across the dialog,
    // so its width follows the name.
    layout->addWidget(UserBox1, 0, Qt::AlignHCenter);
}

// The numbers in the widget names do not follow the order of the fields: AdvColorSelector1 is the
// name's text colour, AdvColorSelector7 the panel's fill. The table copies the widget pointers, so
// it can be used only after aufbauen. A further colour needs an entry here, a control in aufbauen
// and a row in texteSetzen.
std::array<tDialogObjektBenutzer::Farbfeld, 8> tDialogObjektBenutzer::farbfelder() const
{
    return {{
        {AdvColorSelector7, &tObjektBenutzer::FillColor, &TUserBox::setFillColor},
        {AdvColorSelector8, &tObjektBenutzer::BorderColor, &TUserBox::setBorderColor},
        {AdvColorSelector2, &tObjektBenutzer::NameFillColor, &TUserBox::setNameFillColor},
        {AdvColorSelector3, &tObjektBenutzer::NameBorderColor, &TUserBox::setNameBorderColor},
        {AdvColorSelector1, &tObjektBenutzer::NameFontColor, &TUserBox::setNameFontColor},
        {AdvColorSelector4, &tObjektBenutzer::EbeneFillColor, &TUserBox::setEbeneFillColor},
        {AdvColorSelector5, &tObjektBenutzer::EbeneBorderColor, &TUserBox::setEbeneBorderColor},
        {AdvColorSelector6, &tObjektBenutzer::EbeneFontColor, &TUserBox::setEbeneFontColor},
    }};
}

void tDialogObjektBenutzer::fuellen()
{
    const tObjektBenutzer &o = m_objekt;
    for (const Farbfeld &f : farbfelder()) {
        // setFarbe emits no signal, so the preview gets the same value through its own setter in
        // the next step.
        f.box->setFarbe(o.*f.feld);
        (UserBox1->*f.vorschau)(o.*f.feld);
    }
    schriftZeigen(AdvFontSelector1, o.NameFontName);
    schriftZeigen(AdvFontSelector2, o.EbeneFontName);
    AdvOfficeCheckBox1->setChecked(o.ZeigeEbene);
    UserBox1->setNameFontName(o.NameFontName);
    UserBox1->setEbeneFontName(o.EbeneFontName);
    UserBox1->setZeigeEbene(o.ZeigeEbene);
    // Called by hand because the check box is not connected yet, so setChecked above did not
    // switch the fields.
    ebenenfeldSchalten();
}

void tDialogObjektBenutzer::verbinden()
{
    for (const Farbfeld &f : farbfelder())
        connect(f.box, &TFarbauswahlBox::farbeGewaehlt, UserBox1, f.vorschau);
    // editTextChanged covers a font name typed in as well as one picked from the list, so the
    // preview follows while typing.
    connect(AdvFontSelector1, &QComboBox::editTextChanged, UserBox1, &TUserBox::setNameFontName);
    connect(AdvFontSelector2, &QComboBox::editTextChanged, UserBox1, &TUserBox::setEbeneFontName);
    connect(AdvOfficeCheckBox1, &QCheckBox::toggled, this, [this](bool an) {
        UserBox1->setZeigeEbene(an);
        ebenenfeldSchalten();
    });
}

// The check box is left out of the list, as it must stay usable to switch the fields on again.
// Disabled fields keep their values, and uebernehmen still saves them.
void tDialogObjektBenutzer::ebenenfeldSchalten()
{
    const bool an = AdvOfficeCheckBox1->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{LabelEbeneBrush, AdvColorSelector4, LabelEbenePen,
                                                       AdvColorSelector5, LabelEbeneColor, AdvColorSelector6,
                                                       LabelEbeneFont, AdvFontSelector2})
        w->setEnabled(an);
}

void tDialogObjektBenutzer::texteSetzen()
{
    using namespace SprachTexte::DialogBenutzerObj;
    setToolTip(text(Hint));
    setWindowTitle(text(Caption));
    Hintergrund->setTitle(text(CObjLabel));
    Namensfeld->setTitle(text(CNameLabel));
    Ebenenfeld->setTitle(text(CEbeneLabel));
    AdvOfficeCheckBox1->setText(text(CEbeneCheck));
    LabelVorschau->setText(text(CVorschau));
    // Pairs each label and field with its caption and tooltip. A row with the wrong widget would
    // compile and show misleading text, so the pairs must match those in aufbauen.
    const std::tuple<QLabel *, QWidget *, const SprachText &, const SprachText &> zeilen[] = {
        {LabelObjBrush, AdvColorSelector7, CObjBrush, HObjBrush},
        {LabelObjPen, AdvColorSelector8, CObjPen, HObjPen},
        {LabelNameBrush, AdvColorSelector2, CNameBrush, HNameBrush},
        {LabelNamePen, AdvColorSelector3, CNamePen, HNamePen},
        {LabelNameColor, AdvColorSelector1, CNameColor, HNameColor},
        {LabelNameFont, AdvFontSelector1, CNameFont, HNameFont},
        {LabelEbeneBrush, AdvColorSelector4, CEbeneBrush, HEbeneBrush},
        {LabelEbenePen, AdvColorSelector5, CEbenePen, HEbenePen},
        {LabelEbeneColor, AdvColorSelector6, CEbeneColor, HEbeneColor},
        {LabelEbeneFont, AdvFontSelector2, CEbeneFont, HEbeneFont},
    };
    for (const auto &[label, feld, titel, hinweis] : zeilen) {
        label->setText(text(titel));
        feld->setToolTip(text(hinweis));
        // Font fields give nullptr here and are skipped, since the extra texts belong to colour
        // boxes.
        if (auto *box = qobject_cast<TFarbauswahlBox *>(feld))
            farbauswahlTexte(box);
    }
    // The sample name comes from the language texts; TUserBox falls back to its built-in one if
    // this is empty.
    UserBox1->setBenutzername(text(CVorschauName));
    knopfTexte();
}

void tDialogObjektBenutzer::showEvent(QShowEvent *event)
{
    // Set again at every showing, so the dialog follows a language switched since it was built.
    // The values in the controls are not touched.
    texteSetzen();
    tSatzDialog::showEvent(event);
}

// No input is checked here, so OK succeeds every time. The object is marked as changed even when
// the values are the same as before.
bool tDialogObjektBenutzer::uebernehmen()
{
    tObjektBenutzer &o = m_objekt;
    o.ZeigeEbene = AdvOfficeCheckBox1->isChecked();
    o.NameFontName = AdvFontSelector1->currentText();
    o.EbeneFontName = AdvFontSelector2->currentText();
    // Reads through the same table that fuellen used, so each colour returns to the field it came
    // from.
    for (const Farbfeld &f : farbfelder())
        o.*f.feld = f.box->farbe();
    o.changed = true;
    return true;
}

bool benutzer_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern)
{
    auto *b = dynamic_cast<tObjektBenutzer *>(&objekt);
    // An object of another type gives a null pointer, and the result is then false without a
    // dialog being opened. The dialog is a temporary that lives until exec has returned and its
    // result is compared.
    return b && tDialogObjektBenutzer(*b, eltern).exec() == QDialog::Accepted;
}
