/*
 * Builds the two tool bars and the pop-up entries of the picture editor and carries out the
 * commands behind them. A bar button and its pop-up entry share one slot, which works on AktBild
 * and usually runs in the same order: undo snapshot, change to the marked objects, project flag,
 * repaint, button refresh. Pen and fill values live in the global Oberflaeche, so a drop-down item
 * first stores its value there and then runs the button's command, which reads it back. Object
 * kinds are looked up by code in one static table that supplies the properties dialog and the tool
 * image. The refresh goes through the editor's UpdateButtons signal, which comes back to the
 * method of the same name here.
 */
#include "BildBefehle.h"

#include "BildEditor.h"
#include "BildZwischenablage.h"
#include "ObjListe.h"
#include "Symbole.h"

#include "BitmapNutzer.h"       // editor/objects
#include "Fuellmuster.h"        // editor/objects
#include "Gruppieren.h"         // editor/objects
#include "Mausprotokoll.h"      // editor/objects
#include "tBild.h"              // editor/objects
#include "tGrafikobjekt.h"      // editor/objects

#include "Auswahlfelder.h"               // editor/objects/dialogs
#include "TDialogSchalteigenschaften.h" // editor/objects/dialogs
#include "TFarbauswahlBox.h"            // editor/objects/dialogs
#include "TDialogObjektText.h"          // editor/objects/dialogs
#include "TDialogObjektPlotgraf.h"      // editor/objects/dialogs
#include "TDialogObjektBargraf.h"       // editor/objects/dialogs
#include "TDialogObjektEinAusgabe.h"    // editor/objects/dialogs
#include "tDialogObjektDatum.h"         // editor/objects/dialogs
#include "tDialogObjektZeit.h"          // editor/objects/dialogs
#include "TDialogObjektBitmap.h"        // editor/objects/dialogs
#include "TDialogObjektGrafikListe.h"   // editor/objects/dialogs
#include "tDialogObjektTextListe.h"     // editor/objects/dialogs
#include "tDialogObjektBenutzer.h"      // editor/objects/dialogs
#include "TDialogObjektTouchfeld.h"     // editor/objects/dialogs

#include "TDialogOptionenBearbeitung.h" // editor/model/dialogs

#include "MsgInfo.h"       // editor/model
#include "SprachText.h"    // editor/model
#include "tOberflaeche.h"  // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model
#include "toptionen.h"     // editor/model

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

namespace {

// Sizes the style table, the name table and the menu together. A fifth style needs an entry in
// both tables as well, or the last one stays zero: a null name pointer would be dereferenced while
// the menu is built.
constexpr int Stiftmuster = 4;
// Widths are odd numbers, index i standing for 2 * i + 1 pixels, so six entries reach from 1 to
// 11.
constexpr int Stiftbreiten = 6;

QString text(const SprachText &t)
{
    return t.standardText();
}

// Gives nullptr both without a workspace and with a workspace that has no project open, so callers
// must test the result. The pointer is borrowed; OpenProjekt stays the owner.
tProjekt *projekt()
{
    return Oberflaeche ? Oberflaeche->OpenProjekt.get() : nullptr;
}

// The common 32 x 16 canvas of the three image functions. It has to be filled, because a new
// QPixmap has undefined content.
QPixmap leeresBild()
{
    QPixmap bild(32, 16);
    bild.fill(Qt::transparent);
    return bild;
}

// The pen-style images: a line drawn in the style.
QIcon stiftmusterBild(int index)
{
    // The position in this table is the value stored as StiftMuster, and musternamen in
    // menuesAnlegen names the same positions. Reordering one without the other would put wrong
    // titles beside the images, and existing objects would show another style.
    static constexpr Qt::PenStyle stile[Stiftmuster] = {Qt::SolidLine, Qt::DotLine, Qt::DashDotLine, Qt::DashLine};
    QPixmap bild = leeresBild();
    QPainter maler(&bild);
    // stilZeigen passes the value stored in an object, which need not lie in the table's range.
    // The clamp keeps the access inside: 9 becomes 3 and shows the dashed line.
    maler.setPen(QPen(Qt::black, 1, stile[std::clamp(index, 0, Stiftmuster - 1)]));
    maler.drawLine(1, 8, 30, 8);
    return QIcon(bild);
}

// The pen-width images: a line 1, 3, 5 ... 11 pixels wide.
QIcon stiftbreiteBild(int index)
{
    QPixmap bild = leeresBild();
    QPainter maler(&bild);
    // Index 5 gives 2 * 5 + 1 = 11 pixels. The bar then starts at row 8 - 11 / 2 = 3 and ends at
    // row 13, so the widest one still fits the 16 rows.
    const int breite = 2 * std::clamp(index, 0, Stiftbreiten - 1) + 1;
    maler.fillRect(1, 8 - breite / 2, 30, breite, Qt::black);
    return QIcon(bild);
}

// The fill-pattern images: the pattern's tile in black on white.
QIcon fuellmusterBild(int index)
{
    QPixmap bild = leeresBild();
    QPainter maler(&bild);
    maler.fillRect(bild.rect(), Qt::white);
    // Pattern 0 gets no tile and stays a plain white box inside the frame.
    if (index > 0)
        maler.fillRect(bild.rect(), QBrush(Fuellmuster::kachel(index, 0, 0xFFFFFF)));
    maler.setPen(Qt::black);
    // A one-pixel outline drawn by drawRect reaches one pixel beyond the rectangle's width and
    // height. Without the -1 the right and bottom edges would fall outside the image.
    maler.drawRect(bild.rect().adjusted(0, 0, -1, -1));
    return QIcon(bild);
}

QToolButton *auswahlKnopf(QToolBar *leiste, const char *name, const QString &titel, const QString &hinweis)
{
    auto *k = new QToolButton(leiste);
    k->setObjectName(QString::fromLatin1(name));
    k->setText(titel);
    k->setToolTip(hinweis);
    // The icon is looked up by object name, so setObjectName has to come first.
    k->setIcon(Symbole::fuer(k->objectName()));
    k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Splits the button: the main part emits clicked and applies the current value again, while
    // the arrow opens the menu to choose another.
    k->setPopupMode(QToolButton::MenuButtonPopup);
    leiste->addWidget(k);
    return k;
}

// Adds caption and selector to the bar in that order and hands the caption back through the
// reference parameter. Both are children of the bar and are deleted with it.
TFarbauswahlBox *farbwahl(QToolBar *leiste, const char *name, QLabel *&beschriftung, const SprachText &titel,
                          const SprachText &hinweis)
{
    const QString objektname = QString::fromLatin1(name);
    beschriftung = new QLabel(text(titel), leiste);
    beschriftung->setObjectName(objektname + QStringLiteral("_Label"));
    // As wide as its longest entry, like the dialogs' selectors.
    TFarbauswahlBox *box = farbauswahl(leiste, name, true);
    box->setToolTip(text(hinweis));
    farbauswahlTexte(box);
    leiste->addWidget(beschriftung);
    leiste->addWidget(box);
    return box;
}

// The creation tool of a kind whose tool does not depend on the object.
std::function<int(tGrafikobjekt &)> werkzeug(int work_mode)
{
    return [work_mode](tGrafikobjekt &) { return work_mode; };
}

} // namespace

