/*
 * Edits one tObjektGrafikListe through a form with a live preview. FormActivate copies the object
 * into the controls and into the working copies UsedGrafikliste and TFarbe; it runs at
 * construction, ahead of showing and after a refused OK. Check box clicks, a change of list,
 * scrolling and a colour choice all end in FormPaint, which draws from the working copies and
 * controls and leaves the object alone. uebernehmen is the one place that writes the object, and
 * it does so only after pruefen has accepted the form.
 */
#include "TDialogObjektGrafikListe.h"

#include "BildVorschau.h"
#include "tObjektGrafikListe.h" // editor/objects

#include "DialogHilfen.h"  // editor/model/dialogs
#include "Bilddatei.h"     // editor/model
#include "GrafikBezug.h"   // editor/model
#include "MsgInfo.h"       // editor/model
#include "tGrafikItem.h"   // editor/model
#include "tGrafikliste.h"  // editor/model
#include "tSprachObjekt.h" // editor/model

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

TDialogObjektGrafikListe::TDialogObjektGrafikListe(tObjektGrafikListe &objekt, QWidget *parent)
    : tSatzDialog(parent, "ToolButton6", "ToolButton7")
    , GrafiklistBox(element<QComboBox>(this, "GrafiklistBox"))
    , VariboxR(element<QComboBox>(this, "VariboxR"))
    , CheckBox4(element<QCheckBox>(this, "CheckBox4"))
    , VariboxW(element<QComboBox>(this, "VariboxW"))
    , CheckBox5(element<QCheckBox>(this, "CheckBox5"))
    , CheckBox1(element<QCheckBox>(this, "CheckBox1"))
    , CheckBox2(element<QCheckBox>(this, "CheckBox2"))
    , Label1(element<QLabel>(this, "Label1"))
    , Panel4(BildVorschau::farbfeldAnlegen(this, "Panel4"))
    , Label4(element<QLabel>(this, "Label4"))
    , Panel3(BildVorschau::farbfeldAnlegen(this, "Panel3"))
    , CheckBox3(element<QCheckBox>(this, "CheckBox3"))
    , Edit6(element<QComboBox>(this, "Edit6"))
    , m_objekt(objekt)
    , m_variablen(projektliste(&tProjekt::variablen))
    , m_listen(projektliste(&tProjekt::Grafiklisten))
    , m_listeLabel(new QLabel(this))
    , m_lesenLabel(new QLabel(this))
    , m_schreibenLabel(new QLabel(this))
    , m_ebeneLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("DialogObjektGrafikListe"));
    Panel2 = element<QWidget>(this, "Panel2");
    bmpvorschau = new BildVorschau(Panel2, QSize(300, 200));
    bmpvorschau->setObjectName(QStringLiteral("bmpvorschau"));
    PropScrollbar1 = element<QScrollBar>(Panel2, "PropScrollbar1");
    PropScrollbar1->setOrientation(Qt::Horizontal);
    auto *panel = new QVBoxLayout(Panel2);
    panel->addWidget(bmpvorschau);
    panel->addWidget(PropScrollbar1);
    AdvGroupBox1 = rahmen(this, "AdvGroupBox1", Panel2);

    auto *form = new QFormLayout;
    form->addRow(m_listeLabel, GrafiklistBox);
    form->addRow(m_lesenLabel, VariboxR);
    form->addRow(CheckBox4);
    form->addRow(m_schreibenLabel, VariboxW);
    form->addRow(CheckBox5);
    form->addRow(CheckBox1);
    form->addRow(CheckBox2);
    form->addRow(Label1, Panel4);
    form->addRow(Label4, Panel3);
    form->addRow(CheckBox3);
    form->addRow(m_ebeneLabel, Edit6);
    auto *spalten = new QHBoxLayout;
    spalten->addLayout(form);
    spalten->addWidget(AdvGroupBox1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(spalten);

    for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5})
        connect(box, &QCheckBox::clicked, this, &TDialogObjektGrafikListe::UpdateControls);
    connect(GrafiklistBox, &QComboBox::currentIndexChanged, this, &TDialogObjektGrafikListe::GrafiklistBoxChange);
    connect(PropScrollbar1, &QScrollBar::valueChanged, this, &TDialogObjektGrafikListe::FormPaint);
    // A chosen colour goes only into the working copy and the preview; the object receives it in
    // uebernehmen.
    bmpvorschau->farbfelderVerbinden(Panel4, Panel3, [this](uint32_t farbe) {
        TFarbe = farbe;
        FormPaint();
    });
    // Comes after the connections because filling GrafiklistBox relies on its signal to bring
    // UsedGrafikliste in line with the selection.
    FormActivate();
}

