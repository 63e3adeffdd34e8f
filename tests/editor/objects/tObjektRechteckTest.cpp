/*
 * Checks a rectangle kept as four free corners plus a fifth point that repeats the first. Objects
 * come from the rechteck helper, from record lines or from old bytes; the tests then look at
 * bounds, hits, handles, undo steps and drawn pixels. Because corners move singly, a drag can
 * shear the shape, and the bounds and size handles have to follow the corners.
 */
#include "Grundformen.h"
#include "ObjektTestHilfen.h"
#include "tBild.h"
#include "tObjektRechteck.h"

#include "qvxtypes.h"

#include <gtest/gtest.h>

TEST(tObjektRechteck, RecordTable)
{
    // The project line keeps fractions while the target rounds halves to even: 10.5 becomes 10,
    // 51.5 becomes 52 and 100.5 becomes 100. Fields missing at the end of a short line read as 0.
    satzTabelle({
        {"placed", R"(-ObjektRechteck("Behälter";0;0;0;0;1;0;16777215;3;10;10;50;10;50;30;10;30))",
         R"(-ObjektRechteck("Behälter";0;0;0;0;1;0;16777215;3;10;10;50;10;50;30;10;30))",
         "-(OBar;0;0;0;0;1;0;16777215;3;10;10;50;10;50;30;10;30)"},
        {"halvesToEvenAndNoFill",
         R"(-ObjektRechteck("";5;3;100.5;255;2;3;536870911;0;10.5;10.5;51.5;10.5;51.5;30.5;10.5;30.5))",
         R"(-ObjektRechteck("";5;3;100.5;255;2;3;536870911;0;10.5;10.5;51.5;10.5;51.5;30.5;10.5;30.5))",
         "-(OBar;5;3;100;255;2;3;536870911;0;10;10;52;10;52;30;10;30)"},
        {"shortLine", R"(-ObjektRechteck("k"))", R"(-ObjektRechteck("k";0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0))",
         "-(OBar;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0)"},
    });
}

TEST(tObjektRechteck, PlacedCornersBoundsAndEitherDirection)
{
    auto r = rechteck(10, 10, 50, 30);
    const std::array<tpunkt, 5> ecken{tpunkt{10, 10}, {50, 10}, {50, 30}, {10, 30}, {10, 10}};
    EXPECT_EQ(r->punkt, ecken);
    EXPECT_EQ(r->left, 10);
    EXPECT_EQ(r->top, 10);
    EXPECT_EQ(r->width, 40);
    EXPECT_EQ(r->height, 20);
    auto umgekehrt = rechteck(50, 30, 10, 10);
    EXPECT_EQ(umgekehrt->punkt[0], (tpunkt{50, 30}));
    EXPECT_EQ(umgekehrt->left, 10);
    EXPECT_EQ(umgekehrt->width, 40);
    // Hits must not depend on the direction in which the rectangle was drawn, so inner, edge and
    // outer points are compared for both objects.
    for (auto [x, y] : {std::pair{30, 20}, {10, 20}, {50, 30}, {9, 20}, {30, 31}})
        EXPECT_EQ(r->getroffen(x, y), umgekehrt->getroffen(x, y)) << x << "," << y;
    EXPECT_TRUE(r->getroffen(10, 20));
    EXPECT_TRUE(r->getroffen(30, 20));
    r->FuellFarbe = qvx::ColorValue::None;
    // The inside still counts as hit when the fill has no colour.
    EXPECT_TRUE(r->getroffen(30, 20));
    EXPECT_FALSE(r->getroffen(51, 20));
    EXPECT_EQ(r->getsize(), 70);
    EXPECT_EQ(r->name(), "Rechteck");
}