// The table is filled on the first call and then shared by the whole program. The reference is
// mutable, so entries added or replaced by a caller take effect for later lookups.
std::map<int, BildBefehle::Objektart> &BildBefehle::objektarten()
{
    // Kinds 0 to 4 (group, line, rectangle, circle, polygon), 17 and the
    // special codes have no dialog and hide the properties button; the
    // others show the image of their creation tool.
    static std::map<int, Objektart> arten = [] {
        std::map<int, Objektart> a;
        // These entries keep an empty dialog function, which edit_objekt tests before calling. The
        // tool -1 makes ToolButton5Zeigen hide the button.
        for (int kennung : {0, 1, 2, 3, 4, 17, 100, 250, 255})
            a[kennung].werkzeug = werkzeug(-1);
        // Pairs of kind code and tool number. The two numberings differ and do not run in
        // parallel: kind 13 has tool 16, but kind 14 has tool 15.
        const std::pair<int, int> werkzeuge[] = {{5, 5},   {8, 6},   {9, 7},   {13, 16}, {14, 15}, {15, 9},
                                                 {16, 8},  {20, 17}, {21, 18}, {22, 19}, {23, 20}};
        for (auto [kennung, work_mode] : werkzeuge)
            a[kennung].werkzeug = werkzeug(work_mode);
        a[5].dialog = [](QWidget *e, tGrafikobjekt &o) { return text_bearbeiten(o, e); };
        a[8].dialog = [](QWidget *e, tGrafikobjekt &o) { return bargraf_bearbeiten(o, e); };
        a[9].dialog = [](QWidget *e, tGrafikobjekt &o) { return plotgraf_bearbeiten(o, e); };
        a[13].dialog = [](QWidget *e, tGrafikobjekt &o) { return datum_bearbeiten(o, e); };
        a[14].dialog = [](QWidget *e, tGrafikobjekt &o) { return zeit_bearbeiten(o, e); };
        // Both kinds share one dialog and differ here just in their tools, 9 and 8.
        a[15].dialog = a[16].dialog = [](QWidget *e, tGrafikobjekt &o) { return textliste_bearbeiten(o, e); };
        a[20].dialog = [](QWidget *e, tGrafikobjekt &o) { return bitmap_bearbeiten(o, e); };
        a[21].dialog = [](QWidget *e, tGrafikobjekt &o) { return grafikliste_bearbeiten(o, e); };
        a[22].dialog = [](QWidget *e, tGrafikobjekt &o) { return benutzer_bearbeiten(o, e); };
        a[23].dialog = [](QWidget *e, tGrafikobjekt &o) { return touchfeld_bearbeiten(o, e); };
        // The input/output field under its old kind codes too; the button
        // shows the tool of its variant.
        for (int kennung : {6, 7, 10, 11, 12}) {
            // The tool is worked out anew from the object at each call, because one kind code can
            // stand for different variants. The variant's number serves directly as the tool
            // number; an object of another class gives -1 and hides the button.
            a[kennung].werkzeug = [](tGrafikobjekt &o) {
                const auto *feld = dynamic_cast<tObjektEinAusgabe *>(&o);
                return feld ? int(feld->variante()) : -1;
            };
            a[kennung].dialog = [](QWidget *e, tGrafikobjekt &o) { return einausgabe_bearbeiten(o, e); };
        }
        return a;
    }();
    return arten;
}

