/*
 * Turns tool buttons and clicks on the drawing surface into new picture objects, driven by a table
 * with one row per work_mode. Choosing a tool builds an object from its row's factory, presets it,
 * runs its dialog and parks it in m_wartend. Surface clicks then go through blattClick to the
 * routine for the row's placement kind, which sets the geometry and ends in vollenden. There the
 * object moves into the picture and the selection tool returns. Progress between clicks lives in
 * the editor's shared zustand, so work_mode, work_step, polygonpunkte and m_wartend have to be
 * changed together.
 */
#include "BildWerkzeuge.h"

#include "BildEditor.h"
#include "ObjListe.h"
#include "Symbole.h"

#include "tBild.h"           // editor/objects
#include "tObjektKreis.h"    // editor/objects
#include "tObjektLinie.h"    // editor/objects
#include "tObjektPolygon.h"  // editor/objects
#include "tObjektRechteck.h" // editor/objects
#include "tObjektBargraf.h"  // editor/objects
#include "tObjektPlotgraf.h" // editor/objects
#include "tObjektDatum.h"    // editor/objects
#include "tObjektEinAusgabe.h" // editor/objects
#include "tObjektText.h"     // editor/objects
#include "tObjektZeit.h"     // editor/objects
#include "tObjektBitmap.h"      // editor/objects
#include "tObjektGrafikListe.h" // editor/objects
#include "tObjektTextliste.h"   // editor/objects
#include "BitmapNutzer.h"       // editor/objects
#include "tObjektBenutzer.h"    // editor/objects

#include "tObjektTouchfeld.h" // editor/objects

#include "TDialogObjektBargraf.h" // editor/objects/dialogs
#include "TDialogObjektPlotgraf.h" // editor/objects/dialogs
#include "TDialogObjektEinAusgabe.h" // editor/objects/dialogs
#include "TDialogObjektText.h"    // editor/objects/dialogs
#include "tDialogObjektDatum.h" // editor/objects/dialogs
#include "tDialogObjektZeit.h"  // editor/objects/dialogs
#include "TDialogObjektBitmap.h"      // editor/objects/dialogs
#include "TDialogObjektGrafikListe.h" // editor/objects/dialogs
#include "tDialogObjektTextListe.h"   // editor/objects/dialogs
#include "tDialogObjektBenutzer.h"    // editor/objects/dialogs
#include "TDialogObjektTouchfeld.h"   // editor/objects/dialogs

#include "SprachText.h"   // editor/model
#include "tGrafikliste.h" // editor/model
#include "tOberflaeche.h" // editor/model
#include "tProjekt.h"     // editor/model

#include <QButtonGroup>
#include <QToolBar>
#include <QToolButton>