void TDialogObjektGrafikListe::texteSetzen()
{
    using namespace SprachTexte;
    setToolTip(text(DialogGrafikList::Hint));
    setWindowTitle(text(DialogGrafikList::Caption));
    m_listeLabel->setText(text(DialogGrafikList::CGrafikList));
    m_lesenLabel->setText(text(DialogGrafikList::CVarRead));
    CheckBox4->setText(text(DialogGrafikList::CCheck1));
    m_schreibenLabel->setText(text(DialogGrafikList::CVarWrite));
    CheckBox5->setText(text(DialogGrafikList::CCheck2));
    CheckBox1->setText(text(DialogGrafikList::CCheck3));
    CheckBox2->setText(text(DialogGrafikList::CCheck4));
    Label1->setText(text(DialogGrafikList::CLabel1));
    Label4->setText(text(DialogGrafikList::CLabel2));
    CheckBox3->setText(text(DialogGrafikList::CCheck5));
    m_ebeneLabel->setText(text(DialogGrafikList::CEbene));
    AdvGroupBox1->setTitle(text(DialogGrafikList::CPreview));
    knopfTexte();
}

void TDialogObjektGrafikListe::FormActivate()
{
    texteSetzen();
    benutzerebenenFuellen(Edit6);
    UsedGrafikliste = m_objekt.NameGrafikliste;
    TFarbe = m_objekt.TFarbe;
    variablenFuellen(VariboxR, m_variablen, m_objekt.AdrRead);
    variablenFuellen(VariboxW, m_variablen, m_objekt.AdrWrite);
    // The box's signals are not blocked: clearing it, adding the first entry and setting the index
    // can each run GrafiklistBoxChange. UsedGrafikliste may therefore pass through other names
    // before it settles on the final selection.
    GrafiklistBox->clear();
    if (m_listen)
        for (const auto &l : *m_listen)
            GrafiklistBox->addItem(l->Name);
    // A stored name that no list bears gives index -1, so nothing is selected and pruefen refuses
    // OK until a list is picked.
    GrafiklistBox->setCurrentIndex(GrafiklistBox->findText(m_objekt.NameGrafikliste, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Needed even after the signals above: none is sent if the index stays the same, and
    // GrafiklistBoxChange leaves the range alone for an unknown list.
    bereichSetzen();
    // setChecked does not emit clicked, so the enabling and the preview wait for the explicit
    // UpdateControls at the end.
    CheckBox1->setChecked(m_objekt.fixedsize);
    CheckBox2->setChecked(m_objekt.Transparent);
    CheckBox5->setChecked(m_objekt.NurAusgabefeld);
    CheckBox4->setChecked(m_objekt.SepWriteAdr);
    CheckBox3->setChecked(m_objekt.PWEbeneEnabled);
    // A stored level beyond the entries selects nothing; with 10 entries, level 9 is shown and
    // level 10 gives -1.
    Edit6->setCurrentIndex(m_objekt.PasswortEbene < Edit6->count() ? m_objekt.PasswortEbene : -1);
    BildVorschau::farbfeld(Panel4, TFarbe);
    UpdateControls();
}

void TDialogObjektGrafikListe::showEvent(QShowEvent *event)
{
    FormActivate();
    tSatzDialog::showEvent(event);
}

// Returns the first list with exactly this name, case included, or null if there is none or no
// project list exists. The list stays owned by m_listen.
tGrafikliste *TDialogObjektGrafikListe::liste(const QString &name) const
{
    if (m_listen)
        for (const auto &l : *m_listen)
            if (l->Name == name)
                return l.get();
    return nullptr;
}

void TDialogObjektGrafikListe::bereichSetzen()
{
    const tGrafikliste *l = GrafiklistBox->currentIndex() >= 0 ? liste(GrafiklistBox->currentText()) : nullptr;
    // Without the blocker, range and value changes would each trigger FormPaint; the callers paint
    // once themselves afterwards.
    const QSignalBlocker still(PropScrollbar1);
    // Five pictures give the range 0 to 4. An empty or unselected list gives 0 to 0, so FormPaint
    // still has to check the position.
    PropScrollbar1->setRange(0, l && !l->Items.empty() ? int(l->Items.size()) - 1 : 0);
    PropScrollbar1->setValue(0);
}

void TDialogObjektGrafikListe::UpdateControls()
{
    const bool transparent = CheckBox2->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Label4, Panel4, Panel3})
        w->setEnabled(transparent);
    const bool eingabe = !CheckBox5->isChecked();
    CheckBox3->setEnabled(eingabe);
    CheckBox4->setEnabled(eingabe);
    // Reads the enabled state set just above, so the order matters: with output only ticked,
    // CheckBox3 may stay ticked and yet Edit6 is disabled. VariboxW depends on CheckBox4 in the
    // same way.
    Edit6->setEnabled(CheckBox3->isChecked() && CheckBox3->isEnabled());
    VariboxW->setEnabled(CheckBox4->isChecked() && CheckBox4->isEnabled());
    FormPaint();
}

