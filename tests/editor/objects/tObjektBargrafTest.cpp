/*
 * Exercises the bar graph object through its record readers and writers, geometry edits, handles,
 * variable references, check and drawing. Two helpers supply a placed object and a hand-built
 * binary record. The corners stay in punkt in the order given, while left, width and height
 * describe the sorted rectangle, and several tests hold the two against each other. Drawing is
 * judged by the colours of pixels on an off-screen sheet.
 */
#include "ObjektTestHilfen.h"
#include "tObjektBargraf.h"

#include "qvxtypes.h"
#include "tProjekt.h"
#include "tVariable.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<tObjektBargraf> bargraf(double x1, double y1, double x2, double y2)
{
    auto b = std::make_unique<tObjektBargraf>();
    b->platzieren(x1, y1, x2, y2);
    return b;
}

// Explicit lengths go with the literals because they contain zero bytes, at which a measured
// string length would stop. The 16-bit values are little-endian, so 3C 00 is 60.
QByteArray altDaten(bool vollstaendig)
{
    QByteArray d;
    d.append("\x00\x01\x00\x0C\x01", 5);                                // pen 0, width 1, fill index 12, solid
    d.append("\x0A\x00\x14\x00\x3C\x00\x78\x00", 8);                    // corners (10, 20), (60, 120)
    d.append('\x02');                                                    // right to left
    d.append("\x00\x00\x00\x00\x00\x00", 6);                            // minwert 0
    // Real48 keeps its exponent in the first byte with bias 129 and the top mantissa bits in the
    // last: 0x87 gives 2^6 = 64, 0x48 gives 1 + 72/128 = 1.5625, and 64 * 1.5625 = 100.
    d.append("\x87\x00\x00\x00\x00\x48", 6);                            // maxwert 100
    d.append("\x04\x00", 2);                                             // variable 4
    // With false the record has 29 bytes instead of 30 and breaks off inside its last two-byte
    // field.
    d.append("\x00\x00", vollstaendig ? 2 : 1);                          // no rule
    return d;
}

} // namespace

TEST(tObjektBargraf, RecordTable)
{
    // The last string of a row is the target form: it drops the name and rounds the limits to
    // whole numbers, halves to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. Corners
    // given from bottom right to top left are written back unsorted.
    satzTabelle({
        {"example", R"(-ObjektBargraf("";0;0;0;15;1;1;0;1;10;20;60;120;3;0;100;4))",
         R"(-ObjektBargraf("";0;0;0;15;1;1;0;1;10;20;60;120;3;0;100;4))",
         "-(OBargraf;0;0;0;15;1;1;0;1;10;20;60;120;3;0;100;4)"},
        {"fractionalBounds", R"(-ObjektBargraf("Füllstand";0;0;0;15;1;1;0;1;60;120;10;20;0;0.1;2.5;7))",
         R"(-ObjektBargraf("Füllstand";0;0;0;15;1;1;0;1;60;120;10;20;0;0.1;2.5;7))",
         "-(OBargraf;0;0;0;15;1;1;0;1;60;120;10;20;0;0;2;7)"},
        {"upperHalfRoundsToEven", R"(-ObjektBargraf("";0;0;0;15;1;1;0;1;10;20;60;120;1;-3.5;3.5;1))",
         R"(-ObjektBargraf("";0;0;0;15;1;1;0;1;10;20;60;120;1;-3.5;3.5;1))",
         "-(OBargraf;0;0;0;15;1;1;0;1;10;20;60;120;1;-4;4;1)"},
    });
}

TEST(tObjektBargraf, ConstructorValuesAndHandles)
{
    tObjektBargraf b;
    EXPECT_EQ(b.laufrichtung, 3);
    EXPECT_EQ(b.symbolindex, 7);
    EXPECT_EQ(b.getkennung(), 8);
    EXPECT_EQ(b.getsize(), 79);
    EXPECT_EQ(b.name(), "Bargraf");
    ASSERT_EQ(b.Boebel().size(), 8u);
    b.platzieren(60, 50, 10, 10);
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.width, 50);
    EXPECT_EQ(b.height, 40);
    // Handles follow the sorted rectangle, not the drawing order: 0 is its top left, 4 the middle
    // of the right edge at y = (10 + 50) / 2 = 30, 7 the bottom right.
    EXPECT_EQ(b.Boebel()[0]->mitte(), (tpunkt{10, 10}));
    EXPECT_EQ(b.Boebel()[4]->mitte(), (tpunkt{60, 30}));
    EXPECT_EQ(b.Boebel()[7]->mitte(), (tpunkt{60, 50}));
    b.setBoebelMode(qle_bmPoints);
    b.setmarkiert(true);
    for (const auto &g : b.Boebel())
        EXPECT_TRUE(g->GetVisible()) << g->findex;
}

