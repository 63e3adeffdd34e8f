/*
 * Edits the variables, limits, direction, time step, scale and colour of one tObjektPlotgraf. The
 * constructor builds the form, then texteSetzen labels it and fuellen loads the object's values.
 * Edits stay in the controls, and the colour in m_farbe, until uebernehmen has passed its checks
 * and writes them back together. Timebox and Scalebox count from 0 while the object counts from 1,
 * so fuellen subtracts one and uebernehmen adds it again.
 */
#include "TDialogObjektPlotgraf.h"

#include "TFarbauswahlBox.h"
#include "tObjektPlotgraf.h"

#include "DialogHilfen.h"  // editor/model/dialogs
#include "MsgInfo.h"       // editor/model
#include "tSprachObjekt.h" // editor/model

#include "TrendTakt.h" // platform

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <span>

namespace {

// An index from the object, or none when it is outside the list.
int auswahl(const QComboBox *box, int index)
{
    // Scalebox has three entries: zeitachse 3 arrives as index 2 and is selected, while 0 arrives
    // as -1 and 4 as 3, and both select nothing.
    return index >= 0 && index < box->count() ? index : -1;
}

} // namespace

// Edit1 and Edit2 copy their pointers from grenzen, so grenzen must be declared before them in the
// class. Without a list passed in, the project's variables are offered.
TDialogObjektPlotgraf::TDialogObjektPlotgraf(tObjektPlotgraf &objekt, QWidget *parent,
                                             const std::vector<std::unique_ptr<tVariable>> *variablen)
    : tSatzDialog(parent, "Buttom_OK", "Buttom_Cancel")
    , LabelVar1(element<QLabel>(this, "LabelVar1"))
    , Varibox(element<QComboBox>(this, "Varibox"))
    , LabelVar2(element<QLabel>(this, "LabelVar2"))
    , Varibox1(element<QComboBox>(this, "Varibox1"))
    , LabelMin(element<QLabel>(this, "LabelMin"))
    , LabelMax(element<QLabel>(this, "LabelMax"))
    , grenzen(this)
    , Edit2(grenzen.Edit2)
    , Edit1(grenzen.Edit1)
    , LabelRichtung(element<QLabel>(this, "LabelRichtung"))
    , RichtungBox(element<QComboBox>(this, "RichtungBox"))
    , LabelZeit(element<QLabel>(this, "LabelZeit"))
    , Timebox(element<QComboBox>(this, "Timebox"))
    , LabelScala(element<QLabel>(this, "LabelScala"))
    , Scalebox(element<QComboBox>(this, "Scalebox"))
    , Label1(element<QLabel>(this, "Label1"))
    , SpeedButton1(new TFarbauswahlBox(this, true))
    , m_objekt(objekt)
    , m_variablen(variablen ? variablen : projektliste(&tProjekt::variablen))
    , m_farbe(objekt.zfarbe)
{
    setObjectName(QStringLiteral("DialogObjektPlotgraf"));
    setWindowTitle(QStringLiteral("Objekt Plotgraf"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // m_farbe starts as the object's colour, so OK without a choice writes the same colour back.
    connect(SpeedButton1, &TFarbauswahlBox::farbeGewaehlt, this, [this](uint32_t farbe) { m_farbe = farbe; });
    // The lists get blank entries first because setItemText in texteSetzen only changes existing
    // ones, and fuellen needs the final counts to check its indexes.
    RichtungBox->addItems(QStringList(2, QString()));
    Timebox->addItems(QStringList(qvx::TrendTakt::Anzahl, QString()));
    Scalebox->addItems(QStringList(3, QString()));
    auto *form = new QFormLayout;
    form->addRow(LabelVar1, Varibox);
    form->addRow(LabelVar2, Varibox1);
    // Edit2 holds the minimum and Edit1 the maximum, contrary to their numbering.
    form->addRow(LabelMin, Edit2);
    form->addRow(LabelMax, Edit1);
    form->addRow(LabelRichtung, RichtungBox);
    form->addRow(LabelZeit, Timebox);
    form->addRow(LabelScala, Scalebox);
    form->addRow(Label1, SpeedButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(form);
    layout->addStretch();
    texteSetzen();
    fuellen();
}

void TDialogObjektPlotgraf::texteSetzen()
{
    using namespace SprachTexte::DialogPlotgraf;
    setToolTip(text(Hint));
    setWindowTitle(text(Caption));
    Edit2->setToolTip(text(HMin));
    LabelMin->setText(text(CMin));
    Edit1->setToolTip(text(HMax));
    LabelMax->setText(text(CMax));
    LabelRichtung->setText(text(CRichtung));
    LabelZeit->setText(text(CZeit));
    Varibox->setToolTip(text(HVar1));
    LabelVar1->setText(text(CVar1));
    Varibox1->setToolTip(text(HVar2));
    LabelVar2->setText(text(CVar2));
    Scalebox->setToolTip(text(HScala));
    LabelScala->setText(text(CScala));
    Label1->setText(text(CFScala));
    SpeedButton1->setToolTip(text(CFScala));
    const SprachText *richtungen[] = {&CRichtung1, &CRichtung2};
    const SprachText *zeiten[] = {&CZeit1, &CZeit2, &CZeit3, &CZeit4, &CZeit5, &CZeit6, &CZeit7, &CZeit8, &CZeit9};
    const SprachText *skalen[] = {&CScala1, &CScala2, &CScala3};
    // The spans give three arrays of different length one type, so a single loop serves all three
    // boxes. The order of the texts is the meaning of the stored numbers: reordering them would
    // relabel existing objects.
    for (auto [box, texte] : {std::pair{RichtungBox, std::span<const SprachText *const>(richtungen)},
                              {Timebox, std::span<const SprachText *const>(zeiten)},
                              {Scalebox, std::span<const SprachText *const>(skalen)}})
        for (int i = 0; i < int(texte.size()); ++i)
            box->setItemText(i, text(*texte[i]));
    SpeedButton1->setEigeneFarbeText(text(SprachTexte::TabBilEdit::CRGBColor));
    // Addressed by position, directly behind the entry for the own colour; a changed item order in
    // TFarbauswahlBox would put this text on another entry.
    SpeedButton1->setItemText(TFarbauswahlBox::EigeneFarbe + 1, text(SprachTexte::TabBilEdit::CTransparent));
    knopfTexte();
}

void TDialogObjektPlotgraf::fuellen()
{
    variablenFuellen(Varibox, m_variablen, m_objekt.wadr);
    variablenFuellen(Varibox1, m_variablen, m_objekt.sadr);
    grenzen.zeigen(m_objekt.maxwert, m_objekt.minwert);
    RichtungBox->setCurrentIndex(auswahl(RichtungBox, m_objekt.laufrichtung));
    // A takt of 3 selects index 2, and uebernehmen turns that back into 3.
    Timebox->setCurrentIndex(auswahl(Timebox, m_objekt.takt - 1));
    Scalebox->setCurrentIndex(auswahl(Scalebox, m_objekt.zeitachse - 1));
    SpeedButton1->setFarbe(m_objekt.zfarbe);
}

// All checks come before the first assignment, so a refused OK leaves the object unchanged. Each
// failure reports one field and returns at once.
bool TDialogObjektPlotgraf::uebernehmen()
{
    if (!gewaehlteVariable(Varibox, m_variablen)) {
        meldung(MsgWarnung, SprachTexte::DialogObjektPlot::EWrongReadVariable, Varibox);
        return false;
    }
    if (!gewaehlteVariable(Varibox1, m_variablen)) {
        meldung(MsgWarnung, SprachTexte::DialogObjektPlot::EWrongStateVariable, Varibox1);
        return false;
    }
    if (QLineEdit *feld = grenzen.fehlerfeld()) {
        meldung(MsgWarnung, Grenzwertfelder::fehlertext(feld), feld);
        return false;
    }
    // Reached only when fehlerfeld has named no field. The maximum comes first, as in the call of
    // zeigen; swapping the two in one place would exchange the limits.
    grenzen.lesen(m_objekt.maxwert, m_objekt.minwert);
    // Both selections were checked above, so the fallback 0 is not used on this path.
    m_objekt.wadr = gewaehlteVariable(Varibox, m_variablen).value_or(0);
    m_objekt.sadr = gewaehlteVariable(Varibox1, m_variablen).value_or(0);
    // A list left without a choice keeps the object's value.
    if (RichtungBox->currentIndex() >= 0)
        m_objekt.laufrichtung = uint8_t(RichtungBox->currentIndex());
    if (Timebox->currentIndex() >= 0)
        m_objekt.takt = uint8_t(Timebox->currentIndex() + 1);
    if (Scalebox->currentIndex() >= 0)
        m_objekt.zeitachse = uint8_t(Scalebox->currentIndex() + 1);
    m_objekt.zfarbe = m_farbe;
    // Set on every accepted OK, even when no value differs from before.
    m_objekt.changed = true;
    return true;
}

// True only for a tObjektPlotgraf whose dialog was accepted; for any other object no dialog is
// opened.
bool plotgraf_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern)
{
    auto *plotgraf = dynamic_cast<tObjektPlotgraf *>(&objekt);
    return plotgraf && TDialogObjektPlotgraf(*plotgraf, eltern).exec() == QDialog::Accepted;
}