void TDialogObjektGrafikListe::GrafiklistBoxChange()
{
    UsedGrafikliste = GrafiklistBox->currentText();
    if (liste(UsedGrafikliste))
        bereichSetzen();
    FormPaint();
}

void TDialogObjektGrafikListe::FormPaint()
{
    const tGrafikliste *l = liste(UsedGrafikliste);
    // The position is checked against the list before use, since an empty list also has position
    // 0. Without a match the image stays null and is passed on to the preview like that.
    const size_t position = size_t(PropScrollbar1->value());
    QImage bild;
    if (l && position < l->Items.size())
        bild = Bilddatei::laden(grafik_bezug().ordner.datei(l->Items[position]->ObjektName));
    // A fixed size is the list's own width and height, not that of the picture; nullopt leaves the
    // preview without one.
    const std::optional<QSize> feste =
        l && CheckBox1->isChecked() ? std::optional<QSize>(QSize(l->breite, l->hoehe)) : std::nullopt;
    bmpvorschau->zeigen(bild, feste, CheckBox2->isChecked(), TFarbe);
}

bool TDialogObjektGrafikListe::pruefen()
{
    using namespace SprachTexte::DialogGrafikListeObj;
    const auto fehler = [this](const SprachText &text, QWidget *feld) {
        meldung(MsgWarnung, text, feld);
        // The form fills itself anew when the warning has closed.
        FormActivate();
        return false;
    };
    if (!m_listen || GrafiklistBox->currentIndex() < 0 || GrafiklistBox->currentIndex() >= int(m_listen->size()))
        return fehler(EWrongGraficlist, GrafiklistBox);
    // The message depends on CheckBox4: with a separate write variable only the read variable is
    // wrong, otherwise the one variable serves both directions.
    if (!gewaehlteVariable(VariboxR, m_variablen))
        return fehler(CheckBox4->isChecked() ? EWrongReadVariable : EWrongRW, VariboxR);
    // A write variable is demanded under the same condition that enables VariboxW, so a disabled
    // box cannot block OK.
    if (CheckBox4->isChecked() && !CheckBox5->isChecked() && !gewaehlteVariable(VariboxW, m_variablen))
        return fehler(EWrongWrite, VariboxW);
    return true;
}

bool TDialogObjektGrafikListe::uebernehmen()
{
    if (!pruefen())
        return false;
    m_objekt.fixedsize = CheckBox1->isChecked();
    m_objekt.Transparent = CheckBox2->isChecked();
    m_objekt.NurAusgabefeld = CheckBox5->isChecked();
    m_objekt.SepWriteAdr = CheckBox4->isChecked();
    m_objekt.PWEbeneEnabled = CheckBox3->isChecked();
    // No selection (-1) is stored as level 0; the cast alone would turn it into 65535.
    m_objekt.PasswortEbene = uint16_t(std::max(0, Edit6->currentIndex()));
    m_objekt.TFarbe = TFarbe;
    m_objekt.NameGrafikliste = UsedGrafikliste;
    if (const tGrafikliste *l = liste(GrafiklistBox->currentText())) {
        m_objekt.NameGrafikliste = l->Name;
        // The second corner follows from the first: punkt[0] at (10, 20) and a list of 64 by 32
        // give punkt[1] at (74, 52). Without a fixed size the corners stay as they are.
        if (m_objekt.fixedsize)
            m_objekt.punkt[1] = {m_objekt.punkt[0].x + l->breite, m_objekt.punkt[0].y + l->hoehe};
    }
    // Dereferenced without a test because pruefen has already required a read variable.
    m_objekt.AdrRead = *gewaehlteVariable(VariboxR, m_variablen);
    // Stored whenever one is selected, even with separate writing switched off; with no selection
    // the old address remains.
    if (const std::optional<uint16_t> w = gewaehlteVariable(VariboxW, m_variablen))
        m_objekt.AdrWrite = *w;
    m_objekt.NeuBerechnen();
    // Only a marked object is unmarked and marked anew, after the corner and NeuBerechnen are
    // done.
    if (m_objekt.getmarkiert()) {
        m_objekt.setmarkiert(false);
        m_objekt.setmarkiert(true);
    }
    return true;
}

// An object of another type yields false without opening a dialog.
bool grafikliste_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern)
{
    auto *g = dynamic_cast<tObjektGrafikListe *>(&objekt);
    return g && TDialogObjektGrafikListe(*g, eltern).exec() == QDialog::Accepted;
}
