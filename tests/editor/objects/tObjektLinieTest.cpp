/*
 * Tests a line object with two end points, from reading and writing its records through hit
 * testing, dragging and transforming to drawing. The tests change the points by loading, setpoint,
 * mouse events or geometry calls, then check the points and often the bounds derived from them.
 * The mouse tests put the line into a picture and set the global AktBild to it, since the undo
 * steps are counted there.
 */
#include "Grundformen.h"
#include "ObjektTestHilfen.h"
#include "tBild.h"
#include "tObjektLinie.h"

#include "qvxtypes.h"

#include <gtest/gtest.h>

TEST(tObjektLinie, RecordTable)
{
    satzTabelle({
        {"named", R"(-ObjektLine("Zuleitung";1;4;2.5;255;2;0;10.4;20.5;30.5;40.6))",
         R"(-ObjektLine("Zuleitung";1;4;2.5;255;2;0;10.4;20.5;30.5;40.6))", "-(OLine;1;4;2;255;2;0;10;20;30;41)"},
        {"noPenColour", R"(-ObjektLine("";0;0;0;536870911;1;1;0;0;100;0))",
         R"(-ObjektLine("";0;0;0;536870911;1;1;0;0;100;0))", "-(OLine;0;0;0;536870911;1;1;0;0;100;0)"},
        {"shortLineWithLeadingBlanks", R"(  -ObjektLine("x";1))", R"(-ObjektLine("x";1;0;0;0;0;0;0;0;0;0))",
         "-(OLine;1;0;0;0;0;0;0;0;0;0)"},
        {"nameWithSeparatorsAndQuotes", R"(-ObjektLine("a;b)c ""d"" e/f";8;2;-3.25;0;3;4;1;2;3;4))",
         R"(-ObjektLine("a;b)c ""d"" e//f";8;2;-3.25;0;3;4;1;2;3;4))", "-(OLine;8;2;-3;0;3;4;1;2;3;4)"},
    });
}

TEST(tObjektLinie, DamagedOrForeignLinesAreRefused)
{
    tObjektLinie l;
    EXPECT_FALSE(l.V7LoadFromProjekt(R"(-ObjektLine("x";zwei;0;0;1;1;1;1;2;3;4))", {}));
    tObjektLinie fremd;
    fremd.punkt[0] = {5, 5};
    // A line that does not begin with the record's own keyword must be refused before any field is
    // stored, so the point set above survives.
    EXPECT_FALSE(fremd.V7LoadFromProjekt(R"(x-ObjektLine("x";1;0;0;1;1;1;1;2;3;4))", {}));
    EXPECT_EQ(fremd.punkt[0], (tpunkt{5, 5}));
    QStringList leer;
    EXPECT_FALSE(fremd.V7LoadFromClpbrd(leer));
}

TEST(tObjektLinie, BoundsAndHitTest)
{
    auto waagrechtHalter = linie(10, 20, 50, 20);
    tObjektLinie &waagrecht = *waagrechtHalter;
    EXPECT_EQ(waagrecht.left, 10);
    EXPECT_EQ(waagrecht.top, 20);
    EXPECT_EQ(waagrecht.width, 40);
    EXPECT_EQ(waagrecht.height, 0);
    EXPECT_TRUE(waagrecht.getroffen(30, 20));
    // A level line has a height of 0, so just its own row counts as a hit; one pixel below is
    // already a miss.
    EXPECT_FALSE(waagrecht.getroffen(30, 21));

    for (const auto &schraeg : {linie(10, 10, 50, 30), linie(50, 30, 10, 10)}) {
        EXPECT_TRUE(schraeg->getroffen(30, 20));
        // At x = 30 the line is at y = 20. On a sloping line one pixel off still hits and three
        // pixels do not, whichever end comes first.
        EXPECT_TRUE(schraeg->getroffen(30, 21));
        EXPECT_FALSE(schraeg->getroffen(30, 23));
        // (60, 35) lies exactly on the extension of the line, past its end at (50, 30), so
        // distance to the line alone is not enough.
        EXPECT_FALSE(schraeg->getroffen(60, 35));
    }
    auto senkrechtHalter = linie(10, 10, 10, 50);
    tObjektLinie &senkrecht = *senkrechtHalter;
    EXPECT_TRUE(senkrecht.getroffen(10, 30));
    EXPECT_FALSE(senkrecht.getroffen(11, 30));

    senkrecht.setmarkiert(true);
    // Three pixels diagonally past the end (10, 50). The spot is off the line, but once the line
    // is marked the handle there takes the hit.
    EXPECT_TRUE(senkrecht.getroffen(13, 53));
    EXPECT_EQ(senkrecht.GetCursorId(13, 53), 24);
}