TEST(tObjektBargraf, CornersRightToLeftKeepTheirOrder)
{
    auto b = bargraf(60, 50, 10, 10);
    // Scaling maps the old bounds onto the new ones, so the corner that was bottom right, (60,
    // 50), lands on (100, 80) and is still punkt[0].
    b->scale({0, 0, 100, 80});
    EXPECT_EQ(b->punkt[0], (tpunkt{100, 80}));
    EXPECT_EQ(b->punkt[1], (tpunkt{0, 0}));
    b->moveobjekt(5, 7);
    b->NeuBerechnen();
    EXPECT_EQ(b->punkt[0], (tpunkt{105, 87}));
    EXPECT_EQ(b->left, 5);
    // Mirroring at x = 50 takes x to 100 - x: 105 becomes -5 and 5 becomes 95. The direction in
    // laufrichtung is not mirrored along.
    b->mirror(true, false, {50, 0});
    EXPECT_EQ(b->punkt[0], (tpunkt{-5, 87}));
    EXPECT_EQ(b->punkt[1], (tpunkt{95, 7}));
    EXPECT_EQ(b->left, -5);
    EXPECT_EQ(b->width, 100);
    EXPECT_EQ(b->laufrichtung, 3);
}

TEST(tObjektBargraf, HandleDragResizesButNeverTurnsInsideOut)
{
    auto b = bargraf(10, 10, 60, 50);
    b->setpoint(7, 80, 70);
    EXPECT_EQ(b->punkt[1], (tpunkt{80, 70}));
    // Dragging the right edge to x = 5 would put it left of the left edge at 10, so the drag is
    // refused and the width stays 80 - 10 = 70.
    b->setpoint(4, 5, 30);
    EXPECT_EQ(b->width, 70);
    b->setpoint(0, 20, 20);
    EXPECT_EQ(b->punkt[0], (tpunkt{20, 20}));
    EXPECT_EQ(b->punkt[1], (tpunkt{80, 70}));
}

TEST(tObjektBargraf, TurningMovesOnlyTheCentre)
{
    auto b = bargraf(10, 10, 50, 30);
    // The pivot is the rectangle's own centre, so nothing moves. A real quarter turn would have
    // swapped the sides to 20 by 40.
    b->objdreh({30, 20}, 90);
    EXPECT_NEAR(b->punkt[1].x - b->punkt[0].x, 40, 1e-9);
    EXPECT_NEAR(b->punkt[1].y - b->punkt[0].y, 20, 1e-9);
    EXPECT_NEAR(b->punkt[0].x, 10, 1e-9);
}

TEST(tObjektBargraf, OldReaderTakesHandWrittenBytes)
{
    tObjektBargraf b;
    EXPECT_TRUE(b.oldladen(byteLeser(altDaten(true))));
    EXPECT_EQ(b.punkt[0], (tpunkt{10, 20}));
    EXPECT_EQ(b.punkt[1], (tpunkt{60, 120}));
    EXPECT_EQ(b.laufrichtung, 2);
    EXPECT_EQ(qvx::Real48::toDouble(b.maxwert), 100.0);
    EXPECT_EQ(qvx::Real48::toDouble(b.minwert), 0.0);
    EXPECT_EQ(b.badresse, 4);
    EXPECT_EQ(b.FuellFarbe, vga_farbe(12));
    EXPECT_EQ(b.height, 100);

    tObjektBargraf kurz;
    // A record that ends early has to be reported through the return value.
    EXPECT_FALSE(kurz.oldladen(byteLeser(altDaten(false))));
}

