/*
 * Tests a trend plot object with two corners, a value range, a running direction, a time axis and
 * two variables. The first half loads it from project lines, old binary data and sectioned
 * records, and checks defaults, geometry, renumbering and the validity check. The second half
 * draws it on a small white sheet through Skalenbild, whose constructor does the drawing, so those
 * tests only read pixels. Fill and scale have colours of their own, so a pixel's colour shows
 * which part was drawn there.
 */
#include "ObjektTestHilfen.h"
#include "tObjektGrafikGruppe.h"
#include "tObjektPlotgraf.h"

#include "qvxtypes.h"
#include "tProjekt.h"
#include "tVariable.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<tObjektPlotgraf> plotgraf(double x1, double y1, double x2, double y2)
{
    auto p = std::make_unique<tObjektPlotgraf>();
    p->platzieren(x1, y1, x2, y2);
    return p;
}

// An old binary trend: scale colour as palette index 12; `weglassen` bytes
// cut off the end.
QByteArray altDaten(int weglassen = 0)
{
    QByteArray d;
    d.append("\x00\x01\x00\x07\x01", 5);             // pen 0, width 1, fill index 7, solid
    d.append("\x0A\x00\x14\x00\x6E\x00\x50\x00", 8); // corners (10, 20), (110, 80)
    d.append("\x00\x00\x00\x00\x00\x00", 6);         // minwert 0
    d.append("\x87\x00\x00\x00\x00\x48", 6);         // maxwert 100
    d.append("\x01\x04\x02\x0C", 4);                 // top to bottom, takt 4, clock time, palette 12
    d.append("\x03\x00\x05\x00", 4);                 // value variable 3, status variable 5
    d.append("\x00\x00", 2);                         // no rule
    d.chop(weglassen);
    return d;
}

} // namespace

// Target values are rounded with halves to the even neighbour, so 2.5 becomes 2, -3.5 becomes -4
// and 3.5 becomes 4. The second row has its corners in reversed order, and they must be kept that
// way.
TEST(tObjektPlotgraf, RecordTable)
{
    // The bounds stand before laufrichtung in the project record and after it in the target.
    satzTabelle({
        {"boundsBeforeDirection", R"(-ObjektPlotgraf("Trend";0;0;0;15;1;1;0;1;10;20;110;80;0.1;2.5;0;4;2;255;1;2))",
         R"(-ObjektPlotgraf("Trend";0;0;0;15;1;1;0;1;10;20;110;80;0.1;2.5;0;4;2;255;1;2))",
         "-(OPlotgraf;0;0;0;15;1;1;0;1;10;20;110;80;0;0;2;4;2;255;1;2)"},
        {"downwardsTransparentScale", R"(-ObjektPlotgraf("";1;3;5;0;1;1;65535;0;110;80;10;20;-3.5;3.5;1;9;3;536870911;7;7))",
         R"(-ObjektPlotgraf("";1;3;5;0;1;1;65535;0;110;80;10;20;-3.5;3.5;1;9;3;536870911;7;7))",
         "-(OPlotgraf;1;3;5;0;1;1;65535;0;110;80;10;20;1;-4;4;9;3;536870911;7;7)"},
    });
}

TEST(tObjektPlotgraf, ConstructorValuesToolDefaultsAndFont)
{
    tObjektPlotgraf p;
    EXPECT_EQ(p.laufrichtung, 0);
    EXPECT_EQ(p.takt, 1);
    EXPECT_EQ(p.zeitachse, 1);
    EXPECT_EQ(p.zfarbe, 15u);
    EXPECT_EQ(p.wadr, 1);
    EXPECT_EQ(p.sadr, 1);
    EXPECT_EQ(p.symbolindex, 8);
    EXPECT_EQ(p.getkennung(), 9);
    EXPECT_EQ(p.getsize(), 3285);
    EXPECT_EQ(p.name(), "Plotgraf");
    EXPECT_EQ(p.getzsatz(), "3_______.FON");
    EXPECT_EQ(p.getfont(), "3_______.FON");
    ASSERT_EQ(p.Boebel().size(), 8u);
    // The constructor and the tool defaults differ: scale colour 15 becomes 1, and both variable
    // indices go from 1 to 0. Code that needs the defaults of a newly drawn trend has to make this
    // call too.
    p.werkzeugvorgaben();
    EXPECT_EQ(qvx::Real48::toDouble(p.maxwert), 100.0);
    EXPECT_EQ(p.zfarbe, 1u);
    EXPECT_EQ(p.wadr, 0);
    EXPECT_EQ(p.sadr, 0);
}