namespace {

using W = BildWerkzeuge::Werkzeug;
using P = BildWerkzeuge::Platzierung;

// Gives each object class a factory with the same signature, so a table row can hold it as a plain
// function and the remaining code deals with tGrafikobjekt alone.
template <class T>
std::unique_ptr<tGrafikobjekt> neu()
{
    return std::make_unique<T>();
}

// The cast is unchecked, here and in the other setters: a table row must pair a setter with a
// factory whose class fits it. The end points keep the order of the clicks.
void linieSetzen(tGrafikobjekt &o, QPoint a, QPoint b)
{
    static_cast<tObjektLinie &>(o).punkt = {tpunkt{double(a.x()), double(a.y())}, tpunkt{double(b.x()), double(b.y())}};
}

// The corners are passed on in click order, so b may lie to the left of or above a.
void rechteckSetzen(tGrafikobjekt &o, QPoint a, QPoint b)
{
    static_cast<tObjektRechteck &>(o).platzieren(a.x(), a.y(), b.x(), b.y());
}

// Serves the rows for bar graph, plot, bitmap, graphic list and user panel, whose classes must all
// derive from tZweiEckObjekt.
void zweiEckSetzen(tGrafikobjekt &o, QPoint a, QPoint b)
{
    static_cast<tZweiEckObjekt &>(o).platzieren(a.x(), a.y(), b.x(), b.y());
}

void kreisSetzen(tGrafikobjekt &o, QPoint a, QPoint b)
{
    static_cast<tObjektKreis &>(o).platzieren(a.x(), a.y(), b.x(), b.y());
}

// Returns true when the click completes the polygon, which tells bisGeschlossen to finish. Step 0
// resets the point count, so the figure starts empty whatever the object held before.
bool polygonPunkt(tGrafikobjekt &o, int schritt, QPoint klick)
{
    auto &p = static_cast<tObjektPolygon &>(o);
    if (schritt == 0)
        p.anzpunkte = 0;
    return p.platzieren(klick.x(), klick.y());
}

// The anchored texts: the click is the top-left corner.
void ankerSetzen(tGrafikobjekt &o, QPoint klick)
{
    static_cast<tAnkerText &>(o).punkt = {double(klick.x()), double(klick.y())};
}

// For classes whose werkzeugvorgaben takes no argument; those that need a variant or a direction
// have their own wrappers below.
template <class T>
void vorgaben(tGrafikobjekt &o)
{
    static_cast<T &>(o).werkzeugvorgaben();
}

// The text-list tools: input or output.
template <bool Ausgabe>
void textlistenvorgaben(tGrafikobjekt &o)
{
    static_cast<tObjektTextliste &>(o).werkzeugvorgaben(Ausgabe);
}

// A bitmap at its own size: the click is its top-left corner.
bool bitmapEinKlick(const tGrafikobjekt &o)
{
    return static_cast<const tObjektBitmap &>(o).scaleable;
}

// Shifts both corners by the click, which keeps the size they already span: (0,0) and (64,32)
// clicked at (100,50) become (100,50) and (164,82).
void bitmapSetzen(tGrafikobjekt &o, QPoint klick)
{
    auto &b = static_cast<tObjektBitmap &>(o);
    for (tpunkt &p : b.punkt)
        p = {p.x + klick.x(), p.y + klick.y()};
}

// A placed bitmap registers its use at its size.
void bitmapBelegen(tGrafikobjekt &o)
{
    if (tProjekt *p = Oberflaeche ? Oberflaeche->OpenProjekt.get() : nullptr)
        BitmapNutzer::belegen(o, *p);
}

// A graphic-list object of fixed size: the click is its top-left corner,
// the size its list's (100 x 50 without one).
bool grafiklisteEinKlick(const tGrafikobjekt &o)
{
    return static_cast<const tObjektGrafikListe &>(o).fixedsize;
}

// The second corner is computed from the first and the list, not from the old second point. With
// the first point at (0,0), a click at (30,40) and a 64 x 48 list give (30,40) and (94,88);
// without a list the second corner is (130,90).
void grafiklisteSetzen(tGrafikobjekt &o, QPoint klick)
{
    auto &g = static_cast<tObjektGrafikListe &>(o);
    const tGrafikliste *l = g.liste();
    const tpunkt erster{g.punkt[0].x + klick.x(), g.punkt[0].y + klick.y()};
    g.punkt = {erster, tpunkt{erster.x + (l ? l->breite : 100), erster.y + (l ? l->hoehe : 50)}};
}

// A touch area keeps the size its dialog gave; the click is its top-left corner.
void touchfeldSetzen(tGrafikobjekt &o, QPoint klick)
{
    o.left = klick.x();
    o.top = klick.y();
    o.NeuBerechnen();
}

// The five field tools: a field of their variant.
template <tObjektEinAusgabe::Variante V>
void feldvorgaben(tGrafikobjekt &o)
{
    static_cast<tObjektEinAusgabe &>(o).werkzeugvorgaben(V);
}

// The user panel: the tool's colours and fonts.
void benutzervorgaben(tGrafikobjekt &o)
{
    static_cast<tObjektBenutzer &>(o).werkzeugWerte();
}

// Index = work_mode. Kinds not built yet have no factory; they fill in
// their row (factory, defaults, dialog, setter) when they come.
const std::array<W, BildWerkzeuge::Anzahl> Tabelle = {{
    {.work_mode = 0, .knopf = "but_pfeil", .hinweis = &SprachTexte::Buttons::HObjektPfeil,
     .platzierung = P::EinKlick},
    {.work_mode = 1, .knopf = "but_line", .hinweis = &SprachTexte::Buttons::HObjektLine,
     .platzierung = P::ZweiKlicks, .erzeugen = neu<tObjektLinie>, .rechteckSetzen = linieSetzen},
    {.work_mode = 2, .knopf = "but_rect", .hinweis = &SprachTexte::Buttons::HObjektRect,
     .platzierung = P::ZweiKlicks, .erzeugen = neu<tObjektRechteck>, .rechteckSetzen = rechteckSetzen},
    {.work_mode = 3, .knopf = "but_circ", .hinweis = &SprachTexte::Buttons::HObjektCirc,
     .platzierung = P::ZweiKlicks, .erzeugen = neu<tObjektKreis>, .rechteckSetzen = kreisSetzen},
    {.work_mode = 4, .knopf = "but_poly", .hinweis = &SprachTexte::Buttons::HObjektPoly,
     .platzierung = P::BisGeschlossen, .erzeugen = neu<tObjektPolygon>, .punktSetzen = polygonPunkt},
    {.work_mode = 5, .knopf = "but_text", .hinweis = &SprachTexte::Buttons::HObjektText,
     .platzierung = P::EinKlick, .erzeugen = neu<tObjektText>, .vorgaben = vorgaben<tObjektText>,
     .dialog = text_bearbeiten, .ankerSetzen = ankerSetzen},
    {.work_mode = 6, .knopf = "but_bargraf", .hinweis = &SprachTexte::Buttons::HObjektBargraf,
     .platzierung = P::ZweiKlicks, .erzeugen = neu<tObjektBargraf>, .vorgaben = vorgaben<tObjektBargraf>,
     .dialog = bargraf_bearbeiten, .rechteckSetzen = zweiEckSetzen},
    {.work_mode = 7, .knopf = "but_plotgraf", .hinweis = &SprachTexte::Buttons::HObjektPlotgraf,
     .platzierung = P::ZweiKlicks, .erzeugen = neu<tObjektPlotgraf>, .vorgaben = vorgaben<tObjektPlotgraf>,
     .dialog = plotgraf_bearbeiten, .rechteckSetzen = zweiEckSetzen},
    {.work_mode = 8, .knopf = "but_editlist", .hinweis = &SprachTexte::Buttons::HObjektTEingabe,
     .platzierung = P::EinKlick, .erzeugen = neu<tObjektTextliste>, .vorgaben = textlistenvorgaben<false>,
     .dialog = textliste_bearbeiten, .ankerSetzen = ankerSetzen},
    {.work_mode = 9, .knopf = "but_textlist", .hinweis = &SprachTexte::Buttons::HObjektTAusgabe,
     .platzierung = P::EinKlick, .erzeugen = neu<tObjektTextliste>, .vorgaben = textlistenvorgaben<true>,
     .dialog = textliste_bearbeiten, .ankerSetzen = ankerSetzen},
    {.work_mode = 10, .knopf = "but_ausgabe", .hinweis = &SprachTexte::Buttons::HObjektAusgabe,
     .platzierung = P::EinKlick, .erzeugen = neu<tObjektEinAusgabe>,
     .vorgaben = feldvorgaben<tObjektEinAusgabe::Variante::Ausgabe>, .dialog = einausgabe_bearbeiten,
     .ankerSetzen = ankerSetzen},
    {.work_mode = 11, .knopf = "but_eingabe", .hinweis = &SprachTexte::Buttons::HObjektEingabe,
     .platzierung = P::EinKlick, .erzeugen = neu<tObjektEinAusgabe>,
     .vorgaben = feldvorgaben<tObjektEinAusgabe::Variante::Eingabe>, .dialog = einausgabe_bearbeiten,
     .ankerSetzen = ankerSetzen},
    {.work_mode = 12, .knopf = "but_scalausgabe", .hinweis = &SprachTexte::Buttons::HObjektSAusgabe,
     .platzierung = P::EinKlick, .erzeugen = neu<tObjektEinAusgabe>,
     .vorgaben = feldvorgaben<tObjektEinAusgabe::Variante::SkalAusgabe>, .dialog = einausgabe_bearbeiten,
     .ankerSetzen = ankerSetzen},
    {.work_mode = 13, .knopf = "but_scaleingabe", .hinweis = &SprachTexte::Buttons::HObjektSEingabe,
     .platzierung = P::EinKlick, .erzeugen = neu<tObjektEinAusgabe>,
     .vorgaben = feldvorgaben<tObjektEinAusgabe::Variante::SkalEingabe>, .dialog = einausgabe_bearbeiten,
     .ankerSetzen = ankerSetzen},
    {.work_mode = 14, .knopf = "but_barcodeein", .hinweis = &SprachTexte::Buttons::HObjektBarcode,
     .platzierung = P::EinKlick, .erzeugen = neu<tObjektEinAusgabe>,
     .vorgaben = feldvorgaben<tObjektEinAusgabe::Variante::Barcode>, .dialog = einausgabe_bearbeiten,
     .ankerSetzen = ankerSetzen},
    {.work_mode = 15, .knopf = "but_clockaus", .hinweis = &SprachTexte::Buttons::HObjektTime,
     .platzierung = P::EinKlick, .erzeugen = neu<tObjektZeit>, .vorgaben = vorgaben<tObjektZeit>,
     .dialog = [](tGrafikobjekt &o, QWidget *e) { return zeit_bearbeiten(o, e, true); }, .ankerSetzen = ankerSetzen},
    {.work_mode = 16, .knopf = "but_dateaus", .hinweis = &SprachTexte::Buttons::HObjektDate,
     .platzierung = P::EinKlick, .erzeugen = neu<tObjektDatum>, .vorgaben = vorgaben<tObjektDatum>,
     .dialog = datum_bearbeiten, .ankerSetzen = ankerSetzen},
    {.work_mode = 17, .knopf = "but_bitmap", .hinweis = &SprachTexte::Buttons::HObjektBitmap,
     .platzierung = P::EinOderZweiKlicks, .erzeugen = neu<tObjektBitmap>, .dialog = bitmap_bearbeiten,
     .rechteckSetzen = zweiEckSetzen, .ankerSetzen = bitmapSetzen, .einKlick = bitmapEinKlick,
     .abschliessen = bitmapBelegen},
    {.work_mode = 18, .knopf = "AdvToolBarButton3", .hinweis = &SprachTexte::Buttons::HObjektSBitmap,
     .platzierung = P::EinOderZweiKlicks, .erzeugen = neu<tObjektGrafikListe>, .dialog = grafikliste_bearbeiten,
     .rechteckSetzen = zweiEckSetzen, .ankerSetzen = grafiklisteSetzen, .einKlick = grafiklisteEinKlick},
    {.work_mode = 19, .knopf = "AdvToolBarButton6", .hinweis = &SprachTexte::Buttons::HObjektBenutzer,
     .platzierung = P::ZweiKlicks, .erzeugen = neu<tObjektBenutzer>, .vorgaben = benutzervorgaben,
     .dialog = benutzer_bearbeiten, .rechteckSetzen = zweiEckSetzen},
    {.work_mode = 20, .knopf = "AdvToolBarButton7", .hinweis = &SprachTexte::Buttons::HObjektTouch,
     .platzierung = P::EinKlick, .erzeugen = neu<tObjektTouchfeld>, .dialog = touchfeld_bearbeiten,
     .ankerSetzen = touchfeldSetzen},
}};

} // namespace

