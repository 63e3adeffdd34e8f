#pragma once

#include "tObjektEinAusgabe.h" // editor/objects

#include "tSatzDialog.h" // editor/model/dialogs

#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class tGrafikobjekt;
class tVariable;

// "Objekt Ein-/Auagabefeld": variant, variables, font, digits, decimal
// shift or scaling, range and user level of an input/output field. The
// check boxes work on a copy of the field's values; only OK, after its
// checks, writes them into the field. Decimal fields use the locale's
// number format.
class TDialogObjektEinAusgabe : public tSatzDialog {
    Q_OBJECT
public:
    // Enabled controls and visible groups for a set of working values.
    struct Steuerung {
        bool NurAusgabeBox = false;
        bool PasswortFeldBox = false;
        bool BarcodeFeldBox = false;
        bool CheckBox4 = false;
        bool HandeingabeDisabledBox = false;
        bool VariboxOut = false;
        bool CheckBox2 = false;
        bool edit6 = false;
        bool CheckBox3 = false;
        bool Edit4 = false;
        bool Edit5 = false;
        // visible
        bool GroupBox5 = false;
        bool faktor = false;
        bool Textanzeige = false;
        bool Wertanzeige = false;
        friend bool operator==(const Steuerung &, const Steuerung &) = default;
    };
    // What UpdateControls makes of the working values `w`.
    static Steuerung steuerung(const EinAusgabeWerte &w);

    // The factors of the items of the radio group `faktor`, in order.
    static constexpr double Faktoren[] = {0.001, 0.01, 0.1, 1, 10, 100, 1000};

    // `variablen` is the list offered; without one, that of the project in work.
    explicit TDialogObjektEinAusgabe(tObjektEinAusgabe &objekt, QWidget *parent = nullptr,
                                     const std::vector<std::unique_ptr<tVariable>> *variablen = nullptr);

    QCheckBox *TextfeldBox;
    QCheckBox *NurAusgabeBox;
    QCheckBox *PasswortFeldBox;
    QCheckBox *BarcodeFeldBox;
    QCheckBox *HandeingabeDisabledBox;
    QLabel *LabelVarIn;
    QComboBox *VariboxIn;
    QCheckBox *CheckBox4;
    QLabel *LabelVarOut;
    QComboBox *VariboxOut;
    QLabel *LabelFont;
    QComboBox *Fontbox;
    QCheckBox *CheckBox2;
    QLabel *LabelEbene;
    QComboBox *edit6;
    QGroupBox *Textanzeige;
    QLabel *LabelTextAnz;
    QLineEdit *Edit3;
    QGroupBox *Wertanzeige;
    QLabel *LabelVorkomma;
    QLineEdit *Edit1;
    QLabel *LabelNachkomma;
    QLineEdit *Edit2;
    QCheckBox *CheckBox6;
    QGroupBox *faktor;
    QButtonGroup *faktorKnoepfe;
    QGroupBox *GroupBox5;
    QLabel *LabelFaktor;
    QLineEdit *Edit7;
    QLabel *LabelOffset;
    QLineEdit *Edit8;
    QCheckBox *CheckBox3;
    QLabel *LabelRangeO;
    QLineEdit *Edit4;
    QLabel *LabelRangeU;
    QLineEdit *Edit5;

    // The working values the controls show.
    const EinAusgabeWerte &werte() const { return m_werte; }
    // Sets the controls from the working values.
    void UpdateControls();

protected:
    bool uebernehmen() override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void aufbauen();
    void texteSetzen();
    void fuellen();
    void verbinden();
    void faktorZeigen();
    // The decimal number of a field in the locale's format; nothing
    // (after the "ERange" message, focus on the field) otherwise.
    std::optional<double> dezimal(QLineEdit *feld, uint8_t art);
    // A digit count from 0 to 255; nothing (after the message) otherwise.
    std::optional<uint8_t> stellen(QLineEdit *feld);
    // "[text] ist eine ungültige Eingabe", focus on the field.
    void ungueltig(QLineEdit *feld, uint8_t art);
    bool variablenPruefen();
    // The VariablenIndex of the first variable named as the line; none
    // for no line.
    std::optional<uint16_t> variablenIndex(const QComboBox *box) const;
    void schreiben();

    tObjektEinAusgabe &m_objekt;
    EinAusgabeWerte m_werte;
    const std::vector<std::unique_ptr<tVariable>> *m_variablen;
    bool m_meldet = false;
};

// The properties command of an input/output field: true after OK.
bool einausgabe_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern);
