#pragma once

#include "tSatzDialog.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;
struct toptionen;

// "Darstellung anpassen": grid and snap of the picture editor, on the
// options directly. OK writes grid and snap and sets the three soft-key
// settings to 0 (their controls are not shown); Cancel changes nothing.
class TDialogOptionenDarstellung : public tSatzDialog {
    Q_OBJECT
public:
    // Works on `o`; without it on the editor's options.
    explicit TDialogOptionenDarstellung(QWidget *parent = nullptr, toptionen *o = nullptr);

    QGroupBox *Raster;
    QCheckBox *RasterEin;
    QSpinBox *RasterAbstand;
    QGroupBox *Fang;
    QCheckBox *FangEin;
    QSpinBox *FangAbstand;
    QGroupBox *DarstellungGruppe;
    QCheckBox *Darstellung;
    QCheckBox *softkeyrect;
    QCheckBox *softkeytext;
    QRadioButton *softkeycolorblack;
    QRadioButton *softkeycolorwhite;

    // Enables each control by the check box it depends on.
    void Freigeben();

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;

private:
    toptionen &m_optionen;
};
