/*
 * Edits a touch area on four tab pages beside a preview of both its faces. The constructor builds
 * the widgets, fills the lists, loads the object's values and connects the signals after that.
 * From then on, changes to what the preview shows run updatepreview(), which writes the controls
 * into a fresh copy of the object and has that copy drawn. The same einstellungenSchreiben()
 * writes the real object, but only from uebernehmen() and after pruefen() has passed. The chosen
 * function, the transparent colours, the file names and the loaded pictures are kept in members
 * beside the widgets.
 */
#include "TDialogObjektTouchfeld.h"

#include "Auswahlfelder.h"
#include "BildVorschau.h"
#include "Positionsblock.h"
#include "TFarbauswahlBox.h"
#include "Mausprotokoll.h"       // editor/objects
#include "TCanvas.h"             // editor/objects
#include "TouchfeldZeichnung.h"  // editor/objects
#include "tObjektTouchfeld.h"    // editor/objects

#include "DialogHilfen.h"  // editor/model/dialogs
#include "tPaintBox.h"     // editor/model/dialogs
#include "BitmapOrdner.h"  // editor/model
#include "MsgInfo.h"       // editor/model
#include "tBildBasis.h"    // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model
#include "tVariable.h"     // editor/model
#include "toptionen.h"     // editor/model

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace T = SprachTexte::TouchfeldDialog;
using TE = TouchfeldEinstellungen;