// The order of the calls matters. The controls must exist before verbinden connects them and
// before stilZeigen and UpdateButtons use them, since the member pointers are not set until then.
// The editor must already have its AdvPopupMenu1, because popupAnlegen adds to it. As a child of
// the editor, this object is deleted with it.
BildBefehle::BildBefehle(BildEditor &editor)
    : QObject(&editor)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("BildBefehle"));
    stilleisteAnlegen();
    leistenAnlegen();
    popupAnlegen();
    verbinden();
    stilZeigen(nullptr);
    // No object has been shown yet, so the properties button starts hidden. This precedes
    // UpdateButtons, which derives the state of the pop-up entry from that visibility.
    ToolButton5->setVisible(false);
    UpdateButtons();
}

void BildBefehle::stilleisteAnlegen()
{
    TB_stil = new QToolBar(&m_editor);
    TB_stil->setObjectName(QStringLiteral("TB_stil"));
    using namespace SprachTexte;
    ToolButton15 = farbwahl(TB_stil, "ToolButton15", ToolButton15_Label, Buttons::CPencolor, Buttons::HPencolor);
    AdvColorSelector1 =
        farbwahl(TB_stil, "AdvColorSelector1", AdvColorSelector1_Label, Buttons::CFuellfarbe, Buttons::HFuellfarbe);
    ToolButton16 = auswahlKnopf(TB_stil, "ToolButton16", text(Buttons::CPenStyle), text(Buttons::HPenStyle));
    ToolButton17 = auswahlKnopf(TB_stil, "ToolButton17", text(Buttons::CPenWidth), text(Buttons::HPenWidth));
    ToolButton14 = auswahlKnopf(TB_stil, "ToolButton14", text(Buttons::CFüllmuster), text(Buttons::HFüllmuster));
    // Comes last because the menus take the three buttons above as parents.
    menuesAnlegen();
}

void BildBefehle::menuesAnlegen()
{
    using namespace SprachTexte::BildMenu;
    // Same order as the table in stiftmusterBild. The title function below captures this local
    // array by reference; that holds because auswahlMenue calls it while building the menu and
    // does not keep it.
    const SprachText *musternamen[Stiftmuster] = {&CLine, &CDots, &CLineDots, &CLineLine};
    // Item names: pen styles counted from 1, widths by their width,
    // patterns by their number.
    StiftmusterMenu = auswahlMenue(
        "StiftmusterMenu", ToolButton16, Stiftmuster, [](int i) { return QStringLiteral("SMMenuItem%1").arg(i + 1); },
        [&](int i) { return text(*musternamen[i]); }, stiftmusterBild, &BildBefehle::SMMenuItem1Click);
    // The slot gets the index, not the width. Index 3 is named LineWidth7 and titled "7 Dots", and
    // LineWidth1Click turns the 3 into 7 again.
    StiftbreiteMenu = auswahlMenue(
        "StiftbreiteMenu", ToolButton17, Stiftbreiten,
        [](int i) { return QStringLiteral("LineWidth%1").arg(2 * i + 1); },
        [](int i) { return i == 0 ? QStringLiteral("1 Dot") : QStringLiteral("%1 Dots").arg(2 * i + 1); },
        stiftbreiteBild, &BildBefehle::LineWidth1Click);
    // Here the index is the pattern number itself, so no conversion is needed in either direction.
    FuellmusterMenu = auswahlMenue(
        "FuellmusterMenu", ToolButton14, Fuellmuster::Anzahl,
        [](int i) { return QStringLiteral("BrushStyle%1").arg(i); }, [](int i) { return QString::number(i); },
        fuellmusterBild, &BildBefehle::BrushStyle0Click);
}

// Builds one entry per index from 0 to anzahl - 1. The three functions are called only during the
// build, while the slot is kept by each entry and called with its index.
QMenu *BildBefehle::auswahlMenue(const char *name, QToolButton *knopf, int anzahl,
                                 const std::function<QString(int)> &eintragname,
                                 const std::function<QString(int)> &titel, const std::function<QIcon(int)> &bild,
                                 void (BildBefehle::*slot)(int))
{
    // The button is made the parent because setMenu below does not take ownership.
    auto *menue = new QMenu(knopf);
    menue->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < anzahl; ++i) {
        QAction *a = menue->addAction(bild(i), titel(i));
        a->setObjectName(eintragname(i));
        // The index and the slot are captured by value, since the loop variable is gone when the
        // entry is chosen. With this as context, the connection ends when the command object is
        // destroyed.
        connect(a, &QAction::triggered, this, [this, slot, i] { (this->*slot)(i); });
    }
    knopf->setMenu(menue);
    return menue;
}

