/*
 * Edits which text list, font, variables and user level a text-list object uses. The combo boxes
 * are filled from the project's lists and the fonts of Oberflaeche, and the object's stored
 * indices and font file are translated into selected rows. On OK, uebernehmen first runs pruefen
 * and writes to the object only if that succeeds, then translates the selections back and has the
 * object recompute itself. UpdateControls keeps the enabled state in step with the three check
 * boxes.
 */
#include "tDialogObjektTextListe.h"

#include "tObjektTextliste.h" // editor/objects

#include "DialogHilfen.h"  // editor/model/dialogs
#include "MsgInfo.h"       // editor/model
#include "tOberflaeche.h"  // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model
#include "tTextliste.h"    // editor/model

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

// m_variablen and m_listen are plain pointers to lists held elsewhere, so those lists must outlive
// the dialog. texteSetzen and fuellen run last because they need every control and label in place.
tDialogObjektTextListe::tDialogObjektTextListe(tObjektTextliste &objekt, QWidget *parent)
    : tSatzDialog(parent, "Buttom_OK", "Buttom_Cancel")
    , Textbox(element<QComboBox>(this, "Textbox"))
    , FontBox(element<QComboBox>(this, "FontBox"))
    , IsOutputOnly(element<QCheckBox>(this, "IsOutputOnly"))
    , VariboxR(element<QComboBox>(this, "VariboxR"))
    , IsOutVar(element<QCheckBox>(this, "IsOutVar"))
    , VariboxW(element<QComboBox>(this, "VariboxW"))
    , IsUserLevelAktive(element<QCheckBox>(this, "IsUserLevelAktive"))
    , UserLevel(element<QComboBox>(this, "UserLevel"))
    , m_objekt(objekt)
    , m_variablen(projektliste(&tProjekt::variablen))
    , m_listen(projektliste(&tProjekt::TextListen))
    , m_textLabel(new QLabel(this))
    , m_fontLabel(new QLabel(this))
    , m_lesenLabel(new QLabel(this))
    , m_schreibenLabel(new QLabel(this))
    , m_ebeneLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("DialogObjektTextListe"));
    auto *form = new QFormLayout;
    form->addRow(m_textLabel, Textbox);
    form->addRow(m_fontLabel, FontBox);
    form->addRow(IsOutputOnly);
    form->addRow(m_lesenLabel, VariboxR);
    form->addRow(IsOutVar);
    form->addRow(m_schreibenLabel, VariboxW);
    form->addRow(IsUserLevelAktive);
    form->addRow(m_ebeneLabel, UserLevel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(form);
    layout->addStretch();
    for (QCheckBox *box : {IsOutputOnly, IsOutVar, IsUserLevelAktive})
        connect(box, &QCheckBox::toggled, this, &tDialogObjektTextListe::UpdateControls);
    texteSetzen();
    fuellen();
}

void tDialogObjektTextListe::fuellen()
{
    benutzerebenenFuellen(UserLevel);
    // The object stores a font file, while the box shows font names, so the font is looked up
    // first and its name then searched in the box.
    const tZeichensatz *font = Oberflaeche ? Oberflaeche->ZeichensatzSuchen(m_objekt.font) : nullptr;
    if (Oberflaeche)
        for (const tZeichensatz &z : Oberflaeche->ZeichensatzListe)
            FontBox->addItem(z.FontName);
    // Adding the first entry to an empty combo box selects it by itself. The explicit -1 for an
    // unknown font undoes this, so that OK does not swap the font unasked.
    FontBox->setCurrentIndex(font ? FontBox->findText(font->FontName) : -1);
    variablenFuellen(VariboxR, m_variablen, m_objekt.InVarIdx);
    variablenFuellen(VariboxW, m_variablen, m_objekt.OutVarIdx);
    int treffer = -1;
    if (m_listen)
        for (const auto &l : *m_listen) {
            // count() before addItem is the row the entry is about to get: if the third list
            // matches, treffer becomes 2. The first match is kept; without one, -1 leaves the box
            // unselected and pruefen refuses OK.
            if (treffer < 0 && l->ListenIndex == m_objekt.ListeIndex)
                treffer = Textbox->count();
            Textbox->addItem(l->ListenName);
        }
    Textbox->setCurrentIndex(treffer);
    IsOutputOnly->setChecked(m_objekt.ausgabefeld);
    IsOutVar->setChecked(m_objekt.OutVarEnable);
    IsUserLevelAktive->setChecked(m_objekt.PWEbeneEnabled);
    // A level beyond the entries selects nothing: with 4 entries, 3 is the last level that can be
    // shown.
    UserLevel->setCurrentIndex(m_objekt.PasswortEbene < UserLevel->count() ? m_objekt.PasswortEbene : -1);
    // Needed although the boxes are connected: setChecked emits toggled only on a change, so a box
    // that stays unchecked would not update the controls.
    UpdateControls();
}

