/*
 * Edits seven options for copying, mirroring and rotating through the value struct Werte, so the
 * real options stay untouched while the dialog is open. bearbeitungsoptionen_bearbeiten fills
 * Daten from the options, runs the dialog and writes Daten back. In between, showEvent moves Daten
 * into the controls and uebernehmen moves the controls into Daten. The mirror group and
 * WinkelOrginal are hidden but take part in both directions, so their values survive an OK.
 */
#include "TDialogOptionenBearbeitung.h"

#include "toptionen.h"
#include "tSprachObjekt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace {

// The full int range is needed because a QSpinBox starts with 0 to 99 and clips other values: a
// stored offset of -5 would become 0, and 150 would become 99.
QSpinBox *zahlfeld(QWidget *eltern, const char *name)
{
    auto *s = new QSpinBox(eltern);
    s->setObjectName(QLatin1String(name));
    s->setRange(INT_MIN, INT_MAX);
    return s;
}

QCheckBox *kasten(QWidget *eltern, const char *name)
{
    auto *k = new QCheckBox(eltern);
    k->setObjectName(QLatin1String(name));
    return k;
}

// Returns the widget it names, so creating and naming fit into one member initialiser.
template <typename T>
T *benannt(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

// The values are matched by position, so their order has to be that of the fields in Werte. Two
// swapped fields of the same type would still compile.
TDialogOptionenBearbeitung::Werte TDialogOptionenBearbeitung::Werte::aus(const toptionen &o)
{
    return {o.CopyMoveX, o.CopyMoveY, o.MirrorX, o.MirrorY, o.MirrorCopy, o.Angle, o.RotateCopy};
}

void TDialogOptionenBearbeitung::Werte::nach(toptionen &o) const
{
    o.CopyMoveX = CopyMoveX;
    o.CopyMoveY = CopyMoveY;
    o.MirrorX = MirrorX;
    o.MirrorY = MirrorY;
    o.MirrorCopy = MirrorCopy;
    o.Angle = Angle;
    o.RotateCopy = RotateCopy;
}

// Members are initialised in the order of their declaration, so Spiegeln has to be declared before
// the three check boxes that take it as their parent.
TDialogOptionenBearbeitung::TDialogOptionenBearbeitung(QWidget *parent)
    : tSatzDialog(parent, "OKButton", "CancelButton"), Kopie(benannt(new QGroupBox(this), "Kopie")),
      LabelMoveX(benannt(new QLabel(this), "LabelMoveX")), move_X(zahlfeld(this, "move_X")),
      LabelMoveY(benannt(new QLabel(this), "LabelMoveY")), Move_Y(zahlfeld(this, "Move_Y")),
      Spiegeln(benannt(new QGroupBox(this), "Spiegeln")), Spiegel_X(kasten(Spiegeln, "Spiegel_X")),
      Spiegel_Y(kasten(Spiegeln, "Spiegel_Y")), SpiegelOrginal(kasten(Spiegeln, "SpiegelOrginal")),
      Drehen(benannt(new QGroupBox(this), "Drehen")), LabelWinkel(benannt(new QLabel(this), "LabelWinkel")),
      Winkel(zahlfeld(this, "Winkel")), WinkelOrginal(kasten(this, "WinkelOrginal"))
{
    setObjectName(QStringLiteral("DialogOptionenBearbeitung"));
    // The labels and spin boxes start as children of the dialog; adding them to the group's layout
    // makes the group their parent.
    auto *kopie = new QGridLayout(Kopie);
    kopie->addWidget(LabelMoveX, 0, 0);
    kopie->addWidget(move_X, 0, 1);
    kopie->addWidget(benannt(new QLabel(this), "EinheitX"), 0, 2);
    kopie->addWidget(LabelMoveY, 1, 0);
    kopie->addWidget(Move_Y, 1, 1);
    kopie->addWidget(benannt(new QLabel(this), "EinheitY"), 1, 2);
    auto *spiegeln = new QVBoxLayout(Spiegeln);
    for (QCheckBox *k : {Spiegel_X, Spiegel_Y, SpiegelOrginal})
        spiegeln->addWidget(k);
    // Hidden, not left out: the check boxes still carry the mirror values from showEvent to
    // uebernehmen.
    Spiegeln->hide();
    auto *drehen = new QGridLayout(Drehen);
    drehen->addWidget(LabelWinkel, 0, 0);
    drehen->addWidget(Winkel, 0, 1);
    drehen->addWidget(benannt(new QLabel(this), "EinheitWinkel"), 0, 2);
    drehen->addWidget(WinkelOrginal, 1, 0, 1, 3);
    WinkelOrginal->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addWidget(Kopie);
    layout->addWidget(Spiegeln);
    layout->addWidget(Drehen);
    layout->addStretch();
}

void TDialogOptionenBearbeitung::showEvent(QShowEvent *event)
{
    using namespace SprachTexte;
    setToolTip(text(DialogWorkOption::Hint));
    setWindowTitle(text(DialogWorkOption::Caption));
    Kopie->setTitle(text(DialogWorkOption::CCopy));
    move_X->setToolTip(text(DialogWorkOption::HMoveX));
    LabelMoveX->setText(text(DialogWorkOption::CMoveX));
    Move_Y->setToolTip(text(DialogWorkOption::HMoveY));
    LabelMoveY->setText(text(DialogWorkOption::CMoveY));
    // The unit labels have no member and are found by name, also inside the groups. The result is
    // used unchecked, so the names must match those given in the constructor.
    for (const char *name : {"EinheitX", "EinheitY"})
        findChild<QLabel *>(QLatin1String(name))->setText(text(DialogWorkOption::CEinheit));
    Spiegeln->setTitle(text(DialogWorkOption::CSpiegeln));
    Spiegel_X->setText(text(DialogWorkOption::CSpiegelX));
    Spiegel_Y->setText(text(DialogWorkOption::CSpiegelY));
    SpiegelOrginal->setText(text(DialogWorkOption::CSpiegelO));
    Drehen->setTitle(text(DialogWorkOption::CDrehen));
    Winkel->setToolTip(text(DialogWorkOption::HWinkel));
    LabelWinkel->setText(text(DialogWorkOption::CWinkel));
    WinkelOrginal->setText(text(DialogWorkOption::CWinkelO));
    findChild<QLabel *>(QStringLiteral("EinheitWinkel"))->setText(text(DialogWorkOption::CWEinheit));
    knopfTexte();

    // The hidden check boxes are filled too; otherwise OK would overwrite the stored mirror and
    // rotate flags with whatever state the boxes happen to have.
    move_X->setValue(Daten.CopyMoveX);
    Move_Y->setValue(Daten.CopyMoveY);
    Spiegel_X->setChecked(Daten.MirrorX);
    Spiegel_Y->setChecked(Daten.MirrorY);
    SpiegelOrginal->setChecked(Daten.MirrorCopy);
    Winkel->setValue(Daten.Angle);
    WinkelOrginal->setChecked(Daten.RotateCopy);
    tSatzDialog::showEvent(event);
}

bool TDialogOptionenBearbeitung::uebernehmen()
{
    // Makes text that is still being typed count as the value before value() is read.
    for (QSpinBox *s : {move_X, Move_Y, Winkel})
        s->interpretText();
    // Matched by position again, in the field order of Werte.
    Daten = {move_X->value(),           Move_Y->value(), Spiegel_X->isChecked(), Spiegel_Y->isChecked(),
             SpiegelOrginal->isChecked(), Winkel->value(), WinkelOrginal->isChecked()};
    return true;
}

bool bearbeitungsoptionen_bearbeiten(QWidget *parent, toptionen &o)
{
    TDialogOptionenBearbeitung dialog(parent);
    // Has to happen before exec(), because showEvent reads Daten.
    dialog.Daten = TDialogOptionenBearbeitung::Werte::aus(o);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Writes just the fields of Werte; other members of the options are not touched.
    dialog.Daten.nach(o);
    return true;
}