// Creates one action of the editing bar, with the hint serving as text and tool tip. The action
// goes to the end of TB_bearbeiten, so the bar must exist and the order of the calls is the order
// of the buttons.
QAction *BildBefehle::befehl(const char *name, const QString &hinweis, void (BildBefehle::*slot)())
{
    auto *a = new QAction(hinweis, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hinweis);
    // Runs after the object name has been set, the same order as in auswahlKnopf and eintrag.
    Symbole::ausstatten(a);
    TB_bearbeiten->addAction(a);
    connect(a, &QAction::triggered, this, slot);
    return a;
}

void BildBefehle::leistenAnlegen()
{
    TB_bearbeiten = new QToolBar(&m_editor);
    TB_bearbeiten->setObjectName(QStringLiteral("TB_bearbeiten"));
    using B = BildBefehle;
    using namespace SprachTexte::Buttons;
    ToolButton5 = befehl("ToolButton5", text(HObjOpt), &B::MenuItem1Click);
    ToolButVisible = befehl("ToolButVisible", text(HVisible), &B::MenuItem2Click);
    TB_bearbeiten->addSeparator();
    ButNormalMode = befehl("ButNormalMode", text(HNormMode), &B::NormalModeClick);
    ButPunktMode = befehl("ButPunktMode", text(HDotMode), &B::PunkteModeClick);
    ButDrehMode = befehl("ButDrehMode", text(HRotMode), &B::DrehModeClick);
    ButDrehLeft90 = befehl("ButDrehLeft90", text(HRot90L), &B::ButDrehLeft90Click);
    ButDrehRight90 = befehl("ButDrehRight90", text(HRot90R), &B::ButDrehRight90Click);
    ButMirrorHoriz = befehl("ButMirrorHoriz", text(HHMirr), &B::ButMirrorHorizClick);
    ButMirrorVert = befehl("ButMirrorVert", text(HVMirr), &B::ButMirrorVertClick);
    TB_bearbeiten->addSeparator();
    ToolButinback = befehl("ToolButinback", text(HInBack), &B::ToolButinbackClick);
    ToolButinfront = befehl("ToolButinfront", text(HInFront), &B::ToolButinfrontClick);
    ToolButoneback = befehl("ToolButoneback", text(HOneBack), &B::ToolButonebackClick);
    ToolButonefront = befehl("ToolButonefront", text(HOneFront), &B::ToolButonefrontClick);
    ToolButCenter = befehl("ToolButCenter", text(HCenter), &B::ToolButCenterClick);
    TB_bearbeiten->addSeparator();
    ToolButmakegruppe = befehl("ToolButmakegruppe", text(HGrMake), &B::ToolButmakegruppeClick);
    ToolButbreakegruppe =
        befehl("ToolButbreakegruppe", text(HGrBreak), &B::ToolButbreakegruppeClick);
    ToolButcopy = befehl("ToolButcopy", text(HDouble), &B::ToolButcopyClick);
    ToolButDelete = befehl("ToolButDelete", text(HDelete), &B::ToolButDeleteClick);
    ToolButUndo = befehl("ToolButUndo", text(HUndo), &B::ToolButUndoClick);
    ToolButoptionen = befehl("ToolButoptionen", text(HButOpt), &B::ToolButoptionenClick);
}

// The counterpart of befehl for the pop-up menu. The entry belongs to the menu, not to this
// object, and is appended in call order.
QAction *BildBefehle::eintrag(const char *name, const QString &titel, void (BildBefehle::*slot)())
{
    QAction *a = m_editor.AdvPopupMenu1->addAction(titel);
    a->setObjectName(QString::fromLatin1(name));
    a->setIcon(Symbole::fuer(a->objectName()));
    connect(a, &QAction::triggered, this, slot);
    return a;
}

void BildBefehle::popupAnlegen()
{
    using B = BildBefehle;
    using namespace SprachTexte::BildMenu;
    // This entry and ToolButton5 run the same slot, but their state is set differently: the entry
    // is enabled exactly when the button is visible.
    Objekteigenschaften1 = eintrag("Objekteigenschaften1", text(CObjSetting), &B::MenuItem1Click);
    Schaltverhalten1 = eintrag("Schaltverhalten1", text(CViewing), &B::MenuItem2Click);
    m_editor.AdvPopupMenu1->addSeparator();
    NormalMode = eintrag("NormalMode", QStringLiteral("Normal Modus"), &B::NormalModeClick);
    PunkteMode = eintrag("PunkteMode", QStringLiteral("Punkte bearbeiten"), &B::PunkteModeClick);
    DrehMode = eintrag("DrehMode", QStringLiteral("Dreh Modus"), &B::DrehModeClick);
    m_editor.AdvPopupMenu1->addSeparator();
    IndenHintergrund2 = eintrag("IndenHintergrund2", text(CToBack), &B::ToolButinbackClick);
    IndenVordergurund2 = eintrag("IndenVordergurund2", text(CToFront), &B::ToolButinfrontClick);
    umeinesindenHintergrund2 = eintrag("umeinesindenHintergrund2", text(COneBack), &B::ToolButonebackClick);
    UmEinesindenFordergrund2 = eintrag("UmEinesindenFordergrund2", text(COneFront), &B::ToolButonefrontClick);
    m_editor.AdvPopupMenu1->addSeparator();
    Gruppeerstellen2 = eintrag("Gruppeerstellen2", text(CMakeGroup), &B::ToolButmakegruppeClick);
    Gruppeauflsen2 = eintrag("Gruppeauflsen2", text(CBrakeGroup), &B::ToolButbreakegruppeClick);
    Duplizieren2 = eintrag("Duplizieren2", text(CClon), &B::ToolButcopyClick);
    Lschen3 = eintrag("Lschen3", text(CDel), &B::ToolButDeleteClick);
}