void tDialogObjektTextListe::texteSetzen()
{
    using namespace SprachTexte::DialogTextListeObj;
    setToolTip(text(Hint));
    setWindowTitle(text(Caption));
    Textbox->setToolTip(text(HText));
    m_textLabel->setText(text(CText));
    FontBox->setToolTip(text(HFont));
    m_fontLabel->setText(text(CFont));
    IsOutputOnly->setText(text(COutOnly));
    VariboxR->setToolTip(text(HRVar));
    m_lesenLabel->setText(text(CRVar));
    IsOutVar->setText(text(COutVar));
    VariboxW->setToolTip(text(HWVar));
    m_schreibenLabel->setText(text(CWVar));
    IsUserLevelAktive->setText(text(CUseEbene));
    UserLevel->setToolTip(text(HEbene));
    m_ebeneLabel->setText(text(CEbene));
    knopfTexte();
}

void tDialogObjektTextListe::showEvent(QShowEvent *event)
{
    // Only captions and tooltips are renewed; the entries and selections made by fuellen stay.
    texteSetzen();
    tSatzDialog::showEvent(event);
}

void tDialogObjektTextListe::UpdateControls()
{
    // Output-only switches off everything that concerns input, and the write variable and level
    // also need their own check box. Disabled controls keep their values, so unchecking
    // output-only brings the earlier choice back.
    const bool eingabe = !IsOutputOnly->isChecked();
    VariboxW->setEnabled(IsOutVar->isChecked() && eingabe);
    IsOutVar->setEnabled(eingabe);
    UserLevel->setEnabled(IsUserLevelAktive->isChecked() && eingabe);
    IsUserLevelAktive->setEnabled(eingabe);
}

// Checks in the order list, read variable, write variable, and stops at the first problem with one
// message. It changes nothing in the object.
bool tDialogObjektTextListe::pruefen()
{
    using namespace SprachTexte::DialogTextListeObj;
    if (!m_listen || Textbox->currentIndex() < 0 || Textbox->currentIndex() >= int(m_listen->size())) {
        meldung(MsgWarnung, EWrongTextlist, Textbox);
        return false;
    }
    if (!gewaehlteVariable(VariboxR, m_variablen)) {
        meldung(MsgWarnung, IsOutVar->isChecked() ? EWrongReadVariable : EWrongRW, VariboxR);
        return false;
    }
    // The write variable counts only for an input: with IsOutVar and IsOutputOnly both checked, a
    // missing one is accepted.
    if (IsOutVar->isChecked() && !IsOutputOnly->isChecked() && !gewaehlteVariable(VariboxW, m_variablen)) {
        meldung(MsgWarnung, EWrongWrite, VariboxW);
        return false;
    }
    return true;
}

bool tDialogObjektTextListe::uebernehmen()
{
    // Must come first: the code below dereferences m_listen and the read variable without testing
    // them again.
    if (!pruefen())
        return false;
    for (const auto &l : *m_listen)
        if (l->ListenName == Textbox->currentText()) {
            m_objekt.ListeIndex = l->ListenIndex;
            m_objekt.TextLen = uint8_t(l->getmaxlength());
            break;
        }
    m_objekt.InVarIdx = *gewaehlteVariable(VariboxR, m_variablen);
    // The write variable may be missing here, as pruefen does not always demand one; the object
    // then keeps its old index.
    if (const std::optional<uint16_t> w = gewaehlteVariable(VariboxW, m_variablen))
        m_objekt.OutVarIdx = *w;
    if (Oberflaeche)
        for (const tZeichensatz &z : Oberflaeche->ZeichensatzListe)
            if (FontBox->currentIndex() >= 0 && z.FontName == FontBox->currentText()) {
                m_objekt.font = z.filename;
                m_objekt.fonthoehe = uint8_t(z.sizey);
                m_objekt.fontbreite = uint8_t(z.sizex);
                break;
            }
    m_objekt.ausgabefeld = IsOutputOnly->isChecked();
    m_objekt.OutVarEnable = IsOutVar->isChecked();
    m_objekt.PWEbeneEnabled = IsUserLevelAktive->isChecked();
    // No selection gives -1, which is stored as level 0.
    m_objekt.PasswortEbene = uint16_t(std::max(0, UserLevel->currentIndex()));
    // Comes after all fields are written, so the object recomputes from the new list, length and
    // font.
    m_objekt.NeuBerechnen();
    // Taking the mark off and setting it again runs setmarkiert with the recomputed object; an
    // unmarked object stays unmarked.
    if (m_objekt.getmarkiert()) {
        m_objekt.setmarkiert(false);
        m_objekt.setmarkiert(true);
    }
    return true;
}

bool textliste_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern)
{
    // Any other object type yields null, so the result is false and no dialog appears.
    auto *t = dynamic_cast<tObjektTextliste *>(&objekt);
    return t && tDialogObjektTextListe(*t, eltern).exec() == QDialog::Accepted;
}