// The built-in rows are constant. The constructor copies them into m_tabelle, so rows replaced
// through eintragen affect that one instance.
const std::array<BildWerkzeuge::Werkzeug, BildWerkzeuge::Anzahl> &BildWerkzeuge::standardTabelle()
{
    return Tabelle;
}

BildWerkzeuge::BildWerkzeuge(BildEditor &editor)
    : QObject(&editor)
    , m_editor(editor)
    , m_tabelle(Tabelle)
{
    setObjectName(QStringLiteral("BildWerkzeuge"));
    TB_objekte = new QToolBar(&editor);
    TB_objekte->setObjectName(QStringLiteral("TB_objekte"));
    m_gruppe = new QButtonGroup(this);
    m_gruppe->setExclusive(true);
    // Rows and buttons are both indexed by work_mode, so a row's position in the table must equal
    // its work_mode.
    for (const Werkzeug &w : m_tabelle)
        m_knoepfe[w.work_mode] = knopfAnlegen(w);
    // Must list the button members in work_mode order and have exactly Anzahl entries: index 18,
    // for instance, is AdvToolBarButton3. A missing entry would be a null pointer that the loop
    // below writes through.
    QToolButton **namen[Anzahl] = {&but_pfeil,    &but_line,          &but_rect,          &but_circ,
                                   &but_poly,     &but_text,          &but_bargraf,       &but_plotgraf,
                                   &but_editlist, &but_textlist,      &but_ausgabe,       &but_eingabe,
                                   &but_scalausgabe, &but_scaleingabe, &but_barcodeein,   &but_clockaus,
                                   &but_dateaus,  &but_bitmap,        &AdvToolBarButton3, &AdvToolBarButton6,
                                   &AdvToolBarButton7};
    for (int i = 0; i < Anzahl; ++i)
        *namen[i] = m_knoepfe[i];
    // setChecked does not emit clicked, so this shows the selection tool without running
    // but_pfeilClick during construction.
    but_pfeil->setChecked(true);
    connect(&editor, &BildEditor::blattClick, this, &BildWerkzeuge::blattClick);
}

