/*
 * Tests how graphic objects react to the mouse: hit testing of closed rings, the TBoebel handles,
 * and moving, resizing and turning a rectangle. A drag runs through HMouseDown, HMouseMove and
 * HMouseUp in that order; the tests then check geometry, handle colours and the undo snapshots in
 * the picture. The Ziehen fixture supplies that picture and publishes it through the global
 * AktBild. ErsteBewegung is shared state too: it is true before a drag's first move and false
 * afterwards.
 */
#include "Mausprotokoll.h"
#include "ObjektTestHilfen.h"
#include "tBild.h"
#include "tObjektRechteck.h"

#include <gtest/gtest.h>

namespace {

constexpr auto Links = Qt::LeftButton;
constexpr TShiftState Ohne = Qt::NoModifier;

// A picture open in the editor with one rectangle placed from (10, 10) to (50, 30).
class Ziehen : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto r = std::make_unique<tObjektRechteck>();
        r->platzieren(10, 10, 50, 30);
        rechteck = r.get();
        bild.bildobjekte.push_back(std::move(r));
        // This global points at a member of the fixture, so TearDown has to clear it before bild
        // is destroyed.
        AktBild = &bild;
    }
    void TearDown() override { AktBild = nullptr; }

    // Press at `von`, move through `wege`, release at the last point.
    void ziehen(tGrafikobjekt &o, QPoint von, std::initializer_list<QPoint> wege)
    {
        o.HMouseDown(Links, Ohne, von.x(), von.y());
        // With no way points the release happens where the press did, which makes a plain click.
        QPoint zuletzt = von;
        for (QPoint p : wege) {
            o.HMouseMove(Ohne, p.x(), p.y());
            zuletzt = p;
        }
        o.HMouseUp(Links, Ohne, zuletzt.x(), zuletzt.y());
    }

    tBild bild;
    // Borrowed pointer: bild owns the object.
    tObjektRechteck *rechteck = nullptr;
};

struct Ring {
    const char *name;
    std::vector<tpunkt> punkte;
    int x, y;
    bool treffer;
};

} // namespace

TEST(RingTreffer, CountsCrossingsAsTheRulesSay)
{
    const std::vector<tpunkt> quadrat{{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}};
    // The rings repeat their first point at the end. The diamond and triangle put vertices on the
    // tested row, where a crossing count easily goes wrong: (25, 20) shares its row with two
    // corners and is inside, while (15, 10) shares the apex row, lies within the bounding box and
    // is outside.
    const std::vector<tpunkt> raute{{20, 10}, {30, 20}, {20, 30}, {10, 20}, {20, 10}};
    const std::vector<tpunkt> dreieck{{20, 10}, {30, 30}, {10, 30}, {20, 10}};
    const Ring rows[] = {
        {"squareInside", quadrat, 15, 15, true},      {"squareLeftEdge", quadrat, 10, 15, true},
        {"squareTopEdge", quadrat, 15, 10, true},     {"squareCorner", quadrat, 20, 20, true},
        {"squareRightOfIt", quadrat, 25, 15, false},  {"diamondThroughVertices", raute, 25, 20, true},
        {"diamondVertexRow", raute, 15, 20, true},     {"diamondCornerOutside", raute, 12, 12, false},
        {"diamondRightVertex", raute, 30, 20, true},   {"triangleBesideApex", dreieck, 15, 10, false},
        {"triangleApex", dreieck, 20, 10, true},       {"triangleInside", dreieck, 20, 20, true},
        {"triangleOutsideLeg", dreieck, 12, 15, false}};
    for (const Ring &row : rows) {
        double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
        for (const tpunkt &p : row.punkte) {
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            r = std::max(r, p.x);
            b = std::max(b, p.y);
        }
        EXPECT_EQ(ring_getroffen(row.punkte, row.x, row.y, l, t, r - l, b - t), row.treffer) << row.name;
    }
}

