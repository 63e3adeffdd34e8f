#pragma once

#include "tSatzDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;
struct toptionen;

// "Bearbeitungsoptionen": the offset of a copy and the rotation angle (the
// mirror choices are kept but not shown). Edits a copy of the seven option
// fields; OK writes all seven controls back into the copy.
class TDialogOptionenBearbeitung : public tSatzDialog {
    Q_OBJECT
public:
    // The seven fields the dialog edits.
    struct Werte {
        int CopyMoveX = 0;
        int CopyMoveY = 0;
        bool MirrorX = false;
        bool MirrorY = false;
        bool MirrorCopy = false;
        int Angle = 0;
        bool RotateCopy = false;

        static Werte aus(const toptionen &o);
        void nach(toptionen &o) const;
        friend bool operator==(const Werte &, const Werte &) = default;
    };

    explicit TDialogOptionenBearbeitung(QWidget *parent = nullptr);

    // Filled by the caller before showing, read after OK.
    Werte Daten;

    QGroupBox *Kopie;
    QLabel *LabelMoveX;
    QSpinBox *move_X;
    QLabel *LabelMoveY;
    QSpinBox *Move_Y;
    QGroupBox *Spiegeln;
    QCheckBox *Spiegel_X;
    QCheckBox *Spiegel_Y;
    QCheckBox *SpiegelOrginal;
    QGroupBox *Drehen;
    QLabel *LabelWinkel;
    QSpinBox *Winkel;
    QCheckBox *WinkelOrginal;

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;
};

// The main window's editing-options command: shows the dialog on a copy of
// the options and copies it back only on OK; true then.
bool bearbeitungsoptionen_bearbeiten(QWidget *parent, toptionen &o);
