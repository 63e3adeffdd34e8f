#pragma once

#include "tSatzDialog.h" // editor/model/dialogs

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class BildVorschau;
class Positionsblock;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;
class TFarbauswahlBox;
class tGrafikobjekt;
class tObjektTouchfeld;
class tPaintBox;
class tProjekt;
struct TouchfeldEinstellungen;

// "Touchfeld Objekt": frame, faces, captions, pictures, LED, protection and
// function of a touch area on four pages, with a preview of both faces.
// The controls hold the values; OK checks the references and writes them
// into the area, Cancel leaves it as it was.
class TDialogObjektTouchfeld : public tSatzDialog {
    Q_OBJECT
public:
    // `projekt` offers its pictures and variables; without one, the
    // project in work.
    explicit TDialogObjektTouchfeld(tObjektTouchfeld &objekt, QWidget *parent = nullptr, tProjekt *projekt = nullptr);
    ~TDialogObjektTouchfeld() override;

    QTabWidget *AdvOfficePager1 = nullptr;
    QWidget *Page1 = nullptr, *Page2 = nullptr, *Page3 = nullptr, *Page4 = nullptr;
    QGroupBox *Page5 = nullptr;
    QScrollArea *Vorschaubereich = nullptr;
    tPaintBox *BP = nullptr;

    // "Allgemein"
    QLabel *Label30 = nullptr;
    QLabel *LabelName = nullptr, *LabelWidth = nullptr, *LabelHeight = nullptr, *LabelLeft = nullptr,
           *LabelTop = nullptr;
    QLineEdit *AdvEdit1 = nullptr;
    QSpinBox *AdvSpinEdit2 = nullptr, *AdvSpinEdit3 = nullptr, *AdvSpinEdit4 = nullptr, *AdvSpinEdit5 = nullptr;
    QLabel *Label11 = nullptr, *LabelFillNormal = nullptr, *LabelFillPressed = nullptr;
    TFarbauswahlBox *AdvColorSelector2 = nullptr, *AdvColorSelector3 = nullptr;
    QLabel *Label23 = nullptr, *LabelFrameType = nullptr, *LabelFrameWidth = nullptr, *LabelFrame2D = nullptr,
           *LabelFrame3DH = nullptr, *LabelFrame3DD = nullptr;
    QComboBox *AdvComboBox1 = nullptr;
    QSpinBox *AdvSpinEdit1 = nullptr;
    TFarbauswahlBox *AdvColorSelector4 = nullptr, *AdvColorSelector5 = nullptr, *AdvColorSelector6 = nullptr;
    QCheckBox *AdvOfficeCheckBox4 = nullptr;
    QLabel *Label24 = nullptr, *Label25 = nullptr, *Label40 = nullptr, *Label8 = nullptr;
    TFarbauswahlBox *AdvColorSelector7 = nullptr, *AdvColorSelector8 = nullptr;
    QComboBox *LEDVarBox = nullptr;
    Positionsblock *AlignLED = nullptr;
    QCheckBox *PWEnabled = nullptr;
    QLabel *PWLabel = nullptr;
    QComboBox *PWLevel = nullptr;
    QCheckBox *PWViewOnLevel = nullptr;

    // "Beschriftung"; arrays: [0] normal, [1] pressed.
    QLabel *LabelTextNormal = nullptr, *LabelTextPressed = nullptr;
    QPlainTextEdit *Memo1 = nullptr, *Memo2 = nullptr;
    QToolButton *BitBtn6 = nullptr, *BitBtn7 = nullptr, *BitBtn8 = nullptr;
    QFontComboBox *BoxCaptionFontN = nullptr, *BoxCaptionFontP = nullptr;
    TFarbauswahlBox *BoxCaptionColorN = nullptr, *BoxCaptionColorP = nullptr;
    QComboBox *BoxCaptionSizeN = nullptr, *BoxCaptionSizeP = nullptr;
    QCheckBox *BoxCaptionStyleNBold = nullptr, *BoxCaptionStylePBold = nullptr;
    QCheckBox *BoxCaptionStyleNKursiv = nullptr, *BoxCaptionStylePKursiv = nullptr;
    QCheckBox *BoxCaptionStyleNUnderline = nullptr, *BoxCaptionStylePUnderline = nullptr;
    QCheckBox *BoxCaptionStyleNStrikeout = nullptr, *BoxCaptionStylePStrikeout = nullptr;
    Positionsblock *AlignNText = nullptr, *AlignPText = nullptr;
    std::array<QLabel *, 2> LabelFont{}, LabelColor{}, LabelSize{}, LabelTextAlign{};