TEST(tObjektLinie, UnknownHandleIndexChangesNothing)
{
    auto halter = linie(10, 10, 50, 30);
    tObjektLinie &l = *halter;
    l.changed = false;
    // A line has only the points 0 and 1. Any other index must leave the points and the changed
    // flag alone, while a valid one also refreshes the bounds: 70 - 10 = 60.
    l.setpoint(5, 100, 100);
    EXPECT_FALSE(l.changed);
    EXPECT_EQ(l.punkt[1], (tpunkt{50, 30}));
    l.setpoint(1, 60, 70);
    EXPECT_TRUE(l.changed);
    EXPECT_EQ(l.punkt[1], (tpunkt{60, 70}));
    EXPECT_EQ(l.height, 60);
}

TEST(tObjektLinie, DraggingAnEndPointPushesOneUndoStep)
{
    tBild bild;
    AktBild = &bild;
    auto neu = linie(10, 10, 50, 30);
    // Taken before the pointer moves into the picture; the object itself stays where it is on the
    // heap, so the reference remains valid.
    tObjektLinie &l = *neu;
    bild.bildobjekte.push_back(std::move(neu));
    l.setmarkiert(true);
    // The press is one pixel off the end point, yet the point ends exactly at the last mouse
    // position (70, 40) and not one pixel short of it. Ten moves count as one undo step.
    l.HMouseDown(Qt::LeftButton, Qt::NoModifier, 51, 31);
    for (int i = 1; i <= 10; ++i)
        l.HMouseMove(Qt::NoModifier, 50 + 2 * i, 30 + i);
    l.HMouseUp(Qt::LeftButton, Qt::NoModifier, 70, 40);
    EXPECT_EQ(l.punkt[0], (tpunkt{10, 10}));
    EXPECT_EQ(l.punkt[1], (tpunkt{70, 40}));
    EXPECT_EQ(l.width, 60);
    EXPECT_EQ(l.Boebel()[1]->mitte(), (tpunkt{70, 40}));
    EXPECT_EQ(bild.GetUndoCount(), 1);

    // (30, 20) lies on the line away from its ends, so the whole line moves. The first move shifts
    // it by (-10, 5), which puts its left end at x = 0; the next would take it to -25, but the
    // line stops at the edge.
    ziehen(l, {{30, 20}, {20, 25}, {-5, 25}});
    EXPECT_EQ(l.punkt[0], (tpunkt{0, 15}));
    EXPECT_EQ(l.punkt[1], (tpunkt{60, 45}));
    EXPECT_EQ(bild.GetUndoCount(), 2);
    AktBild = nullptr;
}

