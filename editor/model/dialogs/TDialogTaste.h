#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QToolButton;
class tProjekt;
class tTaste;

// Edits what one soft key does: its function code, the picture, variable or
// special function it refers to, counting and latching, and its user level.
// Only OK writes back into AktTaste.
class TDialogTaste : public QDialog {
    Q_OBJECT
public:
    // The key to edit; the caller sets it before creating the dialog, which
    // reads it while it is created.
    static tTaste *AktTaste;

    explicit TDialogTaste(QWidget *parent = nullptr);

    // The chosen function code, written to the key on OK.
    int32_t FunkCode = 0;

    // Checks and enables the controls for the chosen code.
    void UpdateDialogView();

    QTabWidget *Seiten = nullptr;
    QWidget *Page4 = nullptr;
    QCheckBox *FuncOhne = nullptr;
    QCheckBox *FuncCallPicture = nullptr;
    QCheckBox *FuncBitSet = nullptr;
    QCheckBox *FuncBitRes = nullptr;
    QCheckBox *FuncBitChange = nullptr;
    QCheckBox *FuncStepup = nullptr;
    QCheckBox *FuncStepDown = nullptr;
    QCheckBox *FuncStatus = nullptr;
    QCheckBox *FuncSonder = nullptr;
    QLabel *PicLabel = nullptr;
    QComboBox *PicBox = nullptr;
    QLabel *VarLabel = nullptr;
    QComboBox *VarBox = nullptr;
    QLabel *FunktionLabel = nullptr;
    QComboBox *FunktionBox = nullptr;
    QLabel *CountStepLabel = nullptr;
    QSpinBox *CountStep = nullptr;
    QCheckBox *MinMaxCheck = nullptr;
    QLabel *MinwertLabel = nullptr;
    QSpinBox *CountMin = nullptr;
    QLabel *MaxwertLabel = nullptr;
    QSpinBox *CountMax = nullptr;
    QCheckBox *CountStop = nullptr;
    QCheckBox *Einrastfunktion = nullptr;
    QCheckBox *PWEnabled = nullptr;
    QLabel *Label31 = nullptr;
    QComboBox *PWLevel = nullptr;
    QToolButton *Button_OK = nullptr;
    QToolButton *Button_Cancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Code {
        QCheckBox *box;
        int32_t code;
    };

    void aufbauen();
    void texteSetzen();
    void oeffnen();
    void uebernehmen();
    bool bildVorhanden(const QString &name) const;
    bool variableVorhanden(const QString &name) const;

    tProjekt *m_projekt = nullptr;
    std::array<Code, 9> m_codes{};
};
