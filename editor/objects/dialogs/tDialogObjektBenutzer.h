#pragma once

#include "tSatzDialog.h" // editor/model/dialogs

#include <array>
#include <cstdint>

class QCheckBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QWidget;
class TFarbauswahlBox;
class TUserBox;
class tGrafikobjekt;
class tObjektBenutzer;

// "Benutzeranzeige": the colours and fonts of a user panel with a preview.
// The controls hold the values; the panel changes only on OK.
class tDialogObjektBenutzer : public tSatzDialog {
    Q_OBJECT
public:
    explicit tDialogObjektBenutzer(tObjektBenutzer &objekt, QWidget *parent = nullptr);

    QGroupBox *Hintergrund = nullptr;
    QLabel *LabelObjBrush = nullptr;
    TFarbauswahlBox *AdvColorSelector7 = nullptr; // FillColor
    QLabel *LabelObjPen = nullptr;
    TFarbauswahlBox *AdvColorSelector8 = nullptr; // BorderColor
    QGroupBox *Namensfeld = nullptr;
    QLabel *LabelNameBrush = nullptr;
    TFarbauswahlBox *AdvColorSelector2 = nullptr; // NameFillColor
    QLabel *LabelNamePen = nullptr;
    TFarbauswahlBox *AdvColorSelector3 = nullptr; // NameBorderColor
    QLabel *LabelNameColor = nullptr;
    TFarbauswahlBox *AdvColorSelector1 = nullptr; // NameFontColor
    QLabel *LabelNameFont = nullptr;
    QFontComboBox *AdvFontSelector1 = nullptr; // NameFontName
    QGroupBox *Ebenenfeld = nullptr;
    QCheckBox *AdvOfficeCheckBox1 = nullptr; // ZeigeEbene
    QLabel *LabelEbeneBrush = nullptr;
    TFarbauswahlBox *AdvColorSelector4 = nullptr; // EbeneFillColor
    QLabel *LabelEbenePen = nullptr;
    TFarbauswahlBox *AdvColorSelector5 = nullptr; // EbeneBorderColor
    QLabel *LabelEbeneColor = nullptr;
    TFarbauswahlBox *AdvColorSelector6 = nullptr; // EbeneFontColor
    QLabel *LabelEbeneFont = nullptr;
    QFontComboBox *AdvFontSelector2 = nullptr; // EbeneFontName
    QLabel *LabelVorschau = nullptr;
    TUserBox *UserBox1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;

private:
    // A colour selector, the panel's field it edits and the preview's setter.
    struct Farbfeld {
        TFarbauswahlBox *box;
        uint32_t tObjektBenutzer::*feld;
        void (TUserBox::*vorschau)(uint32_t);
    };
    std::array<Farbfeld, 8> farbfelder() const;

    void aufbauen();
    void verbinden();
    void fuellen();
    void texteSetzen();
    // Enables the level group's controls by the check box.
    void ebenenfeldSchalten();

    tObjektBenutzer &m_objekt;
};

// The properties dialog of a user panel: true after OK.
bool benutzer_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern);