TEST(TBoebel, BoxSizeHitRangeAndCursorFollowTheShape)
{
    TBoebel kreis;
    // SetPos takes the centre: a handle 7 wide starts at 10 - 3 = 7. The hit range includes the
    // far edge, 7 + 7 = 14.
    kreis.SetPos(10, 10);
    EXPECT_EQ(kreis.left, 7);
    EXPECT_EQ(kreis.width, 7);
    EXPECT_TRUE(kreis.getroffen(7, 7));
    EXPECT_TRUE(kreis.getroffen(14, 14));
    EXPECT_FALSE(kreis.getroffen(6, 10));
    EXPECT_FALSE(kreis.getroffen(15, 10));
    EXPECT_EQ(kreis.GetCursorId(10, 10), 24);
    EXPECT_EQ(kreis.mitte(), (tpunkt{10, 10}));

    TBoebel dreh;
    // The rotate handle is larger, 11 wide, so it starts at 10 - 5 = 5 and is hit up to 16.
    dreh.SetShape(stRotate);
    dreh.SetPos(10, 10);
    EXPECT_EQ(dreh.width, 11);
    EXPECT_TRUE(dreh.getroffen(5, 5));
    EXPECT_TRUE(dreh.getroffen(16, 16));
    EXPECT_FALSE(dreh.getroffen(17, 10));
    EXPECT_EQ(dreh.GetCursorId(10, 10), 25);
    EXPECT_EQ(dreh.mitte(), (tpunkt{10, 10}));
    dreh.SetVisible(false);
    EXPECT_FALSE(dreh.getroffen(10, 10));
    EXPECT_EQ(dreh.GetCursorId(10, 10), -1);

    const std::pair<TShapeType, int> cursor[] = {{stCircle, 24}, {stSquere, 24}, {stHoriz, 23}, {stVert, 21},
                                                 {stSlash, 22},  {stBackslash, 20}, {stRotate, 25},
                                                 {stMitte, 24},  {stAllDir, 24}};
    for (auto [form, nummer] : cursor)
        EXPECT_EQ(TBoebel::cursorNummer(form), nummer) << int(form);
}

TEST(TBoebel, ColourShowsPressedAndDraggedAndAHandleWithoutCallbackStillWorks)
{
    TBoebel b;
    b.SetPos(10, 10);
    // A move without a press before it, and a press beside the handle, are both refused and leave
    // ErsteBewegung true.
    EXPECT_FALSE(b.HMouseMove(Ohne, 12, 12));
    EXPECT_FALSE(b.HMouseDown(Links, Ohne, 30, 30));
    EXPECT_TRUE(ErsteBewegung);
    EXPECT_TRUE(b.HMouseDown(Links, Ohne, 10, 10));
    EXPECT_EQ(b.farbe, TBoebel::Rot);
    EXPECT_TRUE(b.HMouseMove(Ohne, 12, 12));
    EXPECT_EQ(b.farbe, TBoebel::Blau);
    EXPECT_FALSE(ErsteBewegung);
    EXPECT_TRUE(b.HMouseUp(Links, Ohne, 12, 12));
    EXPECT_EQ(b.farbe, TBoebel::Weiss);
    EXPECT_FALSE(b.MausL);
    // The handle does not move itself. Without a callback to act on the drag it stays where SetPos
    // put it.
    EXPECT_EQ(b.left, 7);
}