TEST(tObjektPlotgraf, SharesTheTwoCornerGeometry)
{
    // The corners are given lower right first. The edges are rounded before they are subtracted,
    // 61 - 10 = 51, whereas rounding the difference 50.2 would give 50.
    auto p = plotgraf(60.6, 50, 10.4, 10);
    EXPECT_EQ(p->left, 10);
    EXPECT_EQ(p->width, 51); // round(60.6) - left
    p->scale({0, 0, 100, 80});
    // Scaling keeps the reversed order of the corners and mirroring swaps it, but the running
    // direction stays as it was.
    EXPECT_GT(p->punkt[0].x, p->punkt[1].x);
    p->mirror(true, false, {50, 0});
    EXPECT_LT(p->punkt[0].x, p->punkt[1].x);
    EXPECT_EQ(p->laufrichtung, 0);
    // Index 7 is the last of the eight handles and drags the right edge to x = 150.
    p->setpoint(7, 150, 90);
    EXPECT_EQ(p->left + p->width, 150);
}

TEST(tObjektPlotgraf, OldReaderTakesThePaletteIndexAndReportsACutFile)
{
    tObjektPlotgraf p;
    EXPECT_TRUE(p.oldladen(byteLeser(altDaten())));
    EXPECT_EQ(p.punkt[1], (tpunkt{110, 80}));
    EXPECT_EQ(qvx::Real48::toDouble(p.maxwert), 100.0);
    EXPECT_EQ(p.laufrichtung, 1);
    EXPECT_EQ(p.takt, 4);
    EXPECT_EQ(p.zeitachse, 2);
    EXPECT_EQ(p.zfarbe, vga_farbe(12));
    EXPECT_EQ(p.wadr, 3);
    EXPECT_EQ(p.sadr, 5);
    EXPECT_EQ(p.width, 100);

    // The full data has 35 bytes. Dropping 1 cuts into the closing rule, 3 also into the status
    // variable, and 12 reaches back into maxwert; the reader must notice each of them.
    for (int weglassen : {1, 3, 12}) {
        tObjektPlotgraf kurz;
        EXPECT_FALSE(kurz.oldladen(byteLeser(altDaten(weglassen)))) << weglassen;
    }
    // Inside a group, the cut member ends the group's read with a failure.
    tObjektGrafikGruppe gruppe;
    // In a group each member is preceded by its kind byte, here 9, the value getkennung returns.
    // The byte 0xFF further down closes the group.
    EXPECT_FALSE(gruppe.oldladen(byteLeser(QByteArray(1, '\x09') + altDaten(3))));
    tObjektGrafikGruppe ganz;
    EXPECT_TRUE(ganz.oldladen(byteLeser(QByteArray(1, '\x09') + altDaten() + QByteArray(1, '\xFF'))));
    ASSERT_EQ(ganz.Items.size(), 1u);
    EXPECT_EQ(ganz.Items[0]->getkennung(), 9);
}

TEST(tObjektPlotgraf, SectionedRecordHasAPaletteIndex)
{
    tObjektPlotgraf p;
    // The bounds stand before the direction, as in the project line, but the scale colour is a
    // palette index. The reader takes its fields off the front of the string, so just "weiter" is
    // left for whoever reads next.
    QString st = R"(0;0;0;0;1;0;7;1;"Verlauf";10;20;110;80;0;100;1;5;3;12;3;5;weiter)";
    EXPECT_TRUE(p.newladen(st));
    EXPECT_EQ(p.Objektname, "Verlauf");
    EXPECT_EQ(p.laufrichtung, 1);
    EXPECT_EQ(p.takt, 5);
    EXPECT_EQ(p.zeitachse, 3);
    EXPECT_EQ(p.zfarbe, vga_farbe(12));
    EXPECT_EQ(p.wadr, 3);
    EXPECT_EQ(p.sadr, 5);
    EXPECT_EQ(st, "weiter");
}

TEST(tObjektPlotgraf, BothVariablesCountAndFollowRenumbering)
{
    auto p = plotgraf(0, 0, 10, 10);
    p->wadr = 4;
    p->sadr = 6;
    EXPECT_TRUE(p->VariableUsed(4));
    EXPECT_TRUE(p->VariableUsed(6));
    EXPECT_FALSE(p->VariableUsed(5));
    // Each call changes only the address that holds the old index: 6 to 9 touches sadr, 4 to 2
    // touches wadr.
    p->ChangeVarIdx(6, 9);
    p->ChangeVarIdx(4, 2);
    EXPECT_EQ(p->wadr, 2);
    EXPECT_EQ(p->sadr, 9);
    p->zfarbe = 0x123456;
    p->takt = 7;
    auto kopie = p->objcopy();
    auto &k = static_cast<tObjektPlotgraf &>(*kopie);
    EXPECT_EQ(k.sadr, 9);
    EXPECT_EQ(k.zfarbe, 0x123456u);
    EXPECT_EQ(k.takt, 7);
    EXPECT_EQ(k.punkt, p->punkt);
}

