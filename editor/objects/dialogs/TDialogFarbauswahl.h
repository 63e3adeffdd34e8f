#pragma once

#include "DialogHilfen.h" // editor/model/dialogs

#include <QDialog>
#include <cstdint>

class QFrame;
class QLabel;
class QLineEdit;
class QSlider;

// The editor's one RGB colour mixer: three bars and three number fields for
// red, green and blue, and a preview. Every colour drop-down offers it for a
// colour of the user's own (farbe_waehlen).
class TDialogFarbauswahl : public QDialog {
    Q_OBJECT
public:
    explicit TDialogFarbauswahl(QWidget *parent = nullptr);

    // Presets the dialog with a colour ($00BBGGRR) before it is shown; the
    // colour's blue part above its low 24 bits is dropped.
    void Set_Farbe(uint32_t c);
    // The mixed colour; callers read it after OK.
    uint32_t Get_Farbe() const { return FFarbe; }

    QFrame *PnlMix;
    QSlider *SBarRed;
    QSlider *SBarGreen;
    QSlider *SBarBlue;
    QLineEdit *Vred;
    QLineEdit *Vgreen;
    QLineEdit *VBlue;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    DialogKnoepfe Knoepfe;
    QPushButton *OKButtom;
    QPushButton *AbbruchButtom;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void SBarRedChange();
    // The field's whole number becomes its bar's position (held in 0 to 255).
    void feldUebernehmen(QLineEdit *feld, QSlider *balken);
    void FormActivate();

    uint32_t FFarbe = 0;
};

// The instance the editor keeps from start to end; farbe_waehlen creates it
// when the main window has not.
extern TDialogFarbauswahl *DialogFarbauswahl;

// The custom-colour entry of a drop-down: shows the colour dialog with
// `farbe`, its top-left corner on the bottom-left corner of `anker`; on OK
// `farbe` becomes the mixed colour and the answer is true.
bool farbe_waehlen(QWidget *anker, uint32_t &farbe);