TEST(TBoebel, DrawsItsShapeInItsColour)
{
    Blatt blatt(30, 30, 0x00FF00);
    TBoebel quadrat;
    quadrat.SetShape(stHoriz);
    quadrat.SetPos(5, 5);
    quadrat.SetFarbe(TBoebel::Rot);
    quadrat.draw(*blatt.canvas);
    // Row 2 is the top edge of the square: black from column 2 to 8, seven pixels, with the red
    // fill inside.
    EXPECT_EQ(blatt.zeile(2, 0, 0, 9), "..#######.");
    EXPECT_EQ(blatt.pixel(5, 5), TBoebel::Rot);
    TBoebel mitte;
    mitte.SetShape(stMitte);
    mitte.SetPos(20, 20);
    mitte.draw(*blatt.canvas);
    EXPECT_EQ(blatt.pixel(18, 18), TBoebel::Weiss);
    EXPECT_EQ(blatt.pixel(20, 20), 0u);
    // The centre mark is a white handle with thin black lines through it that reach 15 pixels out,
    // so column 5 is black and column 4 is background.
    EXPECT_EQ(blatt.pixel(5, 20), 0u);
    EXPECT_EQ(blatt.pixel(4, 20), 0x00FF00u);
    EXPECT_EQ(blatt.pixel(20, 5), 0u);
    EXPECT_EQ(blatt.pixel(10, 20), 0u);
    EXPECT_EQ(blatt.pixel(12, 20), 0u);
    EXPECT_EQ(blatt.pixel(12, 18), 0x00FF00u);
    TBoebel versteckt;
    versteckt.SetPos(25, 5);
    versteckt.SetVisible(false);
    versteckt.draw(*blatt.canvas);
    EXPECT_EQ(blatt.pixel(25, 5), 0x00FF00u);
}

TEST_F(Ziehen, PressAndReleaseWithoutMovingPushesNothing)
{
    rechteck->setmarkiert(true);
    // (50, 20) is the middle of the right edge, where handle 8 sits.
    ziehen(*rechteck, {50, 20}, {});
    EXPECT_EQ(bild.GetUndoCount(), 0);
    EXPECT_EQ(rechteck->Boebel()[8]->farbe, TBoebel::Weiss);
    EXPECT_EQ(rechteck->width, 40);
    // The flag ends up false although no move took place.
    EXPECT_FALSE(ErsteBewegung);
}

TEST_F(Ziehen, ResizeDragOfManyMovesPushesOneSnapshotTakenBeforeTheChange)
{
    rechteck->setmarkiert(true);
    rechteck->Objektname = "Tank";
    rechteck->HMouseDown(Links, Ohne, 50, 20);
    // Fifty moves pull the right edge from 50 to 100 while the left stays at 10, which gives width
    // 90. They must count as one undo step.
    for (int x = 51; x <= 100; ++x)
        rechteck->HMouseMove(Ohne, x, 20);
    rechteck->HMouseUp(Links, Ohne, 100, 20);
    EXPECT_EQ(rechteck->left, 10);
    EXPECT_EQ(rechteck->width, 90);
    EXPECT_NEAR(rechteck->punkt[1].x, 100, 1e-9);
    EXPECT_NEAR(rechteck->punkt[1].y, 10, 1e-9);
    ASSERT_EQ(bild.GetUndoCount(), 1);
    // The snapshot has to show the state before the first move, width 40. The object is fetched
    // from bild again instead of being read through rechteck.
    bild.UnDoPop();
    ASSERT_EQ(bild.bildobjekte.size(), 1u);
    auto *vorher = dynamic_cast<tObjektRechteck *>(bild.bildobjekte[0].get());
    ASSERT_NE(vorher, nullptr);
    EXPECT_EQ(vorher->width, 40);
    EXPECT_EQ(vorher->Objektname, "Tank");
}

TEST_F(Ziehen, DraggingSeveralMarkedObjectsPushesOneSnapshot)
{
    auto zweites = std::make_unique<tObjektRechteck>();
    zweites->platzieren(100, 100, 120, 120);
    tObjektRechteck *z = zweites.get();
    bild.bildobjekte.push_back(std::move(zweites));
    for (auto &o : bild.bildobjekte) {
        o->setmarkiert(true);
        // The press at (30, 20) hits only the first rectangle; the second starts at 100. MausL is
        // therefore set by hand so that both take part in the drag.
        o->MausL = true;
        o->HMouseDown(Links, Ohne, 30, 20);
    }
    z->MausL = true; // the main window presses every marked object
    for (int schritt = 1; schritt <= 5; ++schritt)
        for (auto &o : bild.bildobjekte)
            o->HMouseMove(Ohne, 30 + schritt, 20 + 2 * schritt);
    for (auto &o : bild.bildobjekte)
        o->HMouseUp(Links, Ohne, 35, 30);
    EXPECT_EQ(bild.GetUndoCount(), 1);
    // The last move ends 5 right and 10 down from the press, and both objects shift by exactly
    // that.
    EXPECT_EQ(rechteck->left, 15);
    EXPECT_EQ(rechteck->top, 20);
    EXPECT_EQ(z->left, 105);
    EXPECT_EQ(z->top, 110);
}