TEST(tObjektRechteck, HandleSetsByMode)
{
    auto r = rechteck(10, 10, 50, 30);
    EXPECT_EQ(r->Boebel().size(), 14u);
    r->setmarkiert(true);
    // The 14 handles are shared out by mode: 4 to 11 sit on the bounds, 0 to 3 on the corners and
    // 12 and 13 serve rotation.
    EXPECT_EQ(sichtbareGriffe(*r), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(r->Boebel()[4]->mitte(), (tpunkt{10, 10}));
    EXPECT_EQ(r->Boebel()[10]->mitte(), (tpunkt{30, 30}));
    r->setBoebelMode(qle_bmPoints);
    EXPECT_EQ(sichtbareGriffe(*r), (std::vector<int>{0, 1, 2, 3}));
    r->setBoebelMode(qle_bmRotate);
    EXPECT_EQ(sichtbareGriffe(*r), (std::vector<int>{12, 13}));
    // The rotation handle lies 50 to the right of the centre (30, 20).
    EXPECT_EQ(r->Boebel()[12]->mitte(), (tpunkt{80, 20}));
    EXPECT_EQ(r->Winkel, 0);
}

TEST(tObjektRechteck, DraggingACornerShearsItWithOneUndoStep)
{
    tBild bild;
    AktBild = &bild;
    bild.bildobjekte.push_back(rechteck(10, 10, 50, 30));
    auto &r = static_cast<tObjektRechteck &>(*bild.bildobjekte[0]);
    r.setmarkiert(true);
    r.setBoebelMode(qle_bmPoints);
    // Moving corner 1 to (60, 0) alone gives bounds from (10, 0) to (60, 30). Handle 8, in the
    // middle of the right side, therefore comes to (60, 15).
    ziehen(r, {{50, 10}, {55, 5}, {60, 0}});
    EXPECT_EQ(r.punkt[1], (tpunkt{60, 0}));
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.width, 50);
    EXPECT_EQ(r.Boebel()[8]->mitte(), (tpunkt{60, 15}));
    EXPECT_EQ(bild.GetUndoCount(), 1);

    ziehen(r, {{10, 10}, {5, 12}});
    EXPECT_EQ(r.punkt[0], (tpunkt{5, 12}));
    // The closing point must follow corner 0, or the outline would open.
    EXPECT_EQ(r.punkt[4], (tpunkt{5, 12}));
    EXPECT_EQ(bild.GetUndoCount(), 2);
    bild.UnDoPop();
    bild.UnDoPop();
    // Looks the object up again instead of using r, so the check does not rely on undo keeping the
    // same instance.
    EXPECT_EQ(static_cast<tObjektRechteck &>(*bild.bildobjekte[0]).punkt[1], (tpunkt{50, 10}));
    AktBild = nullptr;
}

TEST(tObjektRechteck, DrawsOutlineAndFill)
{
    Blatt b(60, 40, 0x00FF00);
    auto r = rechteck(10, 10, 50, 30);
    r->StiftFarbe = 0xFF0000;
    r->StiftMuster = 0;
    r->FuellFarbe = 0x0000FF;
    r->FuellMuster = 1;
    r->setmarkiert(true);
    r->setmarkiert(false);
    r->draw(*b.canvas);
    // Columns 8 to 52 are read: two of background, 41 of outline because both 10 and 50 are drawn,
    // then two of background.
    EXPECT_EQ(b.zeile(10, 0xFF0000, 8, 52), ".." + QString(41, u'#') + "..");
    EXPECT_EQ(b.pixel(30, 20), 0x0000FFu);

    // A second sheet is needed because the first already holds the filled rectangle. Without a
    // fill colour the background must show inside the outline.
    Blatt c(60, 40, 0x00FF00);
    r->FuellFarbe = qvx::ColorValue::None;
    r->draw(*c.canvas);
    EXPECT_EQ(c.pixel(10, 20), 0xFF0000u);
    EXPECT_EQ(c.pixel(30, 20), 0x00FF00u);
}

TEST(tObjektRechteck, OlderFormatsRead)
{
    // Five bytes of pen and fill, five corners as 16-bit pairs including the closing one, and a
    // rule of kind 0 that is followed by no further rule fields.
    QByteArray bytes("\x01\x01\x00\x02\x01", 5);
    for (int v : {10, 10, 50, 10, 50, 30, 10, 30, 10, 10})
        bytes.append(char(v)).append('\0');
    bytes.append("\x00\x00", 2);
    tObjektRechteck alt;
    ASSERT_TRUE(alt.oldladen(byteLeser(bytes)));
    alt.NeuBerechnen();
    EXPECT_EQ(alt.punkt[2], (tpunkt{50, 30}));
    EXPECT_EQ(alt.FuellFarbe, vga_farbe(2));
    EXPECT_EQ(alt.width, 40);

    tObjektRechteck sektion;
    QString st = R"(0;0;0;1;1;0;2;1;"S";10;10;50;10;50;30;10;30)";
    ASSERT_TRUE(sektion.newladen(st));
    // This record lists four corners; the fifth is made from the first.
    EXPECT_EQ(sektion.punkt[4], (tpunkt{10, 10}));
    EXPECT_EQ(sektion.Objektname, "S");
    EXPECT_EQ(sektion.height, 20);
}
