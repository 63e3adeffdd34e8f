/*
 * Edits grid and snap settings directly on a toptionen object held by reference. showEvent loads
 * the options into the controls, Freigeben keeps dependent controls enabled or disabled to match
 * their check boxes, and uebernehmen writes the result back. The soft-key controls sit in a hidden
 * group: they are loaded and switched like the others, but their state is not read on OK.
 */
#include "TDialogOptionenDarstellung.h"

#include "DialogHilfen.h"
#include "toptionen.h"
#include "tSprachObjekt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace {

template <typename T>
T *benannt(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The range is opened fully because the default of 0 to 99 would clip a stored distance, such as
// 120 to 99.
QSpinBox *abstand(QWidget *eltern, const char *name)
{
    auto *s = benannt(new QSpinBox(eltern), name);
    s->setRange(INT_MIN, INT_MAX);
    return s;
}

// A check box and a spin edit with its label in a group.
void gruppeFuellen(QGroupBox *gruppe, QCheckBox *ein, QSpinBox *wert, const char *labelName)
{
    auto *raster = new QGridLayout(gruppe);
    raster->addWidget(ein, 0, 0, 1, 2);
    // The label is reachable only by its name, which showEvent uses to set the text.
    raster->addWidget(benannt(new QLabel(gruppe), labelName), 1, 0);
    raster->addWidget(wert, 1, 1);
}

} // namespace

// m_optionen is bound once and refers to the caller's object, not to a copy, so that object has to
// outlive the dialog. Each group is created before the controls that take it as their parent,
// which relies on the declaration order of the members.
TDialogOptionenDarstellung::TDialogOptionenDarstellung(QWidget *parent, toptionen *o)
    : tSatzDialog(parent, "OKButton", "CancelButton"), Raster(benannt(new QGroupBox(this), "Raster")),
      RasterEin(benannt(new QCheckBox(Raster), "RasterEin")), RasterAbstand(abstand(Raster, "RasterAbstand")),
      Fang(benannt(new QGroupBox(this), "Fang")), FangEin(benannt(new QCheckBox(Fang), "FangEin")),
      FangAbstand(abstand(Fang, "FangAbstand")),
      DarstellungGruppe(benannt(new QGroupBox(this), "DarstellungGruppe")),
      Darstellung(benannt(new QCheckBox(DarstellungGruppe), "Darstellung")),
      softkeyrect(benannt(new QCheckBox(DarstellungGruppe), "softkeyrect")),
      softkeytext(benannt(new QCheckBox(DarstellungGruppe), "softkeytext")),
      softkeycolorblack(benannt(new QRadioButton(DarstellungGruppe), "softkeycolorblack")),
      softkeycolorwhite(benannt(new QRadioButton(DarstellungGruppe), "softkeycolorwhite")),
      m_optionen(o ? *o : optionen)
{
    setObjectName(QStringLiteral("DialogOptionenDarstellung"));
    setWindowTitle(QStringLiteral("Darstellungs-Dialog"));
    gruppeFuellen(Raster, RasterEin, RasterAbstand, "LabelRasterAbstand");
    gruppeFuellen(Fang, FangEin, FangAbstand, "LabelFangAbstand");
    auto *darstellung = new QVBoxLayout(DarstellungGruppe);
    for (QWidget *w : std::initializer_list<QWidget *>{Darstellung, softkeyrect, softkeytext, softkeycolorblack,
                                                      softkeycolorwhite})
        darstellung->addWidget(w);
    DarstellungGruppe->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addWidget(DarstellungGruppe);
    layout->addWidget(Raster);
    layout->addWidget(Fang);
    layout->addStretch();
    // These four boxes are the ones other controls depend on. Darstellung and the radio buttons
    // switch nothing.
    for (QCheckBox *k : {RasterEin, FangEin, softkeyrect, softkeytext})
        connect(k, &QCheckBox::toggled, this, &TDialogOptionenDarstellung::Freigeben);
}

// Computes each enabled state afresh from the check boxes, so it can be called at any time and in
// any order.
void TDialogOptionenDarstellung::Freigeben()
{
    RasterAbstand->setEnabled(RasterEin->isChecked());
    FangAbstand->setEnabled(FangEin->isChecked());
    softkeytext->setEnabled(softkeyrect->isChecked());
    // The colour choice needs both boxes. With softkeyrect on and softkeytext off, softkeytext can
    // be ticked but the two colours stay disabled; with softkeyrect off, a tick left in
    // softkeytext does not enable them either.
    const bool farbe = softkeyrect->isChecked() && softkeytext->isChecked();
    softkeycolorblack->setEnabled(farbe);
    softkeycolorwhite->setEnabled(farbe);
}

void TDialogOptionenDarstellung::showEvent(QShowEvent *event)
{
    using namespace SprachTexte;
    setToolTip(text(DialogViewOption::Hint));
    setWindowTitle(text(DialogViewOption::Caption));
    DarstellungGruppe->setTitle(text(DialogViewOption::CDarstellung));
    Darstellung->setText(text(DialogViewOption::CCheck1));
    softkeyrect->setText(text(DialogViewOption::CCheck2));
    softkeytext->setText(text(DialogViewOption::CCheck3));
    softkeycolorblack->setText(text(DialogViewOption::CCheck4));
    softkeycolorwhite->setText(text(DialogViewOption::CCheck5));
    Raster->setTitle(text(DialogViewOption::CRaster));
    Fang->setTitle(text(DialogViewOption::CFang));
    for (QCheckBox *k : {RasterEin, FangEin})
        k->setText(text(DialogViewOption::CCheck6));
    for (const char *name : {"LabelRasterAbstand", "LabelFangAbstand"})
        findChild<QLabel *>(QLatin1String(name))->setText(text(DialogViewOption::CAbstand));
    knopfTexte();
    titelPlatz(this);

    const toptionen &o = m_optionen;
    // Only the value 1 counts as on, here and for grid and snap below; any other value shows an
    // empty box.
    softkeyrect->setChecked(o.Softkeyrect == 1);
    softkeytext->setChecked(o.Softkeytext == 1);
    // A value other than 0 or 1 leaves the radio buttons as they are.
    if (o.Softkeytextcolor == 0)
        softkeycolorblack->setChecked(true);
    else if (o.Softkeytextcolor == 1)
        softkeycolorwhite->setChecked(true);
    RasterEin->setChecked(o.RasterTyp == 1);
    FangEin->setChecked(o.FangTyp == 1);
    RasterAbstand->setValue(o.RasterAbstand);
    FangAbstand->setValue(o.FangAbstand);
    // Called explicitly because toggled is emitted only on a change: a box that was off and stays
    // off sends nothing, and its spin box would remain enabled on the first show.
    Freigeben();
    tSatzDialog::showEvent(event);
}

bool TDialogOptionenDarstellung::uebernehmen()
{
    // Takes over text that is still being typed before the values are read.
    for (QSpinBox *s : {RasterAbstand, FangAbstand})
        s->interpretText();
    toptionen &o = m_optionen;
    o.RasterTyp = RasterEin->isChecked() ? 1 : 0;
    o.FangTyp = FangEin->isChecked() ? 1 : 0;
    // The distances are stored even when their switch is off, since a disabled spin box keeps its
    // value. Switching the grid on again brings the old distance back.
    o.RasterAbstand = RasterAbstand->value();
    o.FangAbstand = FangAbstand->value();
    o.Softkeyrect = 0;
    o.Softkeytext = 0;
    o.Softkeytextcolor = 0;
    return true;
}
