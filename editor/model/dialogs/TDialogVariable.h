#pragma once

#include "SprachText.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class tProjekt;
class tVariable;

// Edits the variable in EditSatz: name, type and length, the PLC address in
// the coding of the project's coupling, and the bit mask. Only OK writes
// back; without a coupling address and type stay, the other fields are
// taken and the user is told why.
class TDialogVariable : public QDialog {
    Q_OBJECT
public:
    // The variable to edit; the caller sets it before creating the dialog.
    static tVariable *EditSatz;

    explicit TDialogVariable(QWidget *parent = nullptr);

    // Shows the stored values of EditSatz again (on showing and after every
    // message the dialog gave).
    void aktivieren();
    // The PLC areas of the project that words a .. a + ceil(laenge / 2) - 1
    // intersect, as their warnings, in the order read, write, LED, QBits.
    static std::vector<const SprachText *> ueberlappungen(const tProjekt &projekt, uint32_t adresse, uint16_t laenge);

    QLineEdit *NameEdit = nullptr;
    QComboBox *Typbox = nullptr;
    QSpinBox *laengeEdit = nullptr;
    QSpinBox *adresseEdit = nullptr;
    QSpinBox *dbEdit = nullptr;
    QSpinBox *dwEdit = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QGroupBox *VariMask = nullptr;
    std::array<QCheckBox *, 16> bit{}; // bit[k] is "bit<k>"
    QLabel *LabelBit15 = nullptr;
    QLabel *LabelBit0 = nullptr;
    QCheckBox *NormalCheck = nullptr;
    QLabel *LabelRange = nullptr;
    QToolButton *ToolButton6 = nullptr; // accept
    QToolButton *ToolButton7 = nullptr; // cancel

    // The mask being edited.
    uint16_t maskwert = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void aufbauen();
    void texteSetzen();
    void typGewaehlt(int index);
    void maskeAnzeigen();
    void uebernehmen();
    // Shows a message and then the stored values again.
    void melden(uint8_t art, const QString &text);
    // The message when the type is not supported by coupling or terminal; empty when it is.
    QString typFehler(const QString &typ) const;
    bool nameVergeben() const;

    tProjekt *m_projekt = nullptr;
    int m_typ = -1; // the dialog's current type
    QLabel *m_adresseLabel = nullptr;
    QLabel *m_bausteinLabel = nullptr;
    QWidget *m_baustein = nullptr; // dbEdit and dwEdit
};
