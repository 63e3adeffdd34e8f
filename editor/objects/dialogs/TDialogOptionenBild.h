#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class TFarbauswahlBox;
class tBild;
class tProjekt;

// The picture's properties: name, number, start picture, user level and
// background colour. It edits a copy in its controls and writes back into
// DlgBild only on OK, which refuses a number outside 1 to 65535 and, unless
// the caller checks that itself, one that another picture of the project has
// (both would write one ".pic" file).
class TDialogOptionenBild : public QDialog {
    Q_OBJECT
public:
    // The picture to edit; the caller sets it before creating the dialog,
    // which reads it while it is created.
    static tBild *DlgBild;
    // The project's picture that DlgBild stands in for when DlgBild is a
    // copy; its own number is no clash. nullptr: DlgBild itself.
    static const tBild *DlgOriginal;

    explicit TDialogOptionenBild(QWidget *parent = nullptr);

    // false: OK takes a number another picture has; the caller reports the
    // clash itself and shows the dialog again.
    void setVergebenPruefen(bool pruefen) { m_vergebenPruefen = pruefen; }

    // The background colour OK writes, as chosen so far.
    uint32_t farbe() const { return m_farbe; }

    QLabel *bildnameLabel = nullptr;
    QLineEdit *bildname = nullptr;
    QLabel *BildnummerLabel = nullptr;
    QSpinBox *Bildnummer = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QLabel *Edit6Label = nullptr;
    QComboBox *Edit6 = nullptr;
    QLabel *Hintergrundfarbe = nullptr;
    TFarbauswahlBox *SpeedButton1 = nullptr;
    QToolButton *AdvToolBarButton1 = nullptr;
    QToolButton *AdvToolBarButton2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void aufbauen();
    void texteSetzen();
    void oeffnen();
    void uebernehmen();
    // Shows the warning, puts the focus on the number and answers false
    // when the number may not be taken.
    bool nummerPruefen();

    tProjekt *m_projekt = nullptr;
    uint32_t m_farbe = 0;
    bool m_vergebenPruefen = true;
};
