/*
 * Exercises the drawing tools of the picture editor by choosing a tool and clicking on the sheet.
 * A chosen tool holds a pending object outside the picture until its last click, which adds the
 * object on top, records one undo step and returns to the selection tool. The tests cover finished
 * placements, abandoned ones, a tool whose dialog is cancelled, and the rubber figure drawn while
 * the mouse moves. Parameter tables supply the clicks and expected points, and a test-made tool
 * row stands in where the answer of a dialog must be controlled.
 */
#include "BildEditorUmgebung.h"
#include "BildWerkzeuge.h"
#include "BeimDialog.h"
#include "tSatzDialog.h" // editor/model/dialogs
#include "ObjListe.h"

#include "tObjektKreis.h"   // editor/objects
#include "tObjektLinie.h"   // editor/objects
#include "tObjektPolygon.h" // editor/objects

#include "SprachText.h" // editor/model

#include <QToolBar>
#include <QToolButton>

#include <span>

namespace {

// The points of a placed object of the kinds the tools build.
std::vector<tpunkt> punkteVon(tGrafikobjekt &o)
{
    auto alsVektor = [](std::span<const tpunkt> p) { return std::vector<tpunkt>(p.begin(), p.end()); };
    if (auto *l = dynamic_cast<tObjektLinie *>(&o))
        return alsVektor(l->punkt);
    // Compares just the first four entries, which are the corners.
    if (auto *r = dynamic_cast<tObjektRechteck *>(&o))
        return alsVektor(std::span(r->punkt).first(4));
    if (auto *k = dynamic_cast<tObjektKreis *>(&o))
        return alsVektor(k->punkt);
    // The array may hold more entries than are in use, so it is cut to the polygon's point count.
    if (auto *p = dynamic_cast<tObjektPolygon *>(&o))
        return alsVektor(std::span(p->punkt).first(p->anzpunkte));
    return {};
}

class BildWerkzeugeTest : public BildEditorUmgebung {
public:
    void SetUp() override
    {
        BildEditorUmgebung::SetUp();
        werkzeugstil();
    }
    BildWerkzeuge &werkzeuge() { return *editor->werkzeuge; }
    // A tool with its own dialog takes the dialog's values as they open.
    void waehlen(int work_mode)
    {
        // Registers an OK answer just when the row still carries the dialog of the standard table.
        // A dialog plugged in by a test opens no tSatzDialog and so gets no answer. The comparison
        // works because the dialog entry is a plain function pointer; the work mode doubles as the
        // index into the table.
        const auto *w = werkzeuge().werkzeug(work_mode);
        if (w && w->dialog && w->dialog == BildWerkzeuge::standardTabelle()[size_t(work_mode)].dialog)
            beimDialog<tSatzDialog>([](tSatzDialog &d) { d.okKnopf()->click(); });
        werkzeuge().knopf(work_mode)->click();
    }
    void klicks(const std::vector<QPoint> &punkte)
    {
        for (QPoint p : punkte)
            klicken(p);
    }
    // Counts the nodes directly below the root, so members of a group would not be included.
    int knotenzahl() { return editor->objListe->wurzel()->childCount(); }
};

// Gives (10,20), (20,30), (30,40), (40,20) and so on. As x grows with each step, no point equals
// the one before it or the first, and so none of them closes a polygon early.
std::vector<QPoint> zickzack(int anzahl)
{
    std::vector<QPoint> p;
    for (int i = 0; i < anzahl; ++i)
        p.push_back({10 + 10 * i, 20 + (i % 3) * 10});
    return p;
}

std::vector<tpunkt> alsPunkte(const std::vector<QPoint> &p)
{
    std::vector<tpunkt> t;
    for (QPoint q : p)
        t.push_back({double(q.x()), double(q.y())});
    return t;
}

// One row of the table: the tool, its clicks and the points expected in the finished object.
struct PlatzierFall {
    const char *name;
    int work_mode;
    // Needs at least one entry, and the last one must be the click that finishes the object.
    std::vector<QPoint> klicks;
    std::vector<tpunkt> punkte; // empty: checked by the test itself
};

class PlatzierTest : public BildWerkzeugeTest, public ::testing::WithParamInterface<PlatzierFall> {};

TEST_P(PlatzierTest, ClicksPlaceOneObjectOnTopWithOneUndoStep)
{
    const PlatzierFall &fall = GetParam();
    // An object that is already there shows that the new one lands on top. Its left edge of 600
    // identifies it again after the undo.
    rechteck(600, 400, 630, 470);
    // The rectangle did not come from a tool, so the tree is rebuilt to hold its node before nodes
    // are counted.
    editor->objListe->generate_objektliste(bild);
    waehlen(fall.work_mode);
    EXPECT_EQ(editor->zustand.work_mode, fall.work_mode);
    EXPECT_EQ(blatt()->cursor().shape(), Qt::CrossCursor);
    ASSERT_NE(werkzeuge().wartendesObjekt(), nullptr);

    // Up to the last click the picture, its undo list and the changed flag must stay untouched.
    // For the touch area this list is empty, as its one click is also the last.
    std::vector<QPoint> bisAufLetzten(fall.klicks.begin(), fall.klicks.end() - 1);
    klicks(bisAufLetzten);
    EXPECT_EQ(bild->bildobjekte.size(), 1u);
    EXPECT_EQ(bild->GetUndoCount(), 0);
    EXPECT_FALSE(projekt().veraendert);
    klicken(fall.klicks.back());

    ASSERT_EQ(bild->bildobjekte.size(), 2u);
    tGrafikobjekt &neu = *bild->bildobjekte.back();
    if (!fall.punkte.empty()) {
        EXPECT_EQ(punkteVon(neu), fall.punkte);
    }
    EXPECT_EQ(neu.StiftFarbe, 0x123456u);
    EXPECT_EQ(neu.StiftMuster, 2);
    EXPECT_EQ(neu.Stiftbreite, 3);
    EXPECT_EQ(neu.FuellFarbe, 0x654321u);
    EXPECT_EQ(neu.FuellMuster, 0);
    EXPECT_EQ(bild->GetUndoCount(), 1);
    EXPECT_TRUE(projekt().veraendert);
    EXPECT_EQ(editor->zustand.work_mode, BildEditorZustand::Auswahl);
    EXPECT_EQ(editor->zustand.work_step, 0);
    EXPECT_EQ(werkzeuge().wartendesObjekt(), nullptr);
    EXPECT_TRUE(editor->but_pfeil->isChecked());
    ASSERT_EQ(knotenzahl(), 2);
    // Nodes follow the order of the objects, so the new object on top is the second child.
    EXPECT_EQ(ObjListe::objekt(editor->objListe->wurzel()->child(1)), &neu);

    bild->UnDoPop();
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    EXPECT_EQ(bild->bildobjekte[0]->left, 600);
}

// The rectangle runs (x1,y1), (x2,y1), (x2,y2), (x1,y2) without sorting, so clicks at (10,20) and
// (5,40) give (10,20), (5,20), (5,40), (10,40). In the polygon closed by a repeated point, the
// second (10,0) is not stored again; the first point (0,0) takes its place.
INSTANTIATE_TEST_SUITE_P(
    Faelle, PlatzierTest,
    ::testing::Values(
        PlatzierFall{"line", 1, {{10, 20}, {30, 45}}, {{10, 20}, {30, 45}}},
        PlatzierFall{"rectangleCornersInClickOrder", 2, {{10, 20}, {5, 40}}, {{10, 20}, {5, 20}, {5, 40}, {10, 40}}},
        PlatzierFall{"circle", 3, {{100, 100}, {130, 80}}, {}},
        PlatzierFall{"polygonClosedByItsFirstPoint", 4, {{0, 0}, {10, 0}, {10, 10}, {0, 0}},
                     {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        PlatzierFall{"touchAreaByOneClick", 20, {{30, 45}}, {}},
        PlatzierFall{"polygonClosedByARepeatedPoint", 4, {{0, 0}, {10, 0}, {10, 0}}, {{0, 0}, {10, 0}, {0, 0}}},
        PlatzierFall{"polygonClosedAfterFiftyPoints", 4,
                     [] {
                         // Fifty points leave the polygon open, and the next click closes it
                         // wherever it falls. The point (600,300) is therefore not stored.
                         auto k = zickzack(50);
                         k.push_back({600, 300});
                         return k;
                     }(),
                     [] {
                         auto p = alsPunkte(zickzack(50));
                         // The closing point is a copy of the first, which makes 51 points in the
                         // result.
                         p.push_back(p.front());
                         return p;
                     }()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BildWerkzeugeTest, ATouchAreaKeepsItsSizeWithTheClickAsItsTopLeftCorner)
{
    waehlen(20);
    klicken({30, 45});
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    const tGrafikobjekt &neu = *bild->bildobjekte.back();
    // The kind number of the object differs from the number of the tool that made it, 23 against
    // 20.
    EXPECT_EQ(neu.kennung, 23);
    EXPECT_EQ(QRectF(neu.left, neu.top, neu.width, neu.height), QRectF(30, 45, 64, 40));
}

TEST_F(BildWerkzeugeTest, CircleIsCentredOnTheFirstClickWithTheSecondsDistances)
{
    waehlen(3);
    klicks({{100, 100}, {130, 80}});
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    auto &k = static_cast<tObjektKreis &>(*bild->bildobjekte[0]);
    // The centre is (100,100) and the radii are |130-100| = 30 and |80-100| = 20, so the outline
    // starts at (130,100). Point 45 has gone once round and meets the start apart from rounding,
    // hence the tolerance; point 46 is an exact copy of point 0.
    EXPECT_EQ(k.punkt[0], (tpunkt{130, 100}));
    EXPECT_NEAR(k.punkt[45].x, 130, 1e-9);
    EXPECT_NEAR(k.punkt[45].y, 100, 1e-9);
    EXPECT_EQ(k.punkt[46], k.punkt[0]);
    // Radii 30 and 20: the points run from 70 to 130 and from 80 to 120.
    EXPECT_EQ(k.left, 70);
    EXPECT_EQ(k.width, 60);
    EXPECT_EQ(k.top, 80);
    EXPECT_EQ(k.height, 40);
}

// Declared ahead because AbbruchFall takes this class as a parameter while the class itself
// derives from a template over AbbruchFall.
class AbbruchTest;

struct AbbruchFall {
    const char *name;
    // A plain function pointer, so the lambdas in the table must not capture anything; they get
    // the test as their argument.
    void (*abbrechen)(AbbruchTest &);
};

class AbbruchTest : public BildWerkzeugeTest, public ::testing::WithParamInterface<AbbruchFall> {
public:
    // Public, like the helpers of the base class, because the lambdas of the table call it from
    // outside the class.
    void rechtsKlicken(QPoint p) { klicken(p, Qt::NoModifier, Qt::RightButton); }
    void zoomen() { editor->ToolButZoomOutClick(); }
};

TEST_P(AbbruchTest, AnAbandonedToolPlacesNothing)
{
    // The rectangle waits for its second click, the polygon for its third.
    for (int work_mode : {2, 4}) {
        waehlen(work_mode);
        klicks(work_mode == 2 ? std::vector<QPoint>{{10, 20}} : std::vector<QPoint>{{10, 20}, {40, 20}});
        // The step counts the clicks taken so far, which proves that the tool really was in the
        // middle of its work.
        ASSERT_EQ(editor->zustand.work_step, work_mode == 2 ? 1 : 2);
        GetParam().abbrechen(*this);
        // These clicks would finish either figure if it were still pending: (40,60) would be the
        // second corner of the rectangle, and (10,20) repeats the first point of the polygon.
        klicks({{40, 60}, {10, 20}, {10, 20}});
        EXPECT_TRUE(bild->bildobjekte.empty()) << work_mode;
        EXPECT_EQ(bild->GetUndoCount(), 0);
        EXPECT_FALSE(projekt().veraendert);
        EXPECT_EQ(editor->zustand.work_mode, BildEditorZustand::Auswahl);
        EXPECT_EQ(knotenzahl(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, AbbruchTest,
    ::testing::Values(AbbruchFall{"selectionTool",
                                  [](AbbruchTest &t) {
                                      t.waehlen(0);
                                      EXPECT_EQ(t.werkzeuge().wartendesObjekt(), nullptr);
                                  }},
                      AbbruchFall{"rightClick", [](AbbruchTest &t) { t.rechtsKlicken({300, 300}); }},
                      AbbruchFall{"zoom", [](AbbruchTest &t) { t.zoomen(); }}),
    [](const auto &info) { return std::string(info.param.name); });

// The first tool row of a kind not built yet; with every kind built, the
// last row.
int freieZeile()
{
    for (const auto &w : BildWerkzeuge::standardTabelle())
        if (w.work_mode > 0 && !w.erzeugen)
            return w.work_mode;
    return BildWerkzeuge::Anzahl - 1;
}

// A kind plugged into a free row: a rectangle placed by one click at its
// anchor after its dialog, which answers as the test says.
bool dialogAntwort = false;
// The dialog entry is a function pointer whose lambda cannot capture, so the answer and the
// counter live outside it. They outlast a single test and have to be set before use.
int dialogAufrufe = 0;

BildWerkzeuge::Werkzeug eingesteckt()
{
    // A copy of the row, so the standard table stays as it is while the button and work mode are
    // kept.
    BildWerkzeuge::Werkzeug w = BildWerkzeuge::standardTabelle()[size_t(freieZeile())];
    w.platzierung = BildWerkzeuge::Platzierung::EinKlick;
    // The return type is spelled out as a pointer to the base class, so the lambda fits the
    // signature of the entry.
    w.erzeugen = [] { return std::unique_ptr<tGrafikobjekt>(std::make_unique<tObjektRechteck>()); };
    w.vorgaben = [](tGrafikobjekt &o) { o.FuellMuster = 7; };
    w.dialog = [](tGrafikobjekt &o, QWidget *) {
        ++dialogAufrufe;
        // The presets must already be applied when the dialog opens, so that it shows them.
        EXPECT_EQ(o.FuellMuster, 7);
        return dialogAntwort;
    };
    w.ankerSetzen = [](tGrafikobjekt &o, QPoint p) {
        static_cast<tObjektRechteck &>(o).platzieren(p.x(), p.y(), p.x() + 20, p.y() + 10);
    };
    return w;
}

TEST_F(BildWerkzeugeTest, ACancelledDialogLeavesTheWaitingToolAsItWas)
{
    const int frei = freieZeile();
    ASSERT_GT(frei, 0);
    EXPECT_EQ(werkzeuge().knopf(frei)->isEnabled(), BildWerkzeuge::standardTabelle()[size_t(frei)].erzeugen != nullptr);
    werkzeuge().eintragen(eingesteckt());
    ASSERT_TRUE(werkzeuge().knopf(frei)->isEnabled());
    dialogAufrufe = 0;
    dialogAntwort = false;
    // Leaves the line waiting with one click taken. The cancelled dialog must then keep mode 1,
    // step 1 and the very same pending object.
    waehlen(1);
    klicken({10, 20});
    tGrafikobjekt *linie = werkzeuge().wartendesObjekt();
    waehlen(frei);
    EXPECT_EQ(dialogAufrufe, 1);
    EXPECT_EQ(editor->zustand.work_mode, 1);
    EXPECT_EQ(editor->zustand.work_step, 1);
    EXPECT_EQ(werkzeuge().wartendesObjekt(), linie);
    EXPECT_TRUE(werkzeuge().but_line->isChecked());
    // The interrupted line still finishes with its second click, as if the other tool had never
    // been chosen.
    klicken({30, 40});
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    EXPECT_EQ(punkteVon(*bild->bildobjekte[0]), (std::vector<tpunkt>{{10, 20}, {30, 40}}));

    dialogAntwort = true;
    waehlen(frei);
    EXPECT_EQ(editor->zustand.work_mode, frei);
    EXPECT_EQ(blatt()->cursor().shape(), BildEditor::cursorSlot(BildEditor::werkzeugCursor(frei)).shape());
    klicken({50, 60});
    ASSERT_EQ(bild->bildobjekte.size(), 2u);
    // One click at (50,60) sets the anchor, and the plugged-in row adds 20 across and 10 down,
    // giving (70,70) as the opposite corner.
    EXPECT_EQ(punkteVon(*bild->bildobjekte[1]), (std::vector<tpunkt>{{50, 60}, {70, 60}, {70, 70}, {50, 70}}));
    EXPECT_EQ(bild->bildobjekte[1]->FuellMuster, 7);
    EXPECT_EQ(bild->GetUndoCount(), 2);
    EXPECT_EQ(knotenzahl(), 2);
}

TEST_F(BildWerkzeugeTest, ToolBarHoldsEveryToolWithItsHint)
{
    auto *leiste = editor->findChild<QToolBar *>(QStringLiteral("TB_objekte"));
    ASSERT_NE(leiste, nullptr);
    for (const auto &w : BildWerkzeuge::standardTabelle()) {
        auto *k = leiste->findChild<QToolButton *>(QString::fromLatin1(w.knopf));
        ASSERT_NE(k, nullptr) << w.knopf;
        EXPECT_EQ(k, werkzeuge().knopf(w.work_mode));
        EXPECT_EQ(k->toolTip(), w.hinweis->standardText()) << w.knopf;
        // Only the kinds built so far can be chosen.
        const bool gebaut = w.work_mode <= 20;
        EXPECT_EQ(k->isEnabled(), gebaut) << w.knopf;
    }
    EXPECT_EQ(editor->but_pfeil, werkzeuge().but_pfeil);
    EXPECT_EQ(werkzeuge().AdvToolBarButton7->objectName(), QStringLiteral("AdvToolBarButton7"));
}

struct FigurFall {
    const char *name;
    int work_mode;
    std::vector<QPoint> klicks;
    // Where the mouse stands after the clicks; it serves as the free end of the figure.
    QPoint maus;
    std::vector<QPoint> auf;  // on the figure
    std::vector<QPoint> frei; // off it
};

class GummifigurTest : public BildWerkzeugeTest, public ::testing::WithParamInterface<FigurFall> {};

TEST_P(GummifigurTest, ShowsThePendingFigureWhilePlacing)
{
    optionen.RasterTyp = 0;
    // The background must be one known colour, because a differing pixel counts as drawn. Green
    // sits in the middle byte, so the value reads the same in either order of red and blue.
    bild->hgfarbe = 0x00FF00;
    const FigurFall &fall = GetParam();
    waehlen(fall.work_mode);
    klicks(fall.klicks);
    bewegen(fall.maus);
    const QRgb hintergrund = qRgb(0, 255, 0);
    // Somewhere within one pixel of the point the figure shows.
    auto gezeichnet = [&](QPoint p) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (editor->vscreen.pixel(p + QPoint(dx, dy)) != hintergrund)
                    return true;
        return false;
    };
    for (QPoint p : fall.auf)
        EXPECT_TRUE(gezeichnet(p)) << p.x() << "," << p.y();
    for (QPoint p : fall.frei)
        EXPECT_FALSE(gezeichnet(p)) << p.x() << "," << p.y();

    // Dropping the tool must also wipe its figure from the screen, not just forget the object.
    werkzeuge().but_pfeilClick();
    for (QPoint p : fall.auf)
        EXPECT_FALSE(gezeichnet(p)) << "after the selection tool " << p.x() << "," << p.y();
}

// The line from (100,100) to (300,200) passes through its middle (200,150). The circle has radii
// 100 and 50 and so touches (100,200), (200,150) and (300,200), while (110,160) lies inside its
// bounding box but off the curve. For the polygon, (200,200) is on the edge to the mouse;
// (150,200) is halfway back to the first point and stays empty, since the closing edge is not
// drawn yet.
INSTANTIATE_TEST_SUITE_P(
    Faelle, GummifigurTest,
    ::testing::Values(FigurFall{"line", 1, {{100, 100}}, {300, 200}, {{200, 150}}, {{200, 100}}},
                      FigurFall{"rectangle", 2, {{100, 100}}, {300, 200}, {{200, 100}, {100, 150}, {300, 150}}, {{200, 150}}},
                      FigurFall{"circle", 3, {{200, 200}}, {300, 250}, {{100, 200}, {200, 150}, {300, 200}}, {{200, 200}, {110, 160}}},
                      FigurFall{"polygon", 4, {{100, 100}, {200, 100}}, {200, 300}, {{150, 100}, {200, 200}}, {{150, 200}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