BildWerkzeuge::~BildWerkzeuge() = default;

QToolButton *BildWerkzeuge::knopfAnlegen(const Werkzeug &w)
{
    auto *k = new QToolButton(TB_objekte);
    k->setObjectName(QString::fromLatin1(w.knopf));
    k->setToolTip(w.hinweis->standardText());
    Symbole::ausstatten(k);
    k->setCheckable(true);
    // A tool without a factory stays disabled until eintragen supplies one; the selection tool
    // builds nothing and is enabled regardless.
    k->setEnabled(w.work_mode == BildEditorZustand::Auswahl || w.erzeugen);
    TB_objekte->addWidget(k);
    m_gruppe->addButton(k, w.work_mode);
    const int work_mode = w.work_mode;
    // Captures the number and not the row, so the row is looked up at click time and one replaced
    // by eintragen takes effect.
    connect(k, &QToolButton::clicked, this, [this, work_mode] {
        if (work_mode == BildEditorZustand::Auswahl)
            but_pfeilClick();
        else
            werkzeugWaehlen(work_mode);
    });
    return k;
}

// Returns nullptr outside the table. The cancelled state 200 falls there too, which is why
// blattClick ignores clicks while it lasts.
const BildWerkzeuge::Werkzeug *BildWerkzeuge::werkzeug(int work_mode) const
{
    return work_mode >= 0 && work_mode < Anzahl ? &m_tabelle[work_mode] : nullptr;
}