namespace {

// The file dialog preselects the first entry, so bitmaps and JPEG files are offered together at
// first.
const QString Filter = QStringLiteral("Bitmaps (*.bmp *.jpg *.jpeg);;Windows Bitmap (*.bmp);;JPEG (*.jpg *.jpeg)");
// Number of entries in FunktionBox. listenFuellen() adds that many blank ones and texteFunktion()
// labels entries 0 to 11. FunkFCValue stores the index of the entry, so changing their order
// changes the meaning of saved values.
constexpr int Sonderfunktionen = 12;
// Caption size written when the size field gives no usable number.
constexpr int Standardgroesse = 8;
constexpr int Standardrahmen = 3;
// One bit for each style box, in the order bold, italic, underline, strikeout. Bold with underline
// is stored as 1 + 4 = 5; loading 5 checks boxes 0 and 2 again.
constexpr std::array<int, 4> Stilbits = {1, 2, 4, 8};

// The caption fields of the normal [0] and pressed [1] face.
struct Textfelder {
    // Pointers to members, so that one loop over 0 and 1 can load and store both faces:
    // o.*Texte[1].size is CaptionPSize of the object o.
    QString TE::*text;
    QString TE::*font;
    int32_t TE::*size;
    int32_t TE::*style;
    uint32_t TE::*color;
    tQVXHorzPosTyp TE::*horz;
    tQVXVertPosTyp TE::*vert;
};
// The initialisers are matched by position, so each row has to follow the order of the struct. The
// two int32_t fields, size and style, could be swapped without the compiler noticing.
constexpr Textfelder Texte[2] = {
    {&TE::CaptionNormal, &TE::CaptionNFont, &TE::CaptionNSize, &TE::CaptionNStyle, &TE::CaptionNColor,
     &TE::CaptionNHorzPos, &TE::CaptionNVertPos},
    {&TE::CaptionPressed, &TE::CaptionPFont, &TE::CaptionPSize, &TE::CaptionPStyle, &TE::CaptionPColor,
     &TE::CaptionPHorzPos, &TE::CaptionPVertPos},
};

// The picture fields of the two faces.
struct Grafikfelder {
    // Used like Textfelder: index 0 leads to the BMP fields of the normal face, index 1 to those
    // of the pressed one.
    QString TE::*datei;
    bool TE::*transparent;
    uint32_t TE::*tfarbe;
    tQVXHorzPosTyp TE::*horz;
    tQVXVertPosTyp TE::*vert;
    bool TE::*stretch;
};
// Filled by position as well; the two bool fields, transparent and stretch, have the same type and
// depend on their order alone.
constexpr Grafikfelder Grafiken[2] = {
    {&TE::BMPFileNormal, &TE::BMPNTransparent, &TE::BMPNTColor, &TE::BMPNHorzPos, &TE::BMPNVertPos, &TE::BMPNStretch},
    {&TE::BMPFilePressed, &TE::BMPPTransparent, &TE::BMPPTColor, &TE::BMPPHorzPos, &TE::BMPPVertPos, &TE::BMPPStretch},
};

// The range has to be set before fuellen() calls setValue(), because a QSpinBox clamps to its
// range and starts with 0 to 99. A left position of 300 would otherwise be shown as 99.
QSpinBox *zahlfeld(QWidget *eltern, const char *name, int minimum, int maximum)
{
    auto *feld = element<QSpinBox>(eltern, name);
    feld->setRange(minimum, maximum);
    return feld;
}

// A reference list that keeps a name it does not list.
QComboBox *bezugsliste(QWidget *eltern, const char *name)
{
    auto *box = element<QComboBox>(eltern, name);
    box->setEditable(true);
    // Typed text stays in the edit field only and adds no entry, so the list keeps showing just
    // what listenFuellen() put there.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(12);
    return box;
}

// Selects the entry `gleich` finds first; none selected shows `name` alone.
template <typename Gleich>
void bezugZeigen(QComboBox *box, const QString &name, Gleich gleich)
{
    // The comparison is left to the caller, because variables and pictures match on the whole name
    // but keys on their first four characters. With duplicates the lowest index wins.
    for (int i = 0; i < box->count(); ++i) {
        if (gleich(box->itemText(i))) {
            box->setCurrentIndex(i);
            return;
        }
    }
    // This order is needed: setting the index to -1 empties the edit field of the box, so the name
    // must be written afterwards or it would be lost.
    box->setCurrentIndex(-1);
    box->setEditText(name);
}

// The hints are fixed UTF-8 strings passed in by the page builders. texteSetzen() does not replace
// them, so they stay the same in every language.
QToolButton *symbolknopf(QWidget *eltern, const char *name, QStyle::StandardPixmap symbol, const char *hinweis)
{
    auto *k = element<QToolButton>(eltern, name);
    k->setIcon(eltern->style()->standardIcon(symbol));
    k->setToolTip(QString::fromUtf8(hinweis));
    return k;
}

QLabel *kopf(QWidget *eltern, const char *name)
{
    auto *l = element<QLabel>(eltern, name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void schalten(std::initializer_list<QWidget *> felder, bool an)
{
    for (QWidget *w : felder)
        w->setEnabled(an);
}

// The enum values serve directly as column and row of the block, so their numbering has to agree
// with its layout. positionLesen() is the exact reverse.
void positionZeigen(Positionsblock *block, tQVXHorzPosTyp horz, tQVXVertPosTyp vert)
{
    block->setzen(int(horz), int(vert));
}

// Column gives the horizontal and row the vertical position; both targets are overwritten.
void positionLesen(const Positionsblock *block, tQVXHorzPosTyp &horz, tQVXVertPosTyp &vert)
{
    horz = tQVXHorzPosTyp(block->spalte());
    vert = tQVXVertPosTyp(block->zeile());
}

} // namespace

// The order of the calls matters. The widgets must exist before anything is filled, the lists must
// hold their entries before fuellen() selects in them, and verbinden() comes after the filling so
// that loading values starts no handlers. UpdateDialogView() and updatepreview() then bring
// enabled states and preview in line once. Without a `projekt` the current one is used, which may
// be null; the other methods test for that.
TDialogObjektTouchfeld::TDialogObjektTouchfeld(tObjektTouchfeld &objekt, QWidget *parent, tProjekt *projekt)
    : tSatzDialog(parent, "Button_OK", "Button_Cancel")
    , m_objekt(objekt)
    , m_projekt(projekt ? projekt : aktuelles_projekt())
{
    setObjectName(QStringLiteral("DialogObjektTouchfeld"));
    setSizeGripEnabled(true);
    aufbauen();
    listenFuellen();
    fuellen();
    verbinden();
    texteSetzen();
    UpdateDialogView();
    updatepreview();
}

// Defined here because m_vorschau owns a tObjektTouchfeld through a unique_ptr, which can delete
// only a complete type, and in this place the type is complete.
TDialogObjektTouchfeld::~TDialogObjektTouchfeld() = default;

// Creates the pages first, since each page builder lays out its own page widget, and lets
// vorschauAnlegen() create Page5 before the outer layout takes it in.
void TDialogObjektTouchfeld::aufbauen()
{
    AdvOfficePager1 = element<QTabWidget>(this, "AdvOfficePager1");
    AdvOfficePager1->setFixedWidth(551);
    Page1 = element<QWidget>(AdvOfficePager1, "Page1");
    Page2 = element<QWidget>(AdvOfficePager1, "Page2");
    Page3 = element<QWidget>(AdvOfficePager1, "Page3");
    Page4 = element<QWidget>(AdvOfficePager1, "Page4");
    // The pages keep their design captions.
    AdvOfficePager1->addTab(Page1, QStringLiteral("Allgemein"));
    AdvOfficePager1->addTab(Page2, QStringLiteral("Beschriftung"));
    AdvOfficePager1->addTab(Page3, QStringLiteral("Grafik"));
    AdvOfficePager1->addTab(Page4, QStringLiteral("Funktion"));
    seiteAllgemein();
    seiteBeschriftung();
    seiteGrafik();
    seiteFunktion();
    vorschauAnlegen();

    auto *mitte = new QHBoxLayout;
    mitte->addWidget(AdvOfficePager1);
    // The tab widget has a fixed width, so the stretch of 1 gives extra dialog width to the
    // preview.
    mitte->addWidget(Page5, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(mitte, 1);
    resize(914, 502);
}

void TDialogObjektTouchfeld::seiteAllgemein()
{
    QWidget *s = Page1;
    const QSize schirm = terminal_aufloesung();
    constexpr int Min = std::numeric_limits<int>::min(), Max = std::numeric_limits<int>::max();
    Label30 = kopf(s, "Label30");
    LabelName = element<QLabel>(s, "LabelName");
    AdvEdit1 = element<QLineEdit>(s, "AdvEdit1");
    LabelWidth = element<QLabel>(s, "LabelWidth");
    // The terminal resolution is the upper limit for the size. std::max keeps the range valid, at
    // least 1 to 1, if the resolution comes back as 0.
    AdvSpinEdit2 = zahlfeld(s, "AdvSpinEdit2", 1, std::max(1, schirm.width()));
    LabelHeight = element<QLabel>(s, "LabelHeight");
    AdvSpinEdit3 = zahlfeld(s, "AdvSpinEdit3", 1, std::max(1, schirm.height()));
    LabelLeft = element<QLabel>(s, "LabelLeft");
    // Position has no limit here other than int itself, so an area may lie at negative coordinates
    // or beyond the screen.
    AdvSpinEdit4 = zahlfeld(s, "AdvSpinEdit4", Min, Max);
    LabelTop = element<QLabel>(s, "LabelTop");
    AdvSpinEdit5 = zahlfeld(s, "AdvSpinEdit5", Min, Max);
    Label11 = kopf(s, "Label11");
    LabelFillNormal = element<QLabel>(s, "LabelFillNormal");
    AdvColorSelector2 = farbauswahl(s, "AdvColorSelector2");
    LabelFillPressed = element<QLabel>(s, "LabelFillPressed");
    AdvColorSelector3 = farbauswahl(s, "AdvColorSelector3");
    Label23 = kopf(s, "Label23");
    LabelFrameType = element<QLabel>(s, "LabelFrameType");
    AdvComboBox1 = element<QComboBox>(s, "AdvComboBox1");
    // Three blank entries as placeholders: texteSetzen() fills them with setItemText(), which
    // works only on entries that exist. Their index is the tQVXFrametype value.
    AdvComboBox1->addItems(QStringList(3, QString()));
    LabelFrameWidth = element<QLabel>(s, "LabelFrameWidth");
    AdvSpinEdit1 = zahlfeld(s, "AdvSpinEdit1", 1, 25);
    LabelFrame2D = element<QLabel>(s, "LabelFrame2D");
    AdvColorSelector4 = farbauswahl(s, "AdvColorSelector4");
    LabelFrame3DH = element<QLabel>(s, "LabelFrame3DH");
    AdvColorSelector5 = farbauswahl(s, "AdvColorSelector5");
    LabelFrame3DD = element<QLabel>(s, "LabelFrame3DD");
    AdvColorSelector6 = farbauswahl(s, "AdvColorSelector6");
    AdvOfficeCheckBox4 = element<QCheckBox>(s, "AdvOfficeCheckBox4");
    Label24 = element<QLabel>(s, "Label24");
    AdvColorSelector7 = farbauswahl(s, "AdvColorSelector7", false);
    Label25 = element<QLabel>(s, "Label25");
    AdvColorSelector8 = farbauswahl(s, "AdvColorSelector8", false);
    Label40 = element<QLabel>(s, "Label40");
    LEDVarBox = bezugsliste(s, "LEDVarBox");
    Label8 = element<QLabel>(s, "Label8");
    AlignLED = new Positionsblock(s, "AlignLED");
    PWEnabled = element<QCheckBox>(s, "PWEnabled");
    PWLabel = element<QLabel>(s, "PWLabel");
    PWLevel = element<QComboBox>(s, "PWLevel");
    PWLevel->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    PWViewOnLevel = element<QCheckBox>(s, "PWViewOnLevel");

    // Two columns of labelled rows, each as wide as its labels need.
    const auto spalte = [](std::initializer_list<std::pair<QWidget *, QWidget *>> paare) {
        // Turns a list of pairs into a grid. A pair without a right part is a heading or a check
        // box and spans both columns.
        auto *r = new QGridLayout;
        int zeile = 0;
        for (const auto &[links, rechts] : paare) {
            r->addWidget(links, zeile, 0, 1, rechts ? 1 : 2);
            if (rechts)
                r->addWidget(rechts, zeile, 1, Qt::AlignLeft);
            ++zeile;
        }
        r->setColumnStretch(1, 1);
        // After the loop `zeile` is the number of rows used, so the stretch falls on the empty row
        // below them and the filled rows stay together at the top.
        r->setRowStretch(zeile, 1);
        return r;
    };
    auto *spalten = new QHBoxLayout;
    spalten->addLayout(spalte({{Label30, nullptr}, {LabelName, AdvEdit1}, {LabelWidth, AdvSpinEdit2},
                               {LabelHeight, AdvSpinEdit3}, {LabelLeft, AdvSpinEdit4}, {LabelTop, AdvSpinEdit5},
                               {Label11, nullptr}, {LabelFillNormal, AdvColorSelector2},
                               {LabelFillPressed, AdvColorSelector3}}));
    spalten->addSpacing(12);
    spalten->addLayout(spalte({{Label23, nullptr}, {LabelFrameType, AdvComboBox1}, {LabelFrameWidth, AdvSpinEdit1},
                               {LabelFrame2D, AdvColorSelector4}, {LabelFrame3DH, AdvColorSelector5},
                               {LabelFrame3DD, AdvColorSelector6}, {AdvOfficeCheckBox4, nullptr},
                               {Label24, AdvColorSelector7}, {Label25, AdvColorSelector8}, {Label40, LEDVarBox},
                               {Label8, AlignLED}}));
    auto *l = new QVBoxLayout(s);
    l->addLayout(spalten);
    l->addLayout(spalte({{PWEnabled, nullptr}, {PWLabel, PWLevel}, {PWViewOnLevel, nullptr}}));
}

void TDialogObjektTouchfeld::seiteBeschriftung()
{
    QWidget *s = Page2;
    LabelTextNormal = element<QLabel>(s, "LabelTextNormal");
    LabelTextPressed = element<QLabel>(s, "LabelTextPressed");
    Memo1 = element<QPlainTextEdit>(s, "Memo1");
    Memo2 = element<QPlainTextEdit>(s, "Memo2");
    BitBtn8 = symbolknopf(s, "BitBtn8", QStyle::SP_ArrowRight, "nach Rechts kopieren");
    BitBtn7 = symbolknopf(s, "BitBtn7", QStyle::SP_ArrowLeft, "nach Links kopieren");
    BitBtn6 = symbolknopf(s, "BitBtn6", QStyle::SP_BrowserReload, "Tauschen");
    // Object names by face. Column 0 is the font, 1 the colour, 2 the size, 3 to 6 the four styles
    // and 7 the alignment; the loop below relies on these positions.
    const char *namen[2][8] = {
        {"BoxCaptionFontN", "BoxCaptionColorN", "BoxCaptionSizeN", "BoxCaptionStyleNBold", "BoxCaptionStyleNKursiv",
         "BoxCaptionStyleNUnderline", "BoxCaptionStyleNStrikeout", "AlignNText"},
        {"BoxCaptionFontP", "BoxCaptionColorP", "BoxCaptionSizeP", "BoxCaptionStylePBold", "BoxCaptionStylePKursiv",
         "BoxCaptionStylePUnderline", "BoxCaptionStylePStrikeout", "AlignPText"},
    };
    // Addresses of the members, not their values: the widgets do not exist yet, and the loop
    // stores each new widget through these tables.
    QFontComboBox **fonts[2] = {&BoxCaptionFontN, &BoxCaptionFontP};
    TFarbauswahlBox **farben[2] = {&BoxCaptionColorN, &BoxCaptionColorP};
    QComboBox **groessen[2] = {&BoxCaptionSizeN, &BoxCaptionSizeP};
    QCheckBox **stile[2][4] = {
        {&BoxCaptionStyleNBold, &BoxCaptionStyleNKursiv, &BoxCaptionStyleNUnderline, &BoxCaptionStyleNStrikeout},
        {&BoxCaptionStylePBold, &BoxCaptionStylePKursiv, &BoxCaptionStylePUnderline, &BoxCaptionStylePStrikeout},
    };
    Positionsblock **aligns[2] = {&AlignNText, &AlignPText};

    auto *r = new QGridLayout(s);
    r->addWidget(LabelTextNormal, 0, 0, 1, 2);
    r->addWidget(LabelTextPressed, 0, 3, 1, 2);
    r->addWidget(Memo1, 1, 0, 1, 2);
    r->addWidget(Memo2, 1, 3, 1, 2);
    auto *knoepfe = new QVBoxLayout;
    knoepfe->addStretch();
    for (QToolButton *k : {BitBtn8, BitBtn7, BitBtn6})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    r->addLayout(knoepfe, 1, 2);
    for (int i = 0; i < 2; ++i) {
        // Normal settings take grid columns 0 and 1, pressed ones 3 and 4. Column 2 between them
        // belongs to the copy buttons.
        const int spalte = 3 * i;
        *fonts[i] = schriftauswahl(s, namen[i][0]);
        *farben[i] = farbauswahl(s, namen[i][1]);
        *groessen[i] = element<QComboBox>(s, namen[i][2]);
        (*groessen[i])->setEditable(true);
        // Suggestions only. The box is editable, and einstellungenSchreiben() reads its text and
        // not its index, so a size such as 13 can be typed.
        for (int g : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
            (*groessen[i])->addItem(QString::number(g));
        LabelFont[i] = element<QLabel>(s, i ? "LabelFontP" : "LabelFontN");
        LabelColor[i] = element<QLabel>(s, i ? "LabelColorP" : "LabelColorN");
        LabelSize[i] = element<QLabel>(s, i ? "LabelSizeP" : "LabelSizeN");
        LabelTextAlign[i] = element<QLabel>(s, i ? "LabelTextAlignP" : "LabelTextAlignN");
        *aligns[i] = new Positionsblock(s, namen[i][7]);
        // Rows 0 and 1 hold the headings and the text fields. Font, colour and size follow in rows
        // 2 to 4, the styles in 5 to 8 and the alignment in 9.
        int zeile = 2;
        for (auto [label, feld] : {std::pair<QWidget *, QWidget *>{LabelFont[i], *fonts[i]},
                                   {LabelColor[i], *farben[i]},
                                   {LabelSize[i], *groessen[i]}}) {
            r->addWidget(label, zeile, spalte);
            r->addWidget(feld, zeile++, spalte + 1);
        }
        // The offset 3 skips the font, colour and size names; b = 2 reads namen[i][5], the
        // underline box.
        for (int b = 0; b < 4; ++b) {
            *stile[i][b] = element<QCheckBox>(s, namen[i][3 + b]);
            r->addWidget(*stile[i][b], zeile++, spalte, 1, 2);
        }
        r->addWidget(LabelTextAlign[i], zeile, spalte);
        r->addWidget(*aligns[i], zeile, spalte + 1);
    }
    r->setRowStretch(1, 1);
}

void TDialogObjektTouchfeld::seiteGrafik()
{
    QWidget *s = Page3;
    NormalBitmapLaden = symbolknopf(s, "NormalBitmapLaden", QStyle::SP_DialogOpenButton, "linke Grafik öffnen");
    PressedBitmapladen = symbolknopf(s, "PressedBitmapladen", QStyle::SP_DialogOpenButton, "rechte Grafik öffnen");
    BitBtn1 = symbolknopf(s, "BitBtn1", QStyle::SP_DialogDiscardButton, "linkes Feld löschen");
    BitBtn2 = symbolknopf(s, "BitBtn2", QStyle::SP_DialogDiscardButton, "rechtes Feld löschen");
    BitBtn3 = symbolknopf(s, "BitBtn3", QStyle::SP_ArrowRight, "nach rechts kopieren");
    BitBtn4 = symbolknopf(s, "BitBtn4", QStyle::SP_ArrowLeft, "nach Links kopieren");
    BitBtn5 = symbolknopf(s, "BitBtn5", QStyle::SP_BrowserReload, "Grafiken tauschen");
    LabelGraphicNormal = element<QLabel>(s, "LabelGraphicNormal");
    LabelGraphicPressed = element<QLabel>(s, "LabelGraphicPressed");
    NormalBitmapView = new BildVorschau(s, QSize(200, 150));
    NormalBitmapView->setObjectName(QStringLiteral("NormalBitmapView"));
    PressedBitmapview = new BildVorschau(s, QSize(200, 150));
    PressedBitmapview->setObjectName(QStringLiteral("PressedBitmapview"));
    for (BildVorschau *v : {NormalBitmapView, PressedBitmapview})
        v->setCursor(Qt::CrossCursor);
    GrafikCheckNScale = element<QCheckBox>(s, "GrafikCheckNScale");
    GrafikCheckPScale = element<QCheckBox>(s, "GrafikCheckPScale");
    GrafikCheckNTransparent = element<QCheckBox>(s, "GrafikCheckNTransparent");
    GrafikCheckPTransparent = element<QCheckBox>(s, "GrafikCheckPTransparent");
    GrafikPanelNMColor = BildVorschau::farbfeldAnlegen(s, "GrafikPanelNMColor");
    GrafikPanelPMColor = BildVorschau::farbfeldAnlegen(s, "GrafikPanelPMColor");
    GrafikPanelNTColor = BildVorschau::farbfeldAnlegen(s, "GrafikPanelNTColor");
    GrafikPanelPTColor = BildVorschau::farbfeldAnlegen(s, "GrafikPanelPTColor");
    AlignNGrafik = new Positionsblock(s, "AlignNGrafik");
    AlignPGrafik = new Positionsblock(s, "AlignPGrafik");
    for (int i = 0; i < 2; ++i) {
        LabelMouseColor[i] = element<QLabel>(s, i ? "LabelMouseColorP" : "LabelMouseColorN");
        LabelTransColor[i] = element<QLabel>(s, i ? "LabelTransColorP" : "LabelTransColorN");
        LabelGrafikAlign[i] = element<QLabel>(s, i ? "LabelGrafikAlignP" : "LabelGrafikAlignN");
    }

    auto *r = new QGridLayout(s);
    auto *kopfN = new QHBoxLayout;
    kopfN->addWidget(LabelGraphicNormal, 1);
    kopfN->addWidget(NormalBitmapLaden);
    kopfN->addWidget(BitBtn1);
    auto *kopfP = new QHBoxLayout;
    kopfP->addWidget(LabelGraphicPressed, 1);
    kopfP->addWidget(PressedBitmapladen);
    kopfP->addWidget(BitBtn2);
    r->addLayout(kopfN, 0, 0, 1, 2);
    r->addLayout(kopfP, 0, 3, 1, 2);
    r->addWidget(NormalBitmapView, 1, 0, 1, 2);
    r->addWidget(PressedBitmapview, 1, 3, 1, 2);
    auto *knoepfe = new QVBoxLayout;
    knoepfe->addStretch();
    for (QToolButton *k : {BitBtn3, BitBtn4, BitBtn5})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    r->addLayout(knoepfe, 1, 2);
    // Column order is scale, transparent, colour under the mouse, transparent colour, alignment;
    // the loop places them by index in rows 2 to 6.
    const std::array<std::array<QWidget *, 5>, 2> seiten = {{
        {GrafikCheckNScale, GrafikCheckNTransparent, GrafikPanelNMColor, GrafikPanelNTColor, AlignNGrafik},
        {GrafikCheckPScale, GrafikCheckPTransparent, GrafikPanelPMColor, GrafikPanelPTColor, AlignPGrafik},
    }};
    for (int i = 0; i < 2; ++i) {
        const int spalte = 3 * i;
        r->addWidget(seiten[i][0], 2, spalte, 1, 2);
        r->addWidget(seiten[i][1], 3, spalte, 1, 2);
        r->addWidget(LabelMouseColor[i], 4, spalte);
        r->addWidget(seiten[i][2], 4, spalte + 1);
        r->addWidget(LabelTransColor[i], 5, spalte);
        r->addWidget(seiten[i][3], 5, spalte + 1);
        r->addWidget(LabelGrafikAlign[i], 6, spalte);
        r->addWidget(seiten[i][4], 6, spalte + 1);
    }
    // Row 7 is the first one below the controls and takes up the spare height, so the pictures
    // keep theirs.
    r->setRowStretch(7, 1);
}

void TDialogObjektTouchfeld::seiteFunktion()
{
    QWidget *s = Page4;
    // The order here sets the place on the page and must agree with `codes` below, which is read
    // with the same index.
    const std::pair<QCheckBox **, const char *> boxen[] = {
        {&FuncOhne, "FuncOhne"},         {&FuncCallPicture, "FuncCallPicture"}, {&FuncKey, "FuncKey"},
        {&FuncSonder, "FuncSonder"},     {&FuncBitSet, "FuncBitSet"},           {&FuncBitRes, "FuncBitRes"},
        {&FuncBitChange, "FuncBitChange"}, {&FuncStatus, "FuncStatus"},         {&FuncStepup, "FuncStepup"},
        {&FuncStepDown, "FuncStepDown"},
    };
    // Function code of each box above, not in ascending order because the page groups the boxes
    // differently. Index 3, FuncSonder, has code 9, and index 7, FuncStatus, has code 8.
    const int32_t codes[] = {0, 1, 2, 9, 3, 4, 5, 8, 6, 7};
    // The ten functions in two columns above the settings, so that no
    // setting stands beside a function it does not belong to.
    auto *wahl = new QGridLayout;
    // Five boxes to a column: i = 7 goes to row 7 % 5 = 2 in column 7 / 5 = 1.
    for (int i = 0; i < 10; ++i) {
        *boxen[i].first = element<QCheckBox>(s, boxen[i].second);
        // m_funktionen links box and code for later: verbinden() takes the code from it on a
        // click, and UpdateDialogView() finds the box to check.
        m_funktionen[size_t(i)] = {*boxen[i].first, codes[i]};
        wahl->addWidget(*boxen[i].first, i % 5, i / 5);
    }
    constexpr int Min = std::numeric_limits<int>::min(), Max = std::numeric_limits<int>::max();
    PicLabel = element<QLabel>(s, "PicLabel");
    PicBox = bezugsliste(s, "PicBox");
    KeyLabel = element<QLabel>(s, "KeyLabel");
    KeyBox = bezugsliste(s, "KeyBox");
    FunktionLabel = element<QLabel>(s, "FunktionLabel");
    FunktionBox = element<QComboBox>(s, "FunktionBox");
    VarLabel = element<QLabel>(s, "VarLabel");
    VarBox = bezugsliste(s, "VarBox");
    Einrastfunktion = element<QCheckBox>(s, "Einrastfunktion");
    CountStepLabel = element<QLabel>(s, "CountStepLabel");
    CountStep = zahlfeld(s, "CountStep", 1, 65535);
    MinMaxCheck = element<QCheckBox>(s, "MinMaxCheck");
    MinwertLabel = element<QLabel>(s, "MinwertLabel");
    CountMin = zahlfeld(s, "CountMin", Min, Max);
    MaxwertLabel = element<QLabel>(s, "MaxwertLabel");
    CountMax = zahlfeld(s, "CountMax", Min, Max);
    CountStop = element<QCheckBox>(s, "CountStop");
    // One row for each setting in the order shown; check boxes have their own caption, stand
    // without a label and span both columns.
    const std::pair<QWidget *, QWidget *> paare[] = {
        {PicLabel, PicBox},   {KeyLabel, KeyBox},     {FunktionLabel, FunktionBox}, {VarLabel, VarBox},
        {Einrastfunktion, nullptr}, {CountStepLabel, CountStep}, {MinMaxCheck, nullptr}, {MinwertLabel, CountMin},
        {MaxwertLabel, CountMax}, {CountStop, nullptr},
    };
    auto *r = new QGridLayout;
    int zeile = 0;
    for (const auto &[links, rechts] : paare) {
        r->addWidget(links, zeile, 0, 1, rechts ? 1 : 2);
        if (rechts)
            r->addWidget(rechts, zeile, 1);
        ++zeile;
    }
    r->setColumnStretch(1, 1);
    auto *linie = new QFrame(s);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    auto *l = new QVBoxLayout(s);
    l->addLayout(wahl);
    l->addWidget(linie);
    l->addLayout(r);
    l->addStretch(1);
}

void TDialogObjektTouchfeld::vorschauAnlegen()
{
    Page5 = element<QGroupBox>(this, "Page5");
    Page5->setTitle(QStringLiteral("Vorschau"));
    Vorschaubereich = element<QScrollArea>(Page5, "Vorschaubereich");
    // The paint box calls back into vorschauZeichnen() whenever it has to paint, so
    // updatepreview() needs only to renew the copy and request an update.
    BP = new tPaintBox(Vorschaubereich, [this](QPainter &p) { vorschauZeichnen(p); });
    BP->setObjectName(QStringLiteral("BP"));
    Vorschaubereich->setWidget(BP);
    Vorschaubereich->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *l = new QVBoxLayout(Page5);
    l->addWidget(Vorschaubereich);
}

void TDialogObjektTouchfeld::listenFuellen()
{
    // Each entry is the key name followed by a language text. Because that tail can differ from
    // the one in a stored value, auswahlenZeigen() compares only the beginning.
    for (int i = 0; i < int(tObjektTouchfeld::TouchTastenNamen.size()); ++i)
        KeyBox->addItem(tObjektTouchfeld::TouchTastenNamen[size_t(i)].toString()
                        + text(SprachTexte::TastenDialog::KeyName));
    // Blank for now; texteFunktion() sets the texts. The entries must exist before fuellen()
    // selects one by number.
    for (int n = 0; n < Sonderfunktionen; ++n)
        FunktionBox->addItem(QString());
    benutzerebenenFuellen(PWLevel);
    // Without a project the reference lists stay empty. Stored names are then still shown as text,
    // but pruefen() finds none of the variables or pictures.
    if (m_projekt) {
        for (const auto &v : m_projekt->variablen) {
            VarBox->addItem(v->VariablenName);
            LEDVarBox->addItem(v->VariablenName);
        }
        for (const auto &b : m_projekt->Bilder)
            PicBox->addItem(b->Bildname);
    }
}

// The controls take the area's values.
void TDialogObjektTouchfeld::fuellen()
{
    const tObjektTouchfeld &o = m_objekt;
    AdvEdit1->setText(o.Objektname);
    // The object's geometry is rounded because the spin boxes hold whole numbers only.
    AdvSpinEdit2->setValue(runden(o.width));
    AdvSpinEdit3->setValue(runden(o.height));
    AdvSpinEdit4->setValue(runden(o.left));
    AdvSpinEdit5->setValue(runden(o.top));
    // The object's colours are reached through the table of farben(), the same one
    // einstellungenSchreiben() uses, so loading and storing cannot drift apart.
    for (const Farbe &f : farben())
        f.box->setFarbe(o.*f.feld);
    // A frame type above 2 has no entry, so nothing is selected; einstellungenSchreiben() then
    // leaves the stored type as it is.
    AdvComboBox1->setCurrentIndex(int(o.Frame) <= 2 ? int(o.Frame) : -1);
    AdvSpinEdit1->setValue(o.FrameWidth);
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the normal face and 1 the pressed one. The same index is handed to datei()
        // and bild(), which other methods call with false and true.
        const TextSeite t = textSeite(i);
        const Textfelder &f = Texte[i];
        // The object stores line ends as CR LF while the text field works with LF alone. "A\r\nB"
        // is shown as two lines, and einstellungenSchreiben() puts the CR back.
        t.memo->setPlainText(QString(o.*f.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        schriftZeigen(t.font, o.*f.font);
        t.farbe->setFarbe(o.*f.color);
        t.groesse->setEditText(QString::number(o.*f.size));
        // Each box looks at its own bit only: a style of 6 checks italic (2) and underline (4).
        for (int b = 0; b < 4; ++b)
            t.stil[size_t(b)]->setChecked((o.*f.style & Stilbits[size_t(b)]) != 0);
        positionZeigen(t.align, o.*f.horz, o.*f.vert);
        const GrafikSeite g = grafikSeite(i);
        const Grafikfelder &gf = Grafiken[i];
        // The file name must be in place before bildLaden(), which reads it to fetch the picture.
        datei(i) = o.*gf.datei;
        bildLaden(i);
        g.scale->setChecked(o.*gf.stretch);
        g.transparent->setChecked(o.*gf.transparent);
        // The chosen transparent colour is held in m_tFarbe; the small colour panel only displays
        // it.
        m_tFarbe[size_t(i)] = o.*gf.tfarbe;
        positionZeigen(g.align, o.*gf.horz, o.*gf.vert);
    }
    AdvOfficeCheckBox4->setChecked(o.LEDEnable);
    positionZeigen(AlignLED, o.LEDHorzPos, o.LEDVertPos);
    PWEnabled->setChecked(o.PWEbeneEnabled);
    // A level beyond the list selects nothing, and the stored level then survives OK. With five
    // entries, 4 selects the last one and 5 gives -1.
    PWLevel->setCurrentIndex(o.PasswortEbene < PWLevel->count() ? o.PasswortEbene : -1);
    PWViewOnLevel->setChecked(o.PWViewEnabled);
    // Only the code is taken over here. The function boxes are still unchecked until
    // UpdateDialogView() derives them from it.
    FunkCode = o.FunkCode;
    auswahlenZeigen();
    MinMaxCheck->setChecked(o.FunkMinMaxEnabled);
    CountMin->setValue(o.FunkCountMin);
    CountMax->setValue(o.FunkCountMax);
    CountStop->setChecked(o.FunkCountStop);
    CountStep->setValue(o.FunkCountStep);
    Einrastfunktion->setChecked(o.FunkEinrast);
    // Comes after the loop because it reads the pictures, check boxes and transparent colours of
    // both faces.
    vorschaubilder();
}

// The reference lists select by name; a name they lack stays as text.
void TDialogObjektTouchfeld::auswahlenZeigen()
{
    const tObjektTouchfeld &o = m_objekt;
    // Makes a comparison for one name. The name is captured by value, so the returned function
    // does not depend on the lifetime of the argument.
    const auto gleich = [](const QString &name) { return [name](const QString &eintrag) { return eintrag == name; }; };
    bezugZeigen(LEDVarBox, o.LEDVariable, gleich(o.LEDVariable));
    bezugZeigen(VarBox, o.FunkVarValue, gleich(o.FunkVarValue));
    bezugZeigen(PicBox, o.FunkPicValue, gleich(o.FunkPicValue));
    // A key is recognised by its first four characters, whatever follows in the entry. A shorter
    // value such as "F1" matches nothing and appears unchanged in the edit field.
    const QString taste = o.FunkKeyValue.left(4);
    bezugZeigen(KeyBox, o.FunkKeyValue,
                [&taste](const QString &eintrag) { return taste.size() == 4 && eintrag.left(4) == taste; });
    // Three cases: "5" selects entry 5, text that is no number, including an empty one, selects
    // entry 0, and a number outside the list, such as 12 with twelve entries, selects none.
    bool zahl = false;
    const int nummer = o.FunkFCValue.trimmed().toInt(&zahl);
    FunktionBox->setCurrentIndex(!zahl ? 0 : nummer >= 0 && nummer < FunktionBox->count() ? nummer : -1);
}

// Must run after fuellen(). Many of these signals also fire on changes made by code, so connected
// earlier each loaded value would build a preview copy from half-filled controls.
void TDialogObjektTouchfeld::verbinden()
{
    const auto vorschau = [this] { updatepreview(); };
    for (QSpinBox *s : {AdvSpinEdit1, AdvSpinEdit2, AdvSpinEdit3, AdvSpinEdit4, AdvSpinEdit5})
        connect(s, &QSpinBox::valueChanged, this, vorschau);
    connect(AdvEdit1, &QLineEdit::textChanged, this, vorschau);
    connect(AdvComboBox1, &QComboBox::currentIndexChanged, this, vorschau);
    for (const Farbe &f : farben())
        connect(f.box, &TFarbauswahlBox::farbeGewaehlt, this, vorschau);
    for (Positionsblock *b : {AlignLED, AlignNText, AlignPText, AlignNGrafik, AlignPGrafik})
        connect(b, &Positionsblock::geaendert, this, vorschau);
    for (int i = 0; i < 2; ++i) {
        const TextSeite t = textSeite(i);
        connect(t.memo, &QPlainTextEdit::textChanged, this, vorschau);
        // The edit text is watched instead of the index, so typing a font name updates the preview
        // as well as picking one from the list.
        connect(t.font, &QComboBox::editTextChanged, this, vorschau);
        connect(t.farbe, &TFarbauswahlBox::farbeGewaehlt, this, vorschau);
        connect(t.groesse, &QComboBox::editTextChanged, this, vorschau);
        for (QCheckBox *b : t.stil)
            connect(b, &QCheckBox::toggled, this, vorschau);
        const GrafikSeite g = grafikSeite(i);
        // Scaling and transparency affect both the small picture on the page and the large
        // preview, hence the two refreshes.
        for (QCheckBox *b : {g.scale, g.transparent})
            connect(b, &QCheckBox::toggled, this, [this] {
                vorschaubilder();
                updatepreview();
            });
        // Hands the view its two colour panels and a callback. The callback stores the colour it
        // receives for face i, then redraws the small pictures and the preview.
        g.view->farbfelderVerbinden(g.tColor, g.mColor, [this, i](uint32_t farbe) {
            m_tFarbe[size_t(i)] = farbe;
            vorschaubilder();
            updatepreview();
        });
    }
    // Copies the caption text only; font, colour, size, style and alignment of the target face
    // stay. The preview follows through textChanged of the changed field.
    connect(BitBtn8, &QToolButton::clicked, this, [this] { Memo2->setPlainText(Memo1->toPlainText()); });
    connect(BitBtn7, &QToolButton::clicked, this, [this] { Memo1->setPlainText(Memo2->toPlainText()); });
    // The left text is saved first, because the first setPlainText() overwrites it.
    connect(BitBtn6, &QToolButton::clicked, this, [this] {
        const QString links = Memo1->toPlainText();
        Memo1->setPlainText(Memo2->toPlainText());
        Memo2->setPlainText(links);
    });
    connect(NormalBitmapLaden, &QToolButton::clicked, this, [this] { bildOeffnen(false); });
    connect(PressedBitmapladen, &QToolButton::clicked, this, [this] { bildOeffnen(true); });
    connect(BitBtn1, &QToolButton::clicked, this, [this] { seiteLeeren(false); });
    connect(BitBtn2, &QToolButton::clicked, this, [this] { seiteLeeren(true); });
    connect(BitBtn3, &QToolButton::clicked, this, [this] { bildKopieren(true); });
    connect(BitBtn4, &QToolButton::clicked, this, [this] { bildKopieren(false); });
    connect(BitBtn5, &QToolButton::clicked, this, &TDialogObjektTouchfeld::bilderTauschen);
    // `clicked` reports the user's clicks only, not setChecked(). The preview is renewed too,
    // since the LED is part of what is written into the copy.
    connect(AdvOfficeCheckBox4, &QCheckBox::clicked, this, [this] {
        UpdateDialogView();
        updatepreview();
    });
    connect(PWEnabled, &QCheckBox::clicked, this, &TDialogObjektTouchfeld::UpdateDialogView);
    connect(MinMaxCheck, &QCheckBox::clicked, this, &TDialogObjektTouchfeld::UpdateDialogView);
    // The boxes act like radio buttons: a click sets FunkCode, and UpdateDialogView() checks the
    // one box with that code. Clicking the active box unchecks it for a moment and it is checked
    // again. As setChecked() emits no `clicked`, this does not call itself.
    for (const Funktion &f : m_funktionen)
        connect(f.box, &QCheckBox::clicked, this, [this, code = f.code] {
            FunkCode = code;
            UpdateDialogView();
        });
}

// Pairs each colour box of the first page with its settings field. fuellen(), verbinden(),
// einstellungenSchreiben() and texteSetzen() all loop over it, so a further colour needs a row
// here and a larger array size. It copies the widget pointers and is therefore valid only after
// aufbauen().
std::array<TDialogObjektTouchfeld::Farbe, 7> TDialogObjektTouchfeld::farben() const
{
    return {{{AdvColorSelector2, &TE::FillColorNormal},
             {AdvColorSelector3, &TE::FillColorPressed},
             {AdvColorSelector4, &TE::Frame2DColor},
             {AdvColorSelector5, &TE::Frame3DLightColor},
             {AdvColorSelector6, &TE::Frame3DDarkColor},
             {AdvColorSelector7, &TE::LEDColorOn},
             {AdvColorSelector8, &TE::LEDColorOff}}};
}

// Gathers the caption controls of one face so that callers can loop over both. 0 means normal and
// any other index pressed; the order within `stil` must follow Stilbits.
TDialogObjektTouchfeld::TextSeite TDialogObjektTouchfeld::textSeite(int i) const
{
    if (i == 0)
        return {Memo1, BoxCaptionFontN, BoxCaptionColorN, BoxCaptionSizeN,
                {BoxCaptionStyleNBold, BoxCaptionStyleNKursiv, BoxCaptionStyleNUnderline, BoxCaptionStyleNStrikeout},
                AlignNText};
    return {Memo2, BoxCaptionFontP, BoxCaptionColorP, BoxCaptionSizeP,
            {BoxCaptionStylePBold, BoxCaptionStylePKursiv, BoxCaptionStylePUnderline, BoxCaptionStylePStrikeout},
            AlignPText};
}

// The same for the picture controls. Both colour panels are QWidget-like neighbours in the list,
// mouse colour before transparent colour, so their order matters.
TDialogObjektTouchfeld::GrafikSeite TDialogObjektTouchfeld::grafikSeite(int i) const
{
    if (i == 0)
        return {NormalBitmapView, GrafikCheckNScale, GrafikCheckNTransparent, GrafikPanelNMColor, GrafikPanelNTColor,
                AlignNGrafik};
    return {PressedBitmapview, GrafikCheckPScale, GrafikCheckPTransparent, GrafikPanelPMColor, GrafikPanelPTColor,
            AlignPGrafik};
}

// Derives enabled states and function checks from the current entries alone, so it can be called
// at any time and in any number. Disabled controls keep their values, and einstellungenSchreiben()
// still stores them.
void TDialogObjektTouchfeld::UpdateDialogView()
{
    const bool pw = PWEnabled->isChecked();
    schalten({PWLabel, PWLevel, PWViewOnLevel}, pw);
    const bool led = AdvOfficeCheckBox4->isChecked();
    schalten({Label24, Label25, AdvColorSelector7, AdvColorSelector8, Label40, Label8, LEDVarBox, AlignLED}, led);
    // Exactly the boxes whose code equals FunkCode become checked. A code without a box leaves all
    // ten unchecked, and it is still written back unchanged.
    for (const Funktion &f : m_funktionen)
        f.box->setChecked(f.code == FunkCode);
    schalten({PicLabel, PicBox}, FunkCode == tObjektTouchfeld::FunkBild);
    schalten({KeyLabel, KeyBox}, FunkCode == tObjektTouchfeld::FunkTaste);
    // A range test, so it covers every code from FunkSetzen to FunkStatus and depends on the
    // numeric order of these constants. pruefen() uses the same range for the variable it
    // requires.
    schalten({VarLabel, VarBox}, FunkCode >= tObjektTouchfeld::FunkSetzen && FunkCode <= tObjektTouchfeld::FunkStatus);
    Einrastfunktion->setEnabled(FunkCode == tObjektTouchfeld::FunkStatus);
    schalten({FunktionLabel, FunktionBox}, FunkCode == tObjektTouchfeld::FunkSonder);
    const bool zaehlen = FunkCode == tObjektTouchfeld::FunkErhoehen || FunkCode == tObjektTouchfeld::FunkVerringern;
    schalten({CountStepLabel, CountStep, MinMaxCheck}, zaehlen);
    // The limits need two conditions: a counting function and the checked MinMaxCheck. Choosing
    // another function disables them without clearing the check.
    schalten({MinwertLabel, CountMin, MaxwertLabel, CountMax, CountStop}, zaehlen && MinMaxCheck->isChecked());
}

// Writes the state of the dialog into `t`, the preview copy or the edited object. It checks no
// references, so uebernehmen() has to call pruefen() first, while the preview may show unfinished
// entries. Fields the dialog cannot express are left as they are in `t`.
void TDialogObjektTouchfeld::einstellungenSchreiben(tObjektTouchfeld &t) const
{
    t.Objektname = AdvEdit1->text();
    t.width = AdvSpinEdit2->value();
    t.height = AdvSpinEdit3->value();
    t.left = AdvSpinEdit4->value();
    t.top = AdvSpinEdit5->value();
    for (const Farbe &f : farben())
        t.*f.feld = f.box->farbe();
    // Index -1 stands for a frame type the list lacks; skipping it keeps the value `t` already
    // has.
    if (AdvComboBox1->currentIndex() >= 0)
        t.Frame = tQVXFrametype(AdvComboBox1->currentIndex());
    t.FrameWidth = AdvSpinEdit1->value();
    for (int i = 0; i < 2; ++i) {
        const TextSeite s = textSeite(i);
        const Textfelder &f = Texte[i];
        // Reverses the conversion in fuellen(): LF from the text field becomes CR LF in the
        // object.
        t.*f.text = s.memo->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
        t.*f.font = s.font->currentText();
        // The size box accepts free text. "14" gives 14, while an entry such as "abc" that gives
        // no number falls back to 8.
        t.*f.size = zahl(s.groesse->currentText(), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()).value_or(Standardgroesse);
        // Started from 0 and summed up, so only the four known style bits remain. Each bit is
        // added at most once, which makes the sum equal to an OR: italic and strikeout give 2 + 8
        // = 10.
        t.*f.style = 0;
        for (int b = 0; b < 4; ++b)
            t.*f.style += s.stil[size_t(b)]->isChecked() ? Stilbits[size_t(b)] : 0;
        t.*f.color = s.farbe->farbe();
        positionLesen(s.align, t.*f.horz, t.*f.vert);
        const GrafikSeite g = grafikSeite(i);
        const Grafikfelder &gf = Grafiken[i];
        // Name and transparent colour come from members, since the page has no field that could be
        // read back for them.
        t.*gf.datei = i ? PressedBMPFilename : NormalBMPFilename;
        t.*gf.stretch = g.scale->isChecked();
        t.*gf.transparent = g.transparent->isChecked();
        t.*gf.tfarbe = m_tFarbe[size_t(i)];
        positionLesen(g.align, t.*gf.horz, t.*gf.vert);
    }
    t.LEDEnable = AdvOfficeCheckBox4->isChecked();
    t.LEDVariable = LEDVarBox->currentText();
    positionLesen(AlignLED, t.LEDHorzPos, t.LEDVertPos);
    t.PWEbeneEnabled = PWEnabled->isChecked();
    // Without a selection the level in `t` stays, which preserves a level outside the list.
    if (PWLevel->currentIndex() >= 0)
        t.PasswortEbene = uint16_t(PWLevel->currentIndex());
    t.PWViewEnabled = PWViewOnLevel->isChecked();
    t.FunkCode = FunkCode;
    t.FunkPicValue = PicBox->currentText();
    t.FunkKeyValue = KeyBox->currentText();
    t.FunkVarValue = VarBox->currentText();
    // Stored as the index in decimal text, the form auswahlenZeigen() parses: entry 3 becomes "3".
    // No selection is written as "-1", which again selects nothing when loaded.
    t.FunkFCValue = QString::number(FunktionBox->currentIndex());
    t.FunkEinrast = Einrastfunktion->isChecked();
    t.FunkCountStep = CountStep->value();
    t.FunkMinMaxEnabled = MinMaxCheck->isChecked();
    t.FunkCountMin = CountMin->value();
    t.FunkCountMax = CountMax->value();
    t.FunkCountStop = CountStop->isChecked();
}

// Starts from a copy of the edited object, so that whatever the dialog does not write comes from
// there, then puts the current entries over it. m_objekt itself is not changed.
std::unique_ptr<tObjektTouchfeld> TDialogObjektTouchfeld::vorschauKopie() const
{
    std::unique_ptr<tGrafikobjekt> kopie = m_objekt.objcopy();
    // objcopy() returns the base type. The static_cast relies on the copy being of the same class
    // as m_objekt, and release() passes ownership on, so exactly one pointer owns the copy.
    std::unique_ptr<tObjektTouchfeld> c(static_cast<tObjektTouchfeld *>(kopie.release()));
    einstellungenSchreiben(*c);
    return c;
}

// Replaces the whole copy on each call; the assignment deletes the previous one. Painting happens
// later, through vorschauZeichnen().
void TDialogObjektTouchfeld::updatepreview()
{
    m_vorschau = vorschauKopie();
    const int w = runden(m_vorschau->width), h = runden(m_vorschau->height);
    // Room for both faces with margins of 10 and a gap of 10. For a width of 100 and a height of
    // 40 the box is 120 by 110, with the faces at y = 10 and y = 60.
    BP->setFixedSize(w + 20, 2 * h + 30);
    BP->update();
}

// Both faces, the normal one above the pressed one.
void TDialogObjektTouchfeld::vorschauZeichnen(QPainter &p)
{
    // There is nothing to draw until updatepreview() has made its first copy.
    if (!m_vorschau)
        return;
    tObjektTouchfeld &c = *m_vorschau;
    TCanvas can(p);
    for (bool gedrueckt : {false, true}) {
        // Position and pressed state are overwritten for each pass, which is why a copy is drawn.
        // The position entered on the first page therefore does not move the preview.
        c.left = 10;
        c.top = gedrueckt ? 10 + c.height + 10 : 10;
        c.Pressed = gedrueckt;
        c.draw(can);
    }
}

// Only fetches the picture for the current file name; showing it is left to the caller, through
// vorschaubilder().
void TDialogObjektTouchfeld::bildLaden(bool gedrueckt)
{
    bild(gedrueckt) = TouchfeldZeichnung::bild(datei(gedrueckt));
}

// Shows both pictures again with their current options and colours the panels of the transparent
// colours. It works on the pictures already loaded and reads no file.
void TDialogObjektTouchfeld::vorschaubilder()
{
    for (int i = 0; i < 2; ++i) {
        const GrafikSeite g = grafikSeite(i);
        const QImage &b = bild(i);
        // With scaling on, no size is passed; otherwise the picture's own size in pixels is.
        g.view->zeigen(b, g.scale->isChecked() ? std::nullopt : std::optional<QSize>(b.size()),
                       g.transparent->isChecked(), m_tFarbe[size_t(i)]);
        BildVorschau::farbfeld(g.tColor, m_tFarbe[size_t(i)]);
    }
}

// The path is released before bildLaden() opens the file, and the name is stored before it too, as
// bildLaden() takes the path from datei(). The two refreshes need the loaded picture and come
// last.
void TDialogObjektTouchfeld::bildWaehlen(bool gedrueckt, const QString &pfad)
{
    // Chosen by the user: the file may be opened, wherever it lies.
    BitmapOrdner::freigeben(pfad);
    datei(gedrueckt) = pfad;
    bitmapordnerMerken(pfad);
    bildLaden(gedrueckt);
    vorschaubilder();
    updatepreview();
}

void TDialogObjektTouchfeld::bildOeffnen(bool gedrueckt)
{
    // Only the file name of the present picture is used, put behind the bitmap folder:
    // "x/lampe.bmp" suggests "lampe.bmp" there. The parts are joined without a separator, so
    // bitmappfad has to end with one.
    const QString start = optionen.bitmappfad + QFileInfo(datei(gedrueckt)).fileName();
    const QString pfad = QFileDialog::getOpenFileName(this, QString(), start, Filter);
    // An empty path means the user cancelled; name and picture then stay as they are.
    if (!pfad.isEmpty())
        bildWaehlen(gedrueckt, pfad);
}

// Name and picture are cleared together, so the view never shows a picture that would not be
// stored. Scaling, transparency, colour and alignment of this face are kept.
void TDialogObjektTouchfeld::seiteLeeren(bool gedrueckt)
{
    datei(gedrueckt).clear();
    bild(gedrueckt) = QImage();
    vorschaubilder();
    updatepreview();
}

// The file name, and the picture when its file exists; otherwise the side
// is emptied.
void TDialogObjektTouchfeld::bildKopieren(bool nachGedrueckt)
{
    // The source is the opposite face: copying to the pressed one (true) reads the normal one
    // (false).
    const bool von = !nachGedrueckt;
    if (TouchfeldZeichnung::bildstand(datei(von)).datei.isEmpty())
        return seiteLeeren(nachGedrueckt);
    datei(nachGedrueckt) = datei(von);
    // The loaded picture is taken over along with the name, so the file need not be read again.
    // The options of the target face do not change.
    bild(nachGedrueckt) = bild(von);
    vorschaubilder();
    updatepreview();
}

// Names and pictures are swapped in pairs so that each name keeps its picture. Scaling,
// transparency, colour and alignment stay with their face, so a picture may look different after
// the swap.
void TDialogObjektTouchfeld::bilderTauschen()
{
    std::swap(NormalBMPFilename, PressedBMPFilename);
    std::swap(NormalBitmap, PressedBitmap);
    vorschaubilder();
    updatepreview();
}

// The whole name must be equal, including upper and lower case. Without a project the answer is
// false, so a function that needs a variable cannot be confirmed.
bool TDialogObjektTouchfeld::variableVorhanden(const QString &name) const
{
    if (m_projekt)
        for (const auto &v : m_projekt->variablen)
            if (v->VariablenName == name)
                return true;
    return false;
}

// Works like variableVorhanden(), on the pictures of the project: exact name, and false without a
// project.
bool TDialogObjektTouchfeld::bildVorhanden(const QString &name) const
{
    if (m_projekt)
        for (const auto &b : m_projekt->Bilder)
            if (b->Bildname == name)
                return true;
    return false;
}

// The references the function and the LED need; the first that fails
// shows its page and message and takes the focus.
bool TDialogObjektTouchfeld::pruefen()
{
    // The same range as in UpdateDialogView(), so a variable is demanded exactly when its field is
    // enabled.
    const bool variable = FunkCode >= tObjektTouchfeld::FunkSetzen && FunkCode <= tObjektTouchfeld::FunkStatus;
    // All conditions are evaluated while the table is built; the order of the rows decides which
    // message comes first. References are tested only when in use: an unknown LED variable does no
    // harm while the LED is switched off.
    const struct {
        bool fehlt;
        const SprachText &meldung;
        QWidget *seite;
        QWidget *feld;
    } pruefungen[] = {
        {FunkCode == tObjektTouchfeld::FunkBild && !bildVorhanden(PicBox->currentText()), T::Error00, Page4, PicBox},
        {FunkCode == tObjektTouchfeld::FunkTaste && tObjektTouchfeld::tastenIndex(KeyBox->currentText()) < 0,
         T::Error01, Page4, KeyBox},
        {variable && !variableVorhanden(VarBox->currentText()), T::Error02, Page4, VarBox},
        {AdvOfficeCheckBox4->isChecked() && !variableVorhanden(LEDVarBox->currentText()), T::Error03, Page1,
         LEDVarBox},
    };
    for (const auto &p : pruefungen) {
        if (p.fehlt) {
            // The page is brought to the front before the message, because a field on a hidden
            // page could not take the focus visibly.
            AdvOfficePager1->setCurrentWidget(p.seite);
            meldung(MsgFehler, p.meldung, p.feld);
            return false;
        }
    }
    return true;
}

// The one place that changes m_objekt. A failed check returns false before anything is written, so
// the object is never left half updated.
bool TDialogObjektTouchfeld::uebernehmen()
{
    if (!pruefen())
        return false;
    einstellungenSchreiben(m_objekt);
    // Has to follow the writing, since it works on the new values.
    m_objekt.NeuBerechnen();
    m_objekt.changed = true;
    // Takes the mark off and sets it again once the new size and position are in place. The area
    // is marked afterwards, whatever its state was before.
    m_objekt.setmarkiert(false);
    m_objekt.setmarkiert(true);
    return true;
}

// The texts are set again at every showing, before the base class handles the event, so a dialog
// kept open across a language change would show the current ones next time.
void TDialogObjektTouchfeld::showEvent(QShowEvent *event)
{
    texteSetzen();
    tSatzDialog::showEvent(event);
}

// Sets the texts only and leaves the entries alone, so it can be repeated at will. It needs the
// finished widgets and the placeholder entries in AdvComboBox1 and FunktionBox.
void TDialogObjektTouchfeld::texteSetzen()
{
    setToolTip(text(T::Hint));
    setWindowTitle(text(T::Caption));
    const std::pair<QLabel *, const SprachText &> labels[] = {
        {Label30, T::Page1General},     {LabelName, T::Page1Name},         {LabelWidth, T::Page1Width},
        {LabelHeight, T::Page1Height},  {LabelLeft, T::Page1Left},         {LabelTop, T::Page1Top},
        {Label11, T::Page1FillColor},   {LabelFillNormal, T::Page1FillColorNormal},
        {LabelFillPressed, T::Page1FillColorPressed}, {Label23, T::Page1Frame},
        {LabelFrameType, T::Page1FrameType}, {LabelFrameWidth, T::Page1FrameWidth},
        {LabelFrame2D, T::Page1FrameColor2D}, {LabelFrame3DH, T::Page1FrameColor3DH},
        {LabelFrame3DD, T::Page1FrameColor3DD}, {Label24, T::Page1LEDColorOn}, {Label25, T::Page1LEDColorOff},
        {Label40, T::Page1LEDVariable}, {Label8, T::Page1LEDOrientation}, {PWLabel, T::Page1PWLabel1},
    };
    for (const auto &[label, t] : labels)
        label->setText(text(t));
    AdvOfficeCheckBox4->setText(text(T::Page1LEDEnable));
    PWEnabled->setText(text(T::Page1PWEnabled));
    PWViewOnLevel->setText(text(T::Page1PWEnableView));
    // Order of the entries equals the frame type numbers; exchanging two of them would label the
    // wrong type.
    const SprachText *rahmen[] = {&T::FrameItem1, &T::FrameItem2, &T::FrameItem3};
    for (int i = 0; i < 3; ++i)
        AdvComboBox1->setItemText(i, text(*rahmen[i]));
    for (const Farbe &f : farben())
        farbauswahlTexte(f.box);
    texteBeschriftungGrafik();
    texteFunktion();
    knopfTexte();
}

// Both faces receive the same texts for their settings and differ only in the headings. The
// alignment labels share the text used for the LED on the first page.
void TDialogObjektTouchfeld::texteBeschriftungGrafik()
{
    LabelTextNormal->setText(text(T::Page2TextNormal));
    LabelTextPressed->setText(text(T::Page2TextPressed));
    LabelGraphicNormal->setText(text(T::Page3GraphicNormal));
    LabelGraphicPressed->setText(text(T::Page3GraphicPressed));
    // Same order as the `stil` array of textSeite(), because both are read with the index b.
    const SprachText *stile[] = {&T::Page2Bold, &T::Page2Kursiv, &T::Page2Underline, &T::Page2Strikeout};
    for (int i = 0; i < 2; ++i) {
        const TextSeite t = textSeite(i);
        LabelFont[size_t(i)]->setText(text(T::Page2Font));
        LabelColor[size_t(i)]->setText(text(T::Page2Color));
        LabelSize[size_t(i)]->setText(text(T::Page2Size));
        LabelTextAlign[size_t(i)]->setText(text(T::Page1LEDOrientation));
        for (int b = 0; b < 4; ++b)
            t.stil[size_t(b)]->setText(text(*stile[b]));
        farbauswahlTexte(t.farbe);
        const GrafikSeite g = grafikSeite(i);
        g.scale->setText(text(T::Page3GraphicScale));
        g.transparent->setText(text(T::Page3GraphicTransparent));
        LabelMouseColor[size_t(i)]->setText(text(T::Page3ColorOnMouse));
        LabelTransColor[size_t(i)]->setText(text(T::Page3TrasparentColor));
        LabelGrafikAlign[size_t(i)]->setText(text(T::Page1LEDOrientation));
    }
}

// Labels the function page. The texts are bound to the widgets by pairs, so the order of these
// tables, unlike the one in seiteFunktion(), has no effect.
void TDialogObjektTouchfeld::texteFunktion()
{
    const std::pair<QCheckBox *, const SprachText &> boxen[] = {
        {FuncOhne, T::Page4FuncNone},        {FuncCallPicture, T::Page4FuncCallPicture},
        {FuncKey, T::Page4FuncKey},          {FuncSonder, T::Page4FuncSpecial},
        {FuncBitSet, T::Page4FuncSetBit},    {FuncBitRes, T::Page4FuncResBit},
        {FuncBitChange, T::Page4FuncChangeBit}, {FuncStatus, T::Page4FuncState},
        {FuncStepup, T::Page4FuncInc},       {FuncStepDown, T::Page4FuncDec},
        {Einrastfunktion, T::Page4Einrasten}, {MinMaxCheck, T::Page4MinMaxCheck},
        {CountStop, T::Page4CountStop},
    };
    for (const auto &[box, t] : boxen)
        box->setText(text(t));
    const std::pair<QLabel *, const SprachText &> labels[] = {
        {PicLabel, T::Page4Picture},     {KeyLabel, T::Page4Key},          {FunktionLabel, T::Page4Function},
        {VarLabel, T::Page4Variable},    {CountStepLabel, T::Page4StepSize}, {MinwertLabel, T::Page4Min},
        {MaxwertLabel, T::Page4Max},
    };
    for (const auto &[label, t] : labels)
        label->setText(text(t));
    // The key is built with two digits, padded with zero: n = 3 asks for "Function03", and the
    // last entry, n = 11, for "Function11".
    for (int n = 0; n < Sonderfunktionen; ++n)
        FunktionBox->setItemText(n, tSprachObjekt::getsprachtext(QStringLiteral("TouchfeldDialog"),
                                                                  QStringLiteral("Function%1").arg(n, 2, 10, QLatin1Char('0'))));
}

// Returns true only after OK. For an object that is no touch area the cast gives null, and the
// result is false without a dialog. No project is passed, so the dialog works with the current
// one.
bool touchfeld_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern)
{
    auto *t = dynamic_cast<tObjektTouchfeld *>(&objekt);
    return t && TDialogObjektTouchfeld(*t, eltern).exec() == QDialog::Accepted;
}