void BildBefehle::verbinden()
{
    connect(ToolButton15, &TFarbauswahlBox::farbeGewaehlt, this, &BildBefehle::ToolButton15Select);
    connect(AdvColorSelector1, &TFarbauswahlBox::farbeGewaehlt, this, &BildBefehle::AdvColorSelector1Select);
    // Covers the main part of the three buttons. Their menu entries were already connected in
    // auswahlMenue.
    connect(ToolButton16, &QToolButton::clicked, this, &BildBefehle::ToolButton16Click);
    connect(ToolButton17, &QToolButton::clicked, this, &BildBefehle::ToolButton17Click);
    connect(ToolButton14, &QToolButton::clicked, this, &BildBefehle::ToolButton14Click);
    // Closes the loop opened by knoepfe(), which emits this signal instead of calling the method,
    // so that other receivers are told too.
    connect(&m_editor, &BildEditor::UpdateButtons, this, &BildBefehle::UpdateButtons);
    connect(&m_editor, &BildEditor::stilZeigen, this, &BildBefehle::stilZeigen);
    // A delete request from the editor takes the same path as the button, including the question
    // to the user.
    connect(&m_editor, &BildEditor::objekteLoeschen, this, &BildBefehle::ToolButDeleteClick);
    connect(&m_editor, &BildEditor::edit_objekt, this, &BildBefehle::edit_objekt);
}

// --- helpers ---------------------------------------------------------------

void BildBefehle::veraendert()
{
    if (tProjekt *p = projekt())
        p->veraendert = true;
}

// Needs an open picture; callers test AktBild first. The picture's flag is set before the paint
// call.
void BildBefehle::zeichnen()
{
    AktBild->changed = true;
    m_editor.blattPaint();
}

void BildBefehle::knoepfe()
{
    emit m_editor.UpdateButtons();
}

void BildBefehle::listenNeu()
{
    emit m_editor.objektlisteGeaendert();
    emit m_editor.bildvarlisteGeaendert();
}

// Without an open picture the result is a value-initialised count, so UpdateButtons can use it
// without a test of its own.
MarkierteAnzahl BildBefehle::markiert() const
{
    return AktBild ? markierte_zaehlen(AktBild->bildobjekte) : MarkierteAnzahl{};
}

// --- pen and fill ----------------------------------------------------------

void BildBefehle::stilAnwenden(const std::function<void(tGrafikobjekt &)> &setzen)
{
    // AktBild must not be null here; the callers test it. The snapshot has to precede
    // markierte_aendern, or undo would bring back the new style instead of the old one.
    AktBild->UnDoPush();
    markierte_aendern(AktBild->bildobjekte, setzen);
    veraendert();
    zeichnen();
    knoepfe();
}

void BildBefehle::ToolButton15Select(uint32_t farbe)
{
    // Unlike the style, width and pattern buttons, a colour choice is useful without a picture: it
    // is then just kept in the workspace.
    if (AktBild)
        stilAnwenden([farbe](tGrafikobjekt &o) { o.setsf(farbe); });
    if (Oberflaeche)
        Oberflaeche->StiftFarbe = farbe;
}

void BildBefehle::AdvColorSelector1Select(uint32_t farbe)
{
    if (AktBild)
        stilAnwenden([farbe](tGrafikobjekt &o) { o.setff(farbe); });
    if (Oberflaeche)
        Oberflaeche->Fuellfarbe = farbe;
}

void BildBefehle::ToolButton16Click()
{
    // Both are needed, since the value comes from the workspace and the target is the picture.
    if (!AktBild || !Oberflaeche)
        return;
    const auto wert = static_cast<uint8_t>(Oberflaeche->StiftMuster);
    stilAnwenden([wert](tGrafikobjekt &o) { o.setsm(wert); });
}

void BildBefehle::ToolButton17Click()
{
    if (!AktBild || !Oberflaeche)
        return;
    // StiftBreite holds the width in pixels, not the menu index, so it goes to the objects
    // unchanged.
    const auto wert = static_cast<uint8_t>(Oberflaeche->StiftBreite);
    stilAnwenden([wert](tGrafikobjekt &o) { o.setsb(wert); });
}