QToolButton *BildWerkzeuge::knopf(int work_mode) const
{
    return work_mode >= 0 && work_mode < Anzahl ? m_knoepfe[work_mode] : nullptr;
}

// Replaces the row of a creation tool, 1 to 20; other numbers, the selection tool's included, are
// ignored. The existing button keeps its name and tooltip, and just its enabled state follows the
// new factory.
void BildWerkzeuge::eintragen(const Werkzeug &w)
{
    if (w.work_mode <= BildEditorZustand::Auswahl || w.work_mode >= Anzahl)
        return;
    Werkzeug &zeile = m_tabelle[w.work_mode];
    zeile = w;
    m_knoepfe[w.work_mode]->setEnabled(zeile.erzeugen != nullptr);
}

// The button of the tool in use shows down; the cancelled state keeps the
// last one.
void BildWerkzeuge::knopfZeigen()
{
    if (QToolButton *k = knopf(m_editor.zustand.work_mode))
        k->setChecked(true);
}

// The row must have a factory; werkzeugWaehlen checks that first. The surface's current pen and
// fill go in before the row's own defaults, so those defaults can override them. Without a surface
// the object keeps the values it was constructed with.
std::unique_ptr<tGrafikobjekt> BildWerkzeuge::neuesObjekt(const Werkzeug &w) const
{
    std::unique_ptr<tGrafikobjekt> o = w.erzeugen();
    if (Oberflaeche) {
        o->StiftFarbe = Oberflaeche->StiftFarbe;
        o->StiftMuster = static_cast<uint16_t>(Oberflaeche->StiftMuster);
        o->Stiftbreite = static_cast<uint16_t>(Oberflaeche->StiftBreite);
        o->FuellFarbe = Oberflaeche->Fuellfarbe;
        o->FuellMuster = static_cast<uint16_t>(Oberflaeche->FuellMuster);
    }
    if (w.vorgaben)
        w.vorgaben(*o);
    return o;
}