TEST_F(Ziehen, CursorIdsOfHandlesBodyAndUnmarkedObjects)
{
    EXPECT_EQ(rechteck->GetCursorId(30, 20), -1);
    rechteck->setmarkiert(true);
    EXPECT_EQ(rechteck->GetCursorId(30, 20), 24);
    // The handles answer before the body does, and the number follows the direction in which they
    // pull: corners 20 and 22, top 21, right side 23.
    EXPECT_EQ(rechteck->GetCursorId(10, 10), 20);
    EXPECT_EQ(rechteck->GetCursorId(30, 10), 21);
    EXPECT_EQ(rechteck->GetCursorId(50, 10), 22);
    EXPECT_EQ(rechteck->GetCursorId(50, 20), 23);
    EXPECT_EQ(rechteck->GetCursorId(70, 20), -1);
}

TEST_F(Ziehen, ResizeThatWouldCrossTheOppositeEdgeIsIgnored)
{
    rechteck->setmarkiert(true);
    // x = 60 lies beyond the right edge at 50, so the whole move is dropped, including its
    // harmless change in y.
    ziehen(*rechteck, {10, 10}, {{60, 15}});
    EXPECT_EQ(rechteck->left, 10);
    EXPECT_EQ(rechteck->width, 40);
    ziehen(*rechteck, {50, 20}, {{5, 20}});
    EXPECT_EQ(rechteck->width, 40);
    // A permitted resize keeps the opposite corner at (50, 30), so the size grows from 40 by 20 to
    // 50 by 30.
    ziehen(*rechteck, {10, 10}, {{0, 0}});
    EXPECT_EQ(rechteck->left, 0);
    EXPECT_EQ(rechteck->top, 0);
    EXPECT_EQ(rechteck->width, 50);
    EXPECT_EQ(rechteck->height, 30);
}