TEST(tObjektPlotgraf, CheckNamesTheMissingVariable)
{
    tProjekt projekt;
    ProjektBezug bezug(&projekt);
    // Only the variables 3 and 5 exist, so an index of 4 is missing in either role.
    for (uint16_t index : {3, 5}) {
        auto v = std::make_unique<tVariable>();
        v->VariablenIndex = index;
        projekt.variablen.push_back(std::move(v));
    }
    struct Fall {
        uint16_t wadr, sadr;
        const char *meldung; // nullptr: passes
    };
    const Fall faelle[] = {
        {3, 5, nullptr},
        {4, 5, "Objekt [Plotgraf] keine gültige Lese-Variable angegeben"},
        {3, 4, "Objekt [Plotgraf] keine gültige Status-Variable angegeben"},
        {4, 4, "Objekt [Plotgraf] keine gültige Status-Variable angegeben"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.wadr << "/" << f.sadr);
        auto p = plotgraf(0, 0, 10, 10);
        p->wadr = f.wadr;
        p->sadr = f.sadr;
        QStringList meldungen;
        EXPECT_EQ(p->ValidCheck(0, [&](int32_t, const QString &z) { meldungen << z; }), f.meldung == nullptr);
        // Stops the test here if the count is wrong, so that meldungen[0] below is not read from
        // an empty list.
        ASSERT_EQ(meldungen.size(), f.meldung ? 1 : 0);
        if (f.meldung) {
            EXPECT_TRUE(meldungen[0].startsWith(QString::fromUtf8(f.meldung))) << meldungen[0].toStdString();
        }
    }
}

namespace {

// Red is the low byte, so 0x0000FF is red. Both differ from the white sheet and the black pen.
constexpr uint32_t Fuellung = 0x0000FF, Skala = 0x00FF00;

// A trend drawn on a white sheet: fill `muster` in red, scale in green.
struct Skalenbild {
    Blatt blatt{240, 200};
    std::unique_ptr<tObjektPlotgraf> p;

    // The corners are computed from left and width, because QRect::right() is one less than their
    // sum. The default box therefore runs from (60, 40) to (160, 100). blatt is declared before p,
    // so the sheet is ready when the body draws.
    Skalenbild(int laufrichtung, int zeitachse, uint16_t muster, QRect r = {60, 40, 100, 60})
        : p(plotgraf(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()))
    {
        p->StiftFarbe = 0;
        p->StiftMuster = 0; // solid
        p->FuellFarbe = Fuellung;
        p->FuellMuster = muster;
        p->laufrichtung = uint8_t(laufrichtung);
        p->zeitachse = uint8_t(zeitachse);
        p->zfarbe = Skala;
        p->draw(*blatt.canvas);
    }
    bool skala(int x, int y) { return blatt.pixel(x, y) == Skala; }
};

} // namespace

TEST(tObjektPlotgraf, TimeScaleBelowHasElevenTicksAndThreeCrossedLabelBoxes)
{
    Skalenbild s(0, 2, 0);
    const int l = 60, b = 100;
    // Ticks every 10 pixels from l to l + 100.
    EXPECT_EQ(s.blatt.zeile(b + 3, Skala, l - 10, l + 110), "..........#" + QString(".........#").repeated(10)
                                                                + QString(10, u'.'));
    EXPECT_TRUE(s.skala(l + 50, b + 1));
    // Label places at l, l + 40 and l + 80: crossed boxes 30 x 8 around them.
    for (int x : {l, l + 40, l + 80}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(s.blatt.zeile(b + 10, Skala, x - 15, x + 15), QString(31, u'#'));
        EXPECT_TRUE(s.skala(x, b + 14)); // where the diagonals cross
        EXPECT_TRUE(s.skala(x - 15, b + 14));
        EXPECT_TRUE(s.skala(x + 15, b + 14));
    }
    // The first two lie in the gaps between boxes, for example l + 20 between 15 and 25. l + 120
    // would be the next label place, but it is past the trend's width of 100.
    for (int x : {l + 20, l + 60, l + 120})
        EXPECT_FALSE(s.skala(x, b + 14)) << x;
}

TEST(tObjektPlotgraf, TimeScaleLeftTicksEveryTenAndLabelsEveryTwenty)
{
    Skalenbild s(1, 3, 0);
    const int l = 60, t = 40;
    for (int y = t; y <= t + 60; ++y) {
        EXPECT_EQ(s.skala(l - 3, y), (y - t) % 10 == 0) << y;
        // The scale line beside the box must have no gaps. Its last pixel may be set or not.
        EXPECT_TRUE(s.skala(l - 1, y) || y == t + 60) << y;
    }
    for (int y : {t, t + 20, t + 40, t + 60})
        EXPECT_TRUE(s.skala(l - 38, y)) << y;
    EXPECT_FALSE(s.skala(l - 38, t + 10));
}