void BildWerkzeuge::werkzeugWaehlen(int work_mode)
{
    const Werkzeug *w = werkzeug(work_mode);
    if (!w || work_mode == BildEditorZustand::Auswahl || !w->erzeugen) {
        // The click has already checked the new button in the exclusive group, so a refused choice
        // must put back the button of the tool still in use.
        knopfZeigen();
        return;
    }
    std::unique_ptr<tGrafikobjekt> o = neuesObjekt(*w);
    // The dialog runs before any state changes. A cancel therefore discards just the new object,
    // while the previous tool keeps its pending object and the clicks already made.
    if (w->dialog && !w->dialog(*o, m_editor.window())) {
        knopfZeigen();
        return;
    }
    // From here on the choice is final: a pending object of the previous tool is destroyed, and
    // its clicks are forgotten with the reset below.
    m_wartend = std::move(o);
    auto &z = m_editor.zustand;
    z.work_mode = static_cast<int16_t>(work_mode);
    z.work_step = 0;
    z.polygonpunkte.clear();
    m_editor.blatt->setCursor(BildEditor::cursorSlot(BildEditor::werkzeugCursor(work_mode)));
    knopfZeigen();
    // A rubber figure of the tool left goes.
    if (AktBild) {
        AktBild->changed = true;
        m_editor.blattPaint();
    }
}

void BildWerkzeuge::but_pfeilClick()
{
    m_wartend.reset();
    m_editor.blatt->setCursor(BildEditor::cursorSlot(3));
    m_editor.ToolButzoomin->setDown(false);
    m_editor.ToolButzoomout->setDown(false);
    auto &z = m_editor.zustand;
    // Read before work_step is reset, since it tells whether a half-placed figure may still be on
    // the surface and needs a repaint.
    const bool figur = z.work_step > 0;
    z.work_mode = BildEditorZustand::Auswahl;
    z.work_step = 0;
    z.polygonpunkte.clear();
    knopfZeigen();
    if (figur && AktBild) {
        AktBild->changed = true;
        m_editor.blattPaint();
    }
}

void BildWerkzeuge::blattClick()
{
    const int16_t work_mode = m_editor.zustand.work_mode;
    const Werkzeug *w = werkzeug(work_mode);
    // Clicks count only with an open picture, a creation tool and a pending object. vollenden
    // moves that object away, so the next one needs a new tool choice.
    if (!AktBild || !w || work_mode == BildEditorZustand::Auswahl || !m_wartend)
        return;
    // Takes the snapped position from the last mouse move, not a position of the click itself.
    const QPoint klick(m_editor.zustand.maus_x, m_editor.zustand.maus_y);
    switch (w->platzierung) {
    case Platzierung::ZweiKlicks:
        zweiKlicks(*w, klick);
        break;
    case Platzierung::BisGeschlossen:
        bisGeschlossen(*w, klick);
        break;
    case Platzierung::EinKlick:
        einKlick(*w, klick);
        break;
    case Platzierung::EinOderZweiKlicks:
        // The choice between one click and two is made at step 0, where einKlick is asked about
        // the object as its dialog left it. At step 1 the first corner is already set, so the
        // click must go on to zweiKlicks.
        if (m_editor.zustand.work_step == 0 && w->einKlick && w->einKlick(*m_wartend))
            einKlick(*w, klick);
        else
            zweiKlicks(*w, klick);
        break;
    }
}

// Stores the click twice: wx1 and wy1 stay as the first point, while start_x and start_y move on
// with each further polygon click.
void BildWerkzeuge::erstenPunktMerken(QPoint klick)
{
    auto &z = m_editor.zustand;
    z.wx1 = z.start_x = static_cast<int16_t>(klick.x());
    z.wy1 = z.start_y = static_cast<int16_t>(klick.y());
}