TEST_F(Ziehen, RotateDragAnglesAndTheTurnedShape)
{
    struct Row { const char *name; QPoint maus; int winkel; };
    // Angles count clockwise from the right around the centre (30, 20), hence 90 for straight
    // below. A mouse exactly on the centre has no direction and gives 0.
    const Row rows[] = {{"below", {30, 70}, 90}, {"left", {0, 20}, 180}, {"above", {30, 0}, 270},
                        {"right", {60, 20}, 0},  {"onCentre", {30, 20}, 0}};
    for (const Row &row : rows) {
        tObjektRechteck r;
        r.platzieren(10, 10, 50, 30);
        r.setmarkiert(true);
        r.setBoebelMode(qle_bmRotate);
        EXPECT_EQ(r.Boebel()[12]->mitte(), (tpunkt{80, 20})) << row.name;
        EXPECT_EQ(r.Boebel()[13]->mitte(), (tpunkt{30, 20})) << row.name;
        ziehen(r, {80, 20}, {row.maus});
        EXPECT_EQ(r.Winkel, row.winkel) << row.name;
    }
    // The drags in the loop may already have added snapshots, so the final check is relative to
    // this count.
    const int vorher = bild.GetUndoCount();
    rechteck->setmarkiert(true);
    rechteck->setBoebelMode(qle_bmRotate);
    ziehen(*rechteck, {80, 20}, {{60, 40}, {30, 70}});
    EXPECT_EQ(rechteck->Winkel, 90);
    // A quarter turn maps an offset (x, y) from the centre to (-y, x). Corner (10, 10) has offset
    // (-20, -10), which becomes (10, -20) and lands on (40, 0). Width and height of the box swap
    // accordingly.
    const tpunkt erwartet[] = {{40, 0}, {40, 40}, {20, 40}, {20, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(rechteck->punkt[i].x, erwartet[i].x, 1e-9) << i;
        EXPECT_NEAR(rechteck->punkt[i].y, erwartet[i].y, 1e-9) << i;
    }
    EXPECT_EQ(rechteck->left, 20);
    EXPECT_EQ(rechteck->width, 20);
    EXPECT_EQ(rechteck->height, 40);
    EXPECT_EQ(rechteck->Boebel()[12]->mitte(), (tpunkt{30, 70}));
    EXPECT_EQ(bild.GetUndoCount(), vorher + 1);
}

TEST_F(Ziehen, CentreDragMovesTheRotateHandleButNotTheObject)
{
    rechteck->setmarkiert(true);
    rechteck->setBoebelMode(qle_bmRotate);
    // Handle 13 is the centre of rotation. Handle 12 follows it at its distance of 50, from x = 80
    // to 90, while the object stays put.
    ziehen(*rechteck, {30, 20}, {{40, 25}});
    EXPECT_EQ(rechteck->Boebel()[13]->mitte(), (tpunkt{40, 25}));
    EXPECT_EQ(rechteck->Boebel()[12]->mitte(), (tpunkt{90, 25}));
    EXPECT_EQ(rechteck->left, 10);
    EXPECT_EQ(rechteck->punkt[0], (tpunkt{10, 10}));
}

TEST_F(Ziehen, BodyDragStopsAtTheScreenEdge)
{
    const QSize schirm = terminal_aufloesung();
    rechteck->setmarkiert(true);
    // The axes are judged separately. The first move brings left to 20; the second would leave the
    // screen in x, so left keeps 20, but its 5 pixels in y still apply and top becomes 15.
    ziehen(*rechteck, {30, 20}, {{40, 20}, {schirm.width() + 20, 25}});
    EXPECT_EQ(rechteck->left, 20);
    EXPECT_EQ(rechteck->top, 15);
    // Left would become 20 - 60 = -40. The object keeps its last valid position and does not snap
    // to the edge.
    ziehen(*rechteck, {40, 25}, {{-20, 25}});
    EXPECT_EQ(rechteck->left, 20);
}

TEST_F(Ziehen, InvisibleOrUnmarkedObjectsIgnoreTheMouse)
{
    EXPECT_FALSE(rechteck->HMouseMove(Ohne, 30, 20));
    rechteck->setmarkiert(true);
    rechteck->SetVisible(false);
    EXPECT_FALSE(rechteck->HMouseDown(Links, Ohne, 30, 20));
    EXPECT_FALSE(rechteck->HMouseMove(Ohne, 35, 20));
    EXPECT_FALSE(rechteck->HMouseUp(Links, Ohne, 35, 20));
    EXPECT_FALSE(rechteck->getroffen(10, 10));
    EXPECT_EQ(rechteck->left, 10);
    EXPECT_EQ(bild.GetUndoCount(), 0);
}

TEST_F(Ziehen, SelectionFrameIsDashedBlackAndWhite)
{
    Blatt blatt(60, 40, 0x00FF00);
    // Without pen and fill colour the rectangle itself paints nothing, so what shows up later
    // comes from the marking.
    rechteck->FuellFarbe = qvx::ColorValue::None;
    rechteck->StiftFarbe = qvx::ColorValue::None;
    rechteck->draw(*blatt.canvas);
    EXPECT_EQ(blatt.pixel(20, 10), 0x00FF00u);
    rechteck->setmarkiert(true);
    rechteck->draw(*blatt.canvas);
    // Column 14 is the first one clear of the corner handle. Black and white alternate every three
    // pixels, so the two rows of text complement each other.
    EXPECT_EQ(blatt.zeile(10, 0, 14, 25), "###...###...");
    EXPECT_EQ(blatt.zeile(10, 0xFFFFFF, 14, 25), "...###...###");
    EXPECT_EQ(blatt.pixel(10, 10), TBoebel::Weiss);
    EXPECT_FALSE(rechteck->changed);
}