TEST(tObjektPlotgraf, LabelsWithAFillShowTheFontTextOnTheFillColour)
{
    Skalenbild s(0, 2, 1);
    bool hintergrund = false, schrift = false;
    // The area surrounds the first label, below the trend that ends at y = 100, so any fill colour
    // found here belongs to the label. Only the presence of both colours is checked, which leaves
    // the shape of the letters open.
    for (int y = 110; y < 126; ++y)
        for (int x = 45; x < 85; ++x) {
            hintergrund |= s.blatt.pixel(x, y) == Fuellung;
            schrift |= s.skala(x, y);
        }
    EXPECT_TRUE(hintergrund);
    EXPECT_TRUE(schrift);
}

TEST(tObjektPlotgraf, NoScaleWithoutATimeAxisAndNoMarksForOtherDirections)
{
    Skalenbild ohne(0, 1, 0);
    for (int y = 101; y < 130; ++y)
        EXPECT_EQ(ohne.blatt.zeile(y, 0xFFFFFF, 40, 180), QString(141, u'#')) << y;

    // The trend has a time axis and a fill, but a direction other than 0 and 1. Its inside must
    // stay plain fill without arrows, and row 103, where ticks would cross, must stay white.
    Skalenbild andere(2, 2, 1);
    for (int y = 42; y < 99; ++y)
        EXPECT_EQ(andere.blatt.zeile(y, Fuellung, 62, 158), QString(97, u'#')) << y;
    EXPECT_EQ(andere.blatt.zeile(103, 0xFFFFFF, 40, 180), QString(141, u'#'));
}

TEST(tObjektPlotgraf, PlaceholderShowsValueAndTimeArrows)
{
    struct Fall {
        int laufrichtung;
        QPoint wertpfeil, streifen, zeitpfeil, frei;
    };
    // Box (60, 40) to (160, 100): w 100, h 60.
    const Fall faelle[] = {
        {0, {110, 60}, {65, 95}, {140, 70}, {150, 50}},
        {1, {120, 70}, {65, 45}, {110, 90}, {150, 50}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.laufrichtung);
        Skalenbild s(f.laufrichtung, 1, 1);
        for (QPoint p : {f.wertpfeil, f.streifen, f.zeitpfeil})
            EXPECT_NE(s.blatt.pixel(p.x(), p.y()), Fuellung) << p.x() << "," << p.y();
        EXPECT_EQ(s.blatt.pixel(f.frei.x(), f.frei.y()), Fuellung);
    }
}

TEST(tObjektPlotgraf, AScaleFarWiderThanTheSheetDrawsItsMarksWhereTheyFall)
{
    // From far left to far right of the 240-pixel sheet: the marks on the
    // sheet stand every 10 pixels from the trend's left edge, as for a small one.
    Skalenbild s(0, 2, 0, {-32001, 40, 64000, 60});
    const int b = 100;
    for (int x = 0; x < 240; ++x)
        EXPECT_EQ(s.skala(x, b + 3), (x + 32001) % 10 == 0) << x;
    // The same for the vertical scale, read in the tick column three pixels left of the box: the
    // first mark is at y = 7, since 7 + 32003 = 32010.
    Skalenbild senkrecht(1, 3, 0, {60, -32003, 100, 64000});
    for (int y = 0; y < 200; ++y)
        EXPECT_EQ(senkrecht.skala(57, y), (y + 32003) % 10 == 0) << y;
}

// Coordinates may run from -32767 to 32767. -32768 is refused although it would fit a signed
// 16-bit number, and a value like 1e300 must fail the load instead of being converted.
TEST(tObjektPlotgraf, CoordinatesNoTerminalHasAreRefused)
{
    const char *faelle[] = {
        R"(-ObjektPlotgraf("Trend";0;0;0;15;1;1;0;1;10;20;536870911;80;0.1;2.5;0;4;2;255;1;2))",
        R"(-ObjektPlotgraf("Trend";0;0;0;15;1;1;0;1;-32768;20;110;80;0.1;2.5;0;4;2;255;1;2))",
        R"(-ObjektPlotgraf("Trend";0;0;0;15;1;1;0;1;10;20;110;1e300;0.1;2.5;0;4;2;255;1;2))",
    };
    for (const char *zeile : faelle) {
        tObjektPlotgraf p;
        EXPECT_FALSE(p.V7LoadFromProjekt(QString::fromUtf8(zeile), {})) << zeile;
    }
    // Both limits themselves still have to load.
    tObjektPlotgraf rand;
    EXPECT_TRUE(rand.V7LoadFromProjekt(
        R"(-ObjektPlotgraf("Trend";0;0;0;15;1;1;0;1;-32767;20;32767;80;0.1;2.5;0;4;2;255;1;2))", {}));
}
