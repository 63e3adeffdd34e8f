#pragma once

#include "tSatzDialog.h" // editor/model/dialogs

#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class tBild;
class tGrafikobjekt;
class tVariable;

// The rule handed to and from the visibility dialog: set before it is shown,
// read after OK.
extern uint16_t SchaltArt;
extern double SchaltGrenzwert;
extern uint16_t SchaltVarIdx;

// "Sichtbarkeit": the visibility rule of a picture object: always visible,
// visible while one bit of a variable is 0 or 1, or while the variable's
// value compares with a whole number. Works on SchaltArt, SchaltGrenzwert
// and SchaltVarIdx. OK writes only what the user changed: confirming without
// a change gives the rule back exactly as it came (an "unequal" rule, which
// cannot be chosen here, stays "unequal").
class TDialogSchalteigenschaften : public tSatzDialog {
    Q_OBJECT
public:
    // `variablen` is the variable list offered; without one, that of the
    // project in work.
    explicit TDialogSchalteigenschaften(QWidget *parent = nullptr,
                                        const std::vector<std::unique_ptr<tVariable>> *variablen = nullptr);

    QLabel *LabelAktion;
    QComboBox *Aktion;
    QLabel *LabelVar;
    QComboBox *Varibox;
    QLabel *Label1;
    QLabel *LabelBit;
    QComboBox *Bitmaske;
    QLabel *LabelGleich;
    QComboBox *BPruefung;
    QLabel *LabelWert;
    QComboBox *WPruefung;
    QLineEdit *Edit1;

    // Fills the controls from the three variables (on showing).
    void FormShow();
    // Shows the controls of the chosen rule kind.
    void AktionClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;

private:
    enum Art { Keine, Bit, Wert };
    // What the controls showed after FormShow, to see what the user changed.
    struct Stand {
        int aktion, var, bit, bpruef, wpruef;
        QString wert;
        friend bool operator==(const Stand &, const Stand &) = default;
    };
    Stand stand() const;
    bool regelGeaendert() const;
    void zeigen(Art art);

    const std::vector<std::unique_ptr<tVariable>> *m_variablen;
    Stand m_start{};
    uint16_t m_art = 0;
    double m_grenzwert = 0;
    double m_grenzwertEin = 0;
    uint16_t m_varIdx = 0;
    bool m_gefuellt = false;
};

// The main window's "Sichtbarkeit" command on one object: shows the dialog
// with the object's rule and, on OK, pushes an undo snapshot of `bild` (when
// given) and writes the rule with setswitchdata (a group into all members).
// True when the rule was written; the caller marks the project changed and
// refreshes the tree icons.
bool sichtbarkeit_bearbeiten(QWidget *parent, tGrafikobjekt &objekt, tBild *bild);
