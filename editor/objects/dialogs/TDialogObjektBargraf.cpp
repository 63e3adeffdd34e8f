/*
 * Edits a bar graph object in a modal form. The constructor builds the form and copies the
 * object's values into the widgets; from then on the widgets hold the edited state, and
 * uebernehmen() checks them before it writes anything back. bargraf_bearbeiten() is the entry
 * point for callers that have just a general graphic object.
 */
#include "TDialogObjektBargraf.h"

#include "tObjektBargraf.h"

#include "DialogHilfen.h"  // editor/model/dialogs
#include "MsgInfo.h"       // editor/model
#include "tSprachObjekt.h" // editor/model

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// `objekt` is held by reference and has to outlive the dialog. Edit1 and Edit2 are the same
// widgets as those in `grenzen`, which must be initialised before them.
TDialogObjektBargraf::TDialogObjektBargraf(tObjektBargraf &objekt, QWidget *parent,
                                           const std::vector<std::unique_ptr<tVariable>> *variablen)
    : tSatzDialog(parent, "Buttom_OK", "Buttom_Cancel")
    , LabelVariable(element<QLabel>(this, "LabelVariable"))
    , Varibox(element<QComboBox>(this, "Varibox"))
    , LabelMax(element<QLabel>(this, "LabelMax"))
    , LabelMin(element<QLabel>(this, "LabelMin"))
    , grenzen(this)
    , Edit1(grenzen.Edit1)
    , Edit2(grenzen.Edit2)
    , LabelRichtung(element<QLabel>(this, "LabelRichtung"))
    , Laufrichtung(element<QComboBox>(this, "Laufrichtung"))
    , m_objekt(objekt)
    , m_variablen(variablen ? variablen : projektliste(&tProjekt::variablen))
{
    setObjectName(QStringLiteral("DialogObjektBargraf"));
    // Four empty entries are laid down first because texteSetzen() labels existing rows with
    // setItemText(), and fuellen() then selects one of them.
    Laufrichtung->addItems({QString(), QString(), QString(), QString()});
    auto *form = new QFormLayout;
    form->addRow(LabelVariable, Varibox);
    form->addRow(LabelMax, Edit1);
    form->addRow(LabelMin, Edit2);
    form->addRow(LabelRichtung, Laufrichtung);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(form);
    layout->addStretch();
    texteSetzen();
    fuellen();
}

void TDialogObjektBargraf::texteSetzen()
{
    using namespace SprachTexte::DialogBargraf;
    setToolTip(text(Hint));
    setWindowTitle(text(Caption));
    Varibox->setToolTip(text(HVariable));
    LabelVariable->setText(text(CVariable));
    Edit1->setToolTip(text(HMaxWert));
    LabelMax->setText(text(CMaxWert));
    Edit2->setToolTip(text(HMinWert));
    LabelMin->setText(text(CMinWert));
    Laufrichtung->setToolTip(text(HRichtung));
    LabelRichtung->setText(text(CRichtung));
    const SprachText *richtungen[] = {&CRichtung1, &CRichtung2, &CRichtung3, &CRichtung4};
    for (int i = 0; i < 4; ++i)
        Laufrichtung->setItemText(i, text(*richtungen[i]));
    knopfTexte();
}

void TDialogObjektBargraf::fuellen()
{
    variablenFuellen(Varibox, m_variablen, m_objekt.badresse);
    grenzen.zeigen(m_objekt.maxwert, m_objekt.minwert);
    // Directions 0 to 3 are the rows of the box; a stored 4 or more selects nothing.
    Laufrichtung->setCurrentIndex(m_objekt.laufrichtung < 4 ? m_objekt.laufrichtung : -1);
}

bool TDialogObjektBargraf::uebernehmen()
{
    // Both checks come before the first assignment, so a refused OK leaves the object as it was.
    // The message is given the widget concerned.
    if (!gewaehlteVariable(Varibox, m_variablen)) {
        meldung(MsgWarnung, SprachTexte::DialogObjektBargraf::EWrongVariable, Varibox);
        return false;
    }
    if (QLineEdit *feld = grenzen.fehlerfeld()) {
        meldung(MsgWarnung, Grenzwertfelder::fehlertext(feld), feld);
        return false;
    }
    m_objekt.badresse = gewaehlteVariable(Varibox, m_variablen).value_or(0);
    // Without a selection the index is -1, which max() turns into direction 0; a bare cast to
    // uint8_t would make it 255.
    m_objekt.laufrichtung = uint8_t(std::max(0, Laufrichtung->currentIndex()));
    grenzen.lesen(m_objekt.maxwert, m_objekt.minwert);
    m_objekt.changed = true;
    return true;
}

bool bargraf_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern)
{
    auto *bargraf = dynamic_cast<tObjektBargraf *>(&objekt);
    // An object of another class gives a null pointer, and the answer is false without a dialog.
    // The dialog is a temporary that lives until exec() has returned.
    return bargraf && TDialogObjektBargraf(*bargraf, eltern).exec() == QDialog::Accepted;
}