// The first click just stores a corner and moves to step 1. The second hands both to the setter:
// clicks at (10,20) and (50,60) arrive there as a = (10,20) and b = (50,60), and step 0 is
// restored.
void BildWerkzeuge::zweiKlicks(const Werkzeug &w, QPoint klick)
{
    auto &z = m_editor.zustand;
    if (z.work_step == 0) {
        erstenPunktMerken(klick);
        z.work_step = 1;
        return;
    }
    // Comes before the picture is altered, and on the second click, so a figure abandoned after
    // one click leaves no undo entry.
    undoSichern();
    z.wx2 = static_cast<int16_t>(klick.x());
    z.wy2 = static_cast<int16_t>(klick.y());
    z.work_step = 0;
    if (w.rechteckSetzen)
        w.rechteckSetzen(*m_wartend, {z.wx1, z.wy1}, {z.wx2, z.wy2});
    vollenden(w);
}

void BildWerkzeuge::bisGeschlossen(const Werkzeug &w, QPoint klick)
{
    auto &z = m_editor.zustand;
    // Each click goes straight into the pending object, so a row with this placement must have a
    // punktSetzen; it is not tested for null. The click that completes the polygon is not added to
    // polygonpunkte.
    if (w.punktSetzen(*m_wartend, z.work_step, klick)) {
        undoSichern();
        z.work_step = 0;
        vollenden(w);
        return;
    }
    if (z.work_step == 0) {
        erstenPunktMerken(klick);
        z.polygonpunkte.clear();
    } else {
        // The start point follows the latest click, while wx1 and wy1 keep the polygon's first
        // one.
        z.wx2 = z.start_x = static_cast<int16_t>(klick.x());
        z.wy2 = z.start_y = static_cast<int16_t>(klick.y());
    }
    z.polygonpunkte.push_back(klick);
    // Keeps work_step equal to the number of points in polygonpunkte: after three open clicks both
    // are 3. Counting up also stops polygonPunkt from emptying the figure again.
    ++z.work_step;
}

// Places the object with a single click, so work_step stays 0 throughout; a click that arrives
// with another tool's step still counted is ignored.
void BildWerkzeuge::einKlick(const Werkzeug &w, QPoint klick)
{
    auto &z = m_editor.zustand;
    if (z.work_step != 0)
        return;
    undoSichern();
    z.wx1 = static_cast<int16_t>(klick.x());
    z.wy1 = static_cast<int16_t>(klick.y());
    if (w.ankerSetzen)
        w.ankerSetzen(*m_wartend, klick);
    vollenden(w);
}

// Needs an open picture, which blattClick has checked, and must run before vollenden adds the
// object to it.
void BildWerkzeuge::undoSichern()
{
    AktBild->UnDoPush();
    emit m_editor.UpdateButtons();
}

// Puts the pending object on top of the picture and returns to the
// selection tool.
void BildWerkzeuge::vollenden(const Werkzeug &w)
{
    m_wartend->NeuBerechnen();
    // Ownership passes to the picture and m_wartend becomes null, so the object is reached through
    // the list from here on. The end of the list is the top of the picture.
    AktBild->bildobjekte.push_back(std::move(m_wartend));
    tGrafikobjekt &objekt = *AktBild->bildobjekte.back();
    // Runs after the insertion, when the geometry is final; for a bitmap this is where its use is
    // registered.
    if (w.abschliessen)
        w.abschliessen(objekt);
    // The state returns to selection before the tree, the signals and the repaint below, so
    // whatever they trigger finds no half-finished tool.
    auto &z = m_editor.zustand;
    z.work_mode = BildEditorZustand::Auswahl;
    z.work_step = 0;
    z.polygonpunkte.clear();
    m_editor.blatt->setCursor(BildEditor::cursorSlot(3));
    knopfZeigen();
    m_editor.objListe->knotenAnhaengen(objekt);
    if (tProjekt *p = Oberflaeche ? Oberflaeche->OpenProjekt.get() : nullptr)
        p->veraendert = true;
    AktBild->changed = true;
    emit m_editor.bildvarlisteGeaendert();
    emit m_editor.UpdateButtons();
    m_editor.blattPaint();
}