void BildBefehle::ToolButton14Click()
{
    if (!AktBild || !Oberflaeche)
        return;
    const auto wert = static_cast<uint8_t>(Oberflaeche->FuellMuster);
    stilAnwenden([wert](tGrafikobjekt &o) { o.setfm(wert); });
}

void BildBefehle::SMMenuItem1Click(int bildindex)
{
    // Must happen before ToolButton16Click, which reads the style back from the workspace. In the
    // other order the marked objects would get the previous style.
    if (Oberflaeche)
        Oberflaeche->StiftMuster = uint32_t(bildindex);
    ToolButton16->setIcon(stiftmusterBild(bildindex));
    ToolButton16Click();
}

void BildBefehle::LineWidth1Click(int bildindex)
{
    // Converts the menu index to pixels: index 3 stores 7. stilZeigen does the reverse.
    if (Oberflaeche)
        Oberflaeche->StiftBreite = uint32_t(2 * bildindex + 1);
    ToolButton17->setIcon(stiftbreiteBild(bildindex));
    ToolButton17Click();
}

void BildBefehle::BrushStyle0Click(int bildindex)
{
    if (Oberflaeche)
        Oberflaeche->FuellMuster = uint32_t(bildindex);
    ToolButton14->setIcon(fuellmusterBild(bildindex));
    ToolButton14Click();
}

// Changes just the controls: icons and selector colours, with no snapshot and no write to the
// object or the workspace.
void BildBefehle::stilZeigen(tGrObjekt *objekt)
{
    // Used when there is neither an object nor a workspace: black solid pen of width 1, white
    // fill, pattern 1.
    uint32_t stiftfarbe = 0, fuellfarbe = 0xFFFFFF;
    int stiftmuster = 0, stiftbreite = 1, fuellmuster = 1;
    if (objekt) {
        stiftfarbe = objekt->StiftFarbe;
        fuellfarbe = objekt->FuellFarbe;
        stiftmuster = objekt->StiftMuster;
        stiftbreite = objekt->Stiftbreite;
        fuellmuster = objekt->FuellMuster;
    } else if (Oberflaeche) {
        stiftfarbe = Oberflaeche->StiftFarbe;
        fuellfarbe = Oberflaeche->Fuellfarbe;
        stiftmuster = int(Oberflaeche->StiftMuster);
        stiftbreite = int(Oberflaeche->StiftBreite);
        fuellmuster = int(Oberflaeche->FuellMuster);
    }
    ToolButton16->setIcon(stiftmusterBild(stiftmuster));
    // The inverse of 2 * i + 1: width 7 gives (7 - 1) / 2 = 3. An even width falls to the next
    // smaller image, so 8 also gives 3, and stiftbreiteBild clamps larger results.
    ToolButton17->setIcon(stiftbreiteBild((stiftbreite - 1) / 2));
    ToolButton14->setIcon(fuellmusterBild(fuellmuster));
    AdvColorSelector1->setFarbe(fuellfarbe);
    ToolButton15->setFarbe(stiftfarbe);
}

// --- properties and visibility ---------------------------------------------

void BildBefehle::MenuItem1Click()
{
    // The target is the node selected in the object tree, whatever else is marked in the picture.
    tGrafikobjekt *o = m_editor.objListe->gewaehltesObjekt();
    if (!AktBild || !o)
        return;
    edit_objekt(o);
    m_editor.blattPaint();
}

void BildBefehle::edit_objekt(tGrafikobjekt *objekt)
{
    if (!AktBild || !objekt)
        return;
    // find is used instead of the index operator, which would insert an empty entry for an unknown
    // code into the shared table.
    const auto art = objektarten().find(objekt->getkennung());
    if (art == objektarten().end() || !art->second.dialog)
        return;
    // The dialog writes into the object before it returns, so the old state must be copied
    // beforehand. The copy is pushed only after OK; Cancel drops it and leaves the undo history as
    // it was.
    tGrafikObjektArray vorher = AktBild->UnDoKopie();
    if (art->second.dialog(&m_editor, *objekt)) {
        AktBild->UnDoPush(std::move(vorher));
        veraendert();
        objekt->changed = true;
        AktBild->changed = true;
        // The object's bitmap use is released and then registered again after the edit. This
        // applies only to objects that are BitmapNutzer, and only with a project open.
        if (tProjekt *p = projekt(); p && dynamic_cast<BitmapNutzer *>(objekt)) {
            BitmapNutzer::freigeben(*objekt, *p);
            BitmapNutzer::belegen(*objekt, *p);
        }
        // The edit may have changed the variant of an input/output field, and with it the image on
        // the button.
        ToolButton5Zeigen(objekt);
    }
    // From here on the steps run after Cancel as well: the node is refreshed and the editor
    // returns to the selection tool at step 0.
    m_editor.objListe->knotenAktualisieren(*objekt);
    m_editor.zustand.work_mode = BildEditorZustand::Auswahl;
    m_editor.zustand.work_step = 0;
    emit m_editor.bildvarlisteGeaendert();
    knoepfe();
}