TEST(tObjektBargraf, SectionedRecord)
{
    tObjektBargraf b;
    // In this form the name follows eight attribute fields instead of leading the record, and a
    // surplus field at the end does not make the reader fail.
    QString st = R"(0;0;0;0;1;0;12;1;"Tank";10;20;60;120;1;0;100;4;weiter)";
    EXPECT_TRUE(b.newladen(st));
    EXPECT_EQ(b.Objektname, "Tank");
    EXPECT_EQ(b.punkt[1], (tpunkt{60, 120}));
    EXPECT_EQ(b.laufrichtung, 1);
    EXPECT_EQ(qvx::Real48::toDouble(b.maxwert), 100.0);
    EXPECT_EQ(b.badresse, 4);
}

TEST(tObjektBargraf, VariableUseAndRenumbering)
{
    auto b = bargraf(0, 0, 10, 10);
    b->badresse = 4;
    EXPECT_TRUE(b->VariableUsed(4));
    EXPECT_FALSE(b->VariableUsed(5));
    b->ChangeVarIdx(4, 9);
    EXPECT_EQ(b->badresse, 9);
    auto kopie = b->objcopy();
    EXPECT_EQ(static_cast<tObjektBargraf &>(*kopie).badresse, 9);
    EXPECT_EQ(static_cast<tObjektBargraf &>(*kopie).punkt, b->punkt);
}

TEST(tObjektBargraf, CheckReportsAMissingVariable)
{
    tProjekt projekt;
    // Declared after projekt, so it is destroyed before the project it points to.
    ProjektBezug bezug(&projekt);
    auto v = std::make_unique<tVariable>();
    v->VariablenIndex = 3;
    projekt.variablen.push_back(std::move(v));
    auto b = bargraf(0, 0, 10, 10);
    b->badresse = 3;
    QStringList meldungen;
    const BackinfoProcedure info = [&](int32_t, const QString &z) { meldungen << z; };
    EXPECT_TRUE(b->ValidCheck(0, info));
    b->badresse = 4;
    EXPECT_FALSE(b->ValidCheck(0, info));
    // One message after two checks also proves that the first, successful check reported nothing.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith("Objekt [Bargraf] keine gültige Lese-Variable angegeben")) << meldungen[0].toStdString();
}

TEST(tObjektBargraf, PlaceholderByDirection)
{
    struct Fall {
        int richtung;
        QPoint schaft, streifen, frei;
    };
    // The strip lies on the side where the bar starts, and the shaft is probed off the centre (35,
    // 30) towards the side it runs to. Direction 0 thus has its strip at the left, x = 12, and
    // plain fill at the right, x = 57.
    const Fall faelle[] = {
        {0, {40, 30}, {12, 15}, {57, 15}},
        {1, {35, 35}, {15, 12}, {15, 47}},
        {2, {30, 30}, {57, 15}, {12, 15}},
        {3, {35, 25}, {15, 47}, {15, 12}},
    };
    constexpr uint32_t fuellung = 0xFF0000;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.richtung);
        Blatt blatt(80, 70);
        auto b = bargraf(10, 10, 60, 50);
        b->StiftFarbe = 0;
        b->FuellFarbe = fuellung;
        b->FuellMuster = 1;
        b->laufrichtung = uint8_t(f.richtung);
        b->draw(*blatt.canvas);
        EXPECT_NE(blatt.pixel(f.schaft.x(), f.schaft.y()), fuellung);
        EXPECT_NE(blatt.pixel(f.streifen.x(), f.streifen.y()), fuellung);
        EXPECT_EQ(blatt.pixel(f.frei.x(), f.frei.y()), fuellung);
    }
    Blatt blatt(80, 70);
    auto b = bargraf(10, 10, 60, 50);
    b->FuellFarbe = fuellung;
    b->FuellMuster = 1;
    // A direction outside 0 to 3 draws no marks: columns 12 to 58, which are 47 pixels, show plain
    // fill in each row tested inside the outline.
    b->laufrichtung = 7;
    b->draw(*blatt.canvas);
    for (int y = 12; y < 49; ++y)
        EXPECT_EQ(blatt.zeile(y, fuellung, 12, 58), QString(47, u'#')) << y;
}