TEST(tObjektLinie, MirrorTurnScaleMoveAndCopy)
{
    auto halter = linie(10, 10, 50, 30);
    tObjektLinie &l = *halter;
    // Mirroring about x = 30 maps x to 60 - x, and the one below about y = 20 maps y to 40 - y.
    l.mirror(true, false, {30, 0});
    EXPECT_EQ(l.punkt[0], (tpunkt{50, 10}));
    EXPECT_EQ(l.punkt[1], (tpunkt{10, 30}));
    l.mirror(false, true, {0, 20});
    EXPECT_EQ(l.punkt[0], (tpunkt{50, 30}));
    // Seen from the pivot, the other end is at (-40, -20). A quarter turn maps (x, y) to (-y, x),
    // which gives (20, -40) and so (70, -10).
    l.objdreh({50, 30}, 90);
    EXPECT_NEAR(l.punkt[1].x, 70, 1e-9);
    EXPECT_NEAR(l.punkt[1].y, -10, 1e-9);
    EXPECT_EQ(l.top, -10);

    auto sHalter = linie(10, 10, 50, 30);
    tObjektLinie &s = *sHalter;
    s.scale({0, 0, 20, 40});
    EXPECT_EQ(s.punkt[0], (tpunkt{0, 0}));
    EXPECT_EQ(s.punkt[1], (tpunkt{20, 40}));
    EXPECT_TRUE(s.changed);
    // moveobjekt shifts the points without the stop at the edge that dragging has. left still
    // reads 0 from the scaling, so the bounds do not follow by themselves.
    s.moveobjekt(5, -5);
    EXPECT_EQ(s.punkt[0], (tpunkt{5, -5}));
    EXPECT_EQ(s.left, 0);

    s.Objektname = "Leitung";
    s.StiftFarbe = 0x123456;
    s.FuellFarbe = 0x654321;
    s.setswitchdata(2, 1.5, 7);
    s.setmarkiert(true);
    // A copy starts without name and marking but keeps points, colours and switch data. UndoKopie
    // keeps the name as well, as an undo has to bring back the same object.
    std::unique_ptr<tGrafikobjekt> kopie = s.objcopy();
    auto *k = dynamic_cast<tObjektLinie *>(kopie.get());
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->Objektname.isEmpty());
    EXPECT_EQ(k->punkt, s.punkt);
    EXPECT_EQ(k->StiftFarbe, 0x123456u);
    EXPECT_EQ(k->FuellFarbe, 0x654321u);
    EXPECT_EQ(k->SW_VarIdx, 7);
    EXPECT_FALSE(k->getmarkiert());
    EXPECT_EQ(s.UndoKopie()->Objektname, "Leitung");
}

TEST(tObjektLinie, OlderFormatsRead)
{
    tObjektLinie alt;
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end. Coordinates are signed, as the -10 below shows. Cut to 9 bytes, the data ends inside
    // the coordinates and the read must fail.
    const QByteArray bytes("\x04\x02\x00\x0F\x01" "\x0A\x00\x14\x00\xF6\xFF\x1E\x00" "\x00\x00", 15);
    ASSERT_TRUE(alt.oldladen(byteLeser(bytes)));
    EXPECT_EQ(alt.StiftFarbe, vga_farbe(4));
    EXPECT_EQ(alt.Stiftbreite, 2);
    EXPECT_EQ(alt.punkt[0], (tpunkt{10, 20}));
    EXPECT_EQ(alt.punkt[1], (tpunkt{-10, 30}));
    EXPECT_FALSE(tObjektLinie().oldladen(byteLeser(bytes.left(9))));

    tObjektLinie sektion;
    // In this format colours are palette indices: 4 becomes vga_farbe(4), while 255 as the pen
    // stands for no colour. The height is 20 because 40.5 rounds to 40.
    QString st = R"(1;2;3;255;2;1;4;1;"Alt";10;20;30;40.5)";
    ASSERT_TRUE(sektion.newladen(st));
    EXPECT_EQ(sektion.SW_Art, 1);
    EXPECT_EQ(sektion.SW_VarIdx, 2);
    EXPECT_EQ(sektion.SW_Grenzwert, 3);
    EXPECT_EQ(sektion.StiftFarbe, qvx::ColorValue::None);
    EXPECT_EQ(sektion.FuellFarbe, vga_farbe(4));
    EXPECT_EQ(sektion.Objektname, "Alt");
    EXPECT_EQ(sektion.punkt[1], (tpunkt{30, 40.5}));
    EXPECT_EQ(sektion.height, 20);
}

TEST(tObjektLinie, DrawsWithoutItsEndPixelAndNotWithoutPenColour)
{
    Blatt b(20, 10, 0xFFFFFF);
    auto halter = linie(2, 3, 12, 3);
    tObjektLinie &l = *halter;
    l.StiftFarbe = 0x0000FF;
    l.StiftMuster = 0;
    l.draw(*b.canvas);
    // The line from 2 to 12 colours the ten pixels 2 to 11 and leaves the end pixel free.
    EXPECT_EQ(b.zeile(3, 0x0000FF), "..##########........");
    auto ohneHalter = linie(2, 5, 12, 5);
    tObjektLinie &ohne = *ohneHalter;
    ohne.StiftFarbe = qvx::ColorValue::None;
    ohne.StiftMuster = 0;
    ohne.draw(*b.canvas);
    EXPECT_EQ(b.zeile(5, 0xFFFFFF), QString(20, u'#'));
    // Without a pen colour the line draws nothing but can still be picked with the mouse.
    EXPECT_TRUE(ohne.getroffen(5, 5));
}