void BildBefehle::ToolButton5Zeigen(tGrafikobjekt *objekt)
{
    if (!objekt)
        return;
    const auto art = objektarten().find(objekt->getkennung());
    // For a kind without an entry the button keeps its previous state.
    if (art == objektarten().end() || !art->second.werkzeug)
        return;
    const int work_mode = art->second.werkzeug(*objekt);
    ToolButton5->setVisible(work_mode >= 0);
    // Calling an empty std::function throws, so the image is set only once the creation tool bar
    // has supplied the function.
    if (work_mode >= 0 && werkzeugbild)
        ToolButton5->setIcon(werkzeugbild(work_mode));
    // isVisible is the action's own flag, set just above; it does not depend on whether the tool
    // bar is on screen.
    Objekteigenschaften1->setEnabled(ToolButton5->isVisible());
}

void BildBefehle::MenuItem2Click()
{
    tGrafikobjekt *o = m_editor.objListe->gewaehltesObjekt();
    if (!AktBild || !o)
        return;
    if (sichtbarkeit_bearbeiten(&m_editor, *o, AktBild)) {
        veraendert();
        o->changed = true;
        AktBild->changed = true;
    }
    // Refreshes the tree node of each object that objekt_durchlaufen visits, not just that of o.
    objekt_durchlaufen(*o, [this](tGrafikobjekt &m) { m_editor.objListe->knotenAktualisieren(m); });
    emit m_editor.bildvarlisteGeaendert();
    knoepfe();
    m_editor.blattPaint();
}

// --- handles, rotation, mirror, z-order, centre ----------------------------

void BildBefehle::griffmodus(TBoebelMode modus)
{
    if (!AktBild)
        return;
    // The handle mode only affects how the marked objects can be grabbed, so there is no snapshot
    // and the project is not marked changed.
    markierte_griffmodus(AktBild->bildobjekte, modus);
    zeichnen();
}

void BildBefehle::NormalModeClick()
{
    griffmodus(qle_bmNormal);
}

void BildBefehle::PunkteModeClick()
{
    griffmodus(qle_bmPoints);
}

void BildBefehle::DrehModeClick()
{
    griffmodus(qle_bmRotate);
}

void BildBefehle::drehen(bool rechts)
{
    if (!AktBild)
        return;
    AktBild->UnDoPush();
    // The step comes from the editing options, and drehwinkel combines it with the direction. The
    // project counts as changed only if at least one object was turned.
    if (markierte_drehen(AktBild->bildobjekte, drehwinkel(optionen.Angle, rechts)) > 0)
        veraendert();
    zeichnen();
    knoepfe();
}

void BildBefehle::ButDrehLeft90Click()
{
    drehen(false);
}

void BildBefehle::ButDrehRight90Click()
{
    drehen(true);
}

void BildBefehle::spiegeln(bool horizontal)
{
    if (!AktBild)
        return;
    AktBild->UnDoPush();
    if (markierte_spiegeln(AktBild->bildobjekte, horizontal) > 0)
        veraendert();
    zeichnen();
    knoepfe();
}

void BildBefehle::ButMirrorHorizClick()
{
    spiegeln(true);
}

void BildBefehle::ButMirrorVertClick()
{
    spiegeln(false);
}

void BildBefehle::anordnen(Anordnung art)
{
    if (!AktBild)
        return;
    AktBild->UnDoPush();
    if (markierte_anordnen(AktBild->bildobjekte, art))
        veraendert();
    zeichnen();
    // A new z-order concerns the object tree too, so the lists are rebuilt here, which turning and
    // mirroring do not need.
    listenNeu();
    knoepfe();
}

void BildBefehle::ToolButinbackClick()
{
    anordnen(Anordnung::GanzNachHinten);
}

void BildBefehle::ToolButinfrontClick()
{
    anordnen(Anordnung::GanzNachVorne);
}

void BildBefehle::ToolButonebackClick()
{
    anordnen(Anordnung::EinsNachHinten);
}

void BildBefehle::ToolButonefrontClick()
{
    anordnen(Anordnung::EinsNachVorne);
}

void BildBefehle::ToolButCenterClick()
{
    if (!AktBild)
        return;
    AktBild->UnDoPush();
    // Objects are centred on the resolution of the terminal, not on the visible part of the editor
    // window.
    const QSize aufloesung = terminal_aufloesung();
    if (markierte_zentrieren(AktBild->bildobjekte, aufloesung.width(), aufloesung.height()) > 0)
        veraendert();
    zeichnen();
    knoepfe();
}

// --- group, duplicate, delete, undo, options -------------------------------

void BildBefehle::ToolButmakegruppeClick()
{
    if (!AktBild)
        return;
    if (!bild_gruppieren(*AktBild)) {
        // Fewer than two marked: the snapshot is taken all the same.
        AktBild->UnDoPush();
        knoepfe();
        return;
    }
    veraendert();
    zeichnen();
    listenNeu();
    knoepfe();
}