    // "Grafik"
    QToolButton *NormalBitmapLaden = nullptr, *PressedBitmapladen = nullptr;
    QToolButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr;
    QLabel *LabelGraphicNormal = nullptr, *LabelGraphicPressed = nullptr;
    BildVorschau *NormalBitmapView = nullptr, *PressedBitmapview = nullptr;
    QCheckBox *GrafikCheckNScale = nullptr, *GrafikCheckPScale = nullptr;
    QCheckBox *GrafikCheckNTransparent = nullptr, *GrafikCheckPTransparent = nullptr;
    QFrame *GrafikPanelNMColor = nullptr, *GrafikPanelPMColor = nullptr;
    QFrame *GrafikPanelNTColor = nullptr, *GrafikPanelPTColor = nullptr;
    Positionsblock *AlignNGrafik = nullptr, *AlignPGrafik = nullptr;
    std::array<QLabel *, 2> LabelMouseColor{}, LabelTransColor{}, LabelGrafikAlign{};

    // "Funktion"
    QCheckBox *FuncOhne = nullptr, *FuncCallPicture = nullptr, *FuncKey = nullptr, *FuncSonder = nullptr,
              *FuncBitSet = nullptr, *FuncBitRes = nullptr, *FuncBitChange = nullptr, *FuncStatus = nullptr,
              *FuncStepup = nullptr, *FuncStepDown = nullptr;
    QLabel *PicLabel = nullptr, *KeyLabel = nullptr, *FunktionLabel = nullptr, *VarLabel = nullptr;
    QComboBox *PicBox = nullptr, *KeyBox = nullptr, *FunktionBox = nullptr, *VarBox = nullptr;
    QCheckBox *Einrastfunktion = nullptr;
    QLabel *CountStepLabel = nullptr, *MinwertLabel = nullptr, *MaxwertLabel = nullptr;
    QSpinBox *CountStep = nullptr, *CountMin = nullptr, *CountMax = nullptr;
    QCheckBox *MinMaxCheck = nullptr, *CountStop = nullptr;

    // The function chosen on the page "Funktion", 0 to 9.
    int32_t FunkCode = 0;
    // The pictures of the two faces as chosen, and their decoded content.
    QString NormalBMPFilename, PressedBMPFilename;
    QImage NormalBitmap, PressedBitmap;

    // Enables the controls by the check boxes and the chosen function and
    // checks the box of the function.
    void UpdateDialogView();
    // Writes the controls' values into `t`: what OK writes into the area
    // and what the preview's copy takes.
    void einstellungenSchreiben(tObjektTouchfeld &t) const;
    // A copy of the area with the controls' values: what the preview draws.
    std::unique_ptr<tObjektTouchfeld> vorschauKopie() const;
    // Sizes the preview to the area and repaints it.
    void updatepreview();
    // Takes `pfad` as the picture of a face (the options' bitmap folder
    // follows it), as the open-picture buttons do.
    void bildWaehlen(bool gedrueckt, const QString &pfad);
    // The transparent colour picked for a face's picture.
    uint32_t transparenteFarbe(bool gedrueckt) const { return m_tFarbe[gedrueckt]; }

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;

private:
    struct Funktion {
        QCheckBox *box;
        int32_t code;
    };
    // A colour selector of the page "Allgemein" and the field it edits.
    struct Farbe {
        TFarbauswahlBox *box;
        uint32_t TouchfeldEinstellungen::*feld;
    };
    // The caption controls of a face.
    struct TextSeite {
        QPlainTextEdit *memo;
        QFontComboBox *font;
        TFarbauswahlBox *farbe;
        QComboBox *groesse;
        std::array<QCheckBox *, 4> stil; // bold, italic, underlined, struck out
        Positionsblock *align;
    };
    // The picture controls of a face.
    struct GrafikSeite {
        BildVorschau *view;
        QCheckBox *scale;
        QCheckBox *transparent;
        QFrame *mColor;
        QFrame *tColor;
        Positionsblock *align;
    };
    std::array<Farbe, 7> farben() const;
    // 0 normal, 1 pressed.
    TextSeite textSeite(int i) const;
    GrafikSeite grafikSeite(int i) const;

    void aufbauen();
    void seiteAllgemein();
    void seiteBeschriftung();
    void seiteGrafik();
    void seiteFunktion();
    void vorschauAnlegen();
    void verbinden();
    void fuellen();
    void listenFuellen();
    void auswahlenZeigen();
    void texteSetzen();
    void texteBeschriftungGrafik();
    void texteFunktion();

    // The picture side of a face.
    QString &datei(bool gedrueckt) { return gedrueckt ? PressedBMPFilename : NormalBMPFilename; }
    QImage &bild(bool gedrueckt) { return gedrueckt ? PressedBitmap : NormalBitmap; }
    void bildLaden(bool gedrueckt);
    void seiteLeeren(bool gedrueckt);
    void bildKopieren(bool nachGedrueckt);
    void bilderTauschen();
    void bildOeffnen(bool gedrueckt);
    void vorschaubilder();

    bool pruefen();
    bool variableVorhanden(const QString &name) const;
    bool bildVorhanden(const QString &name) const;
    void vorschauZeichnen(QPainter &p);

    tObjektTouchfeld &m_objekt;
    tProjekt *m_projekt;
    std::array<Funktion, 10> m_funktionen{};
    std::array<uint32_t, 2> m_tFarbe{};
    std::unique_ptr<tObjektTouchfeld> m_vorschau;
};

// The properties dialog of a touch area: true after OK.
bool touchfeld_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern);