void BildBefehle::ToolButbreakegruppeClick()
{
    if (!AktBild)
        return;
    // The result is the number of groups dissolved. This method pushes a snapshot itself only when
    // that is 0.
    if (bild_gruppen_aufloesen(*AktBild) > 0)
        veraendert();
    else
        AktBild->UnDoPush();
    zeichnen();
    listenNeu();
    knoepfe();
}

void BildBefehle::ToolButcopyClick()
{
    if (!AktBild)
        return;
    AktBild->UnDoPush();
    tProjekt *p = projekt();
    // The callback runs for each copy: it appends the tree node and, with a project open,
    // registers the copy's bitmap use. Because the nodes are added one by one, listenNeu is not
    // called afterwards.
    const int kopien = markierte_duplizieren(AktBild->bildobjekte, optionen.CopyMoveX, optionen.CopyMoveY,
                                             [this, p](tGrafikobjekt &kopie) {
                                                 m_editor.objListe->knotenAnhaengen(kopie);
                                                 if (p)
                                                     BitmapNutzer::belegen(kopie, *p);
                                             });
    if (kopien > 0)
        veraendert();
    zeichnen();
    knoepfe();
}

void BildBefehle::ToolButDeleteClick()
{
    if (!AktBild)
        return;
    // The question comes before the snapshot, so any answer but yes leaves picture and undo
    // history untouched.
    if (show_msginfo(MsgAbfrage, KnoepfeJaNein,
                     tSprachObjekt::getsprachtext(SprachTexte::Programm::CQueryObjectDelete)) != j_bk)
        return;
    AktBild->UnDoPush();
    if (m_editor.markierteEntfernen(true) > 0)
        veraendert();
    zeichnen();
    emit m_editor.bildvarlisteGeaendert();
    knoepfe();
}

void BildBefehle::ToolButUndoClick()
{
    if (!AktBild)
        return;
    if (AktBild->GetUndoCount() > 0) {
        // A non-empty result means the step could not be undone. The entries are appended to the
        // message with '#', so "A" and "B" give the text followed by "#A#B", and the method ends
        // before the project is marked changed.
        const QStringList verloren = AktBild->UnDoPop();
        if (!verloren.isEmpty()) {
            show_msginfo(MsgFehler, KnoepfeWeiter,
                         tSprachObjekt::getsprachtext(SprachTexte::Programm::EUndoNichtMoeglich) + QLatin1Char('#')
                             + verloren.join(QLatin1Char('#')));
            return;
        }
        // Taking a step back is a change to the project as well. With an empty history this is
        // skipped and only the display is refreshed below.
        veraendert();
    }
    knoepfe();
    AktBild->changed = true;
    listenNeu();
    m_editor.blattPaint();
}

void BildBefehle::ToolButoptionenClick()
{
    // The dialog edits the shared optionen directly. drehen and ToolButcopyClick read them at each
    // call, so new values apply from the next command on.
    bearbeitungsoptionen_bearbeiten(&m_editor, optionen);
    m_editor.zustand.work_mode = BildEditorZustand::Auswahl;
}

// --- enabled state ---------------------------------------------------------

void BildBefehle::UpdateButtons()
{
    // Counted once, so that the rules below work from the same state.
    const MarkierteAnzahl m = markiert();
    for (QAction *a : {ToolButinback, ToolButinfront, ToolButoneback, ToolButonefront, IndenHintergrund2,
                       IndenVordergurund2, umeinesindenHintergrund2, UmEinesindenFordergrund2, ButNormalMode,
                       ButPunktMode, ButDrehMode, NormalMode, PunkteMode, DrehMode, ToolButcopy, Duplizieren2,
                       ToolButDelete, Lschen3, ButMirrorHoriz, ButMirrorVert, ButDrehLeft90, ButDrehRight90,
                       ToolButCenter, ToolButVisible, Schaltverhalten1, ToolButton5})
        a->setEnabled(m.anzahl >= 1);
    // A group needs at least two marked objects; breaking one up depends on m.gruppe instead of
    // the count.
    ToolButmakegruppe->setEnabled(m.anzahl >= 2);
    Gruppeerstellen2->setEnabled(m.anzahl >= 2);
    ToolButbreakegruppe->setEnabled(m.gruppe);
    Gruppeauflsen2->setEnabled(m.gruppe);
    // Undo depends on the picture's history alone and stays available with nothing marked.
    ToolButUndo->setEnabled(AktBild && AktBild->GetUndoCount() > 0);
    Objekteigenschaften1->setEnabled(ToolButton5->isVisible());
    // The pointer may be null, in which case the clipboard commands are skipped.
    if (BildZwischenablage *z = m_editor.zwischenablage) {
        z->ToolButCut->setEnabled(m.anzahl >= 1);
        z->ToolButKopie->setEnabled(m.anzahl >= 1);
        // Pasting depends on what the clipboard holds, not on the marking. It is asked once, so
        // the button and the menu entry cannot disagree.
        const bool einfuegen = BildZwischenablage::einfuegenMoeglich();
        z->ToolButPaste->setEnabled(einfuegen);
        z->Einfgen2->setEnabled(einfuegen);
    }
}
