/*
 * Unit tests for the base graphic object, with some rectangle and line cases. They pin default
 * values, hit testing, the switching rule, the changed flag, drawing and the reading of old binary
 * records. Drawing tests let an object or a static helper paint on a small Blatt bitmap, then
 * compare pixels or a row rendered as text. Reading tests feed bytes through byteLeser and check
 * the resulting fields. Objects and bitmaps are local, so tests share no state through them.
 */
#include "Fuellmuster.h"
#include "ObjektTestHilfen.h"
#include "tObjektLinie.h"
#include "tObjektRechteck.h"

#include "qvxtypes.h"
#include "Real48.h"

#include <gtest/gtest.h>

using qvx::ColorValue::None;

namespace {

// Red sits in the low byte and blue in the high one.
constexpr uint32_t Rot = 0x0000FF;
constexpr uint32_t Blau = 0xFF0000;
constexpr uint32_t Weiss = 0xFFFFFF;
constexpr uint32_t Schwarz = 0;

} // namespace

TEST(tGrObjekt, ConstructorGivesTheDocumentedDefaults)
{
    tGrObjekt o;
    EXPECT_EQ(o.datatype, SatzListe);
    EXPECT_TRUE(o.fVisible);
    EXPECT_FALSE(o.fmarkiert);
    EXPECT_EQ(o.left, 0);
    EXPECT_EQ(o.top, 0);
    EXPECT_EQ(o.width, 100);
    EXPECT_EQ(o.height, 100);
    EXPECT_TRUE(o.changed);
    EXPECT_EQ(o.StiftFarbe, 15u);
    EXPECT_EQ(o.Stiftbreite, 1);
    EXPECT_EQ(o.StiftMuster, 1);
    EXPECT_EQ(o.FuellFarbe, 0u);
    EXPECT_EQ(o.FuellMuster, 1);
    EXPECT_EQ(o.SW_Art, 0);
    EXPECT_EQ(o.getkennung(), 100);
    EXPECT_EQ(o.getanz(), 1);
    EXPECT_EQ(o.getanzobj(), 1);
    EXPECT_EQ(o.getsize(), 0);
    EXPECT_FALSE(o.ifgruppenobject());

    // A rectangle starts in rotate mode, so marking it for the first time switches it to
    // qle_bmNormal.
    tObjektRechteck r;
    EXPECT_EQ(r.getkennung(), 2);
    EXPECT_EQ(r.getsymbolindex(), 3);
    EXPECT_EQ(r.BoebelMode, qle_bmRotate);
}

TEST(tGrObjekt, NameFallsBackToTheKindsText)
{
    tGrObjekt o;
    EXPECT_EQ(o.ObjName(), "Objekt");
    tObjektLinie l;
    EXPECT_EQ(l.ObjName(), "Linie");
    l.Objektname = "Zuleitung";
    EXPECT_EQ(l.ObjName(), "Zuleitung");
}

TEST(tGrObjekt, HitTestIncludesTheRightAndBottomEdge)
{
    tGrObjekt o;
    EXPECT_TRUE(o.getroffen(0, 0));
    // The far edge still counts as a hit: 0 + 100 is inside, 101 is not.
    EXPECT_TRUE(o.getroffen(100, 100));
    EXPECT_FALSE(o.getroffen(101, 50));
    EXPECT_FALSE(o.getroffen(50, -1));
    EXPECT_EQ(o.GetCursorId(50, 50), 24);
    EXPECT_EQ(o.GetCursorId(150, 50), -1);
}

TEST(tGrObjekt, IntersectNeedsTheRectangleStrictlyInsideTheBox)
{
    tGrObjekt o;
    o.left = 10;
    o.top = 10;
    o.width = 50;
    o.height = 50;
    // The object spans 10 to 60 on both axes. The corners may come in different orders; these
    // three calls describe the same box from 0 to 200.
    EXPECT_TRUE(o.intersect({0, 0}, {200, 200}));
    EXPECT_TRUE(o.intersect({200, 200}, {0, 0}));
    EXPECT_TRUE(o.intersect({200, 0}, {0, 200}));
    // Touching is not enough: x = 10 is the object's left edge and x = 60 its right edge (10 +
    // 50).
    EXPECT_FALSE(o.intersect({10, 0}, {200, 200}));
    EXPECT_FALSE(o.intersect({0, 0}, {60, 200}));
}

TEST(tGrObjekt, VariableUseNeedsARuleButRenumberingDoesNot)
{
    tGrObjekt o;
    // Setting the index directly leaves SW_Art at 0, so there is no rule and 7 does not count as
    // used. ChangeVarIdx renumbers it regardless of SW_Art.
    o.SW_VarIdx = 7;
    EXPECT_FALSE(o.VariableUsed(7));
    EXPECT_FALSE(o.hat_schalteigenschaft());
    o.ChangeVarIdx(7, 9);
    EXPECT_EQ(o.SW_VarIdx, 9);
    o.setswitchdata(3, 12.5, 9);
    EXPECT_TRUE(o.VariableUsed(9));
    EXPECT_TRUE(o.hat_schalteigenschaft());
    uint16_t art = 0, idx = 0;
    double grenze = 0;
    o.getswitchdata(art, grenze, idx);
    EXPECT_EQ(art, 3);
    EXPECT_EQ(grenze, 12.5);
    EXPECT_EQ(idx, 9);
    o.ChangeVarIdx(8, 1);
    EXPECT_EQ(o.SW_VarIdx, 9);
}

TEST(tGrObjekt, SettersMarkChangedOnlyWhenTheValueDiffers)
{
    tGrObjekt o;
    // The constructor leaves changed set, so clear it first. The values below equal the
    // constructor defaults and must follow them if those change.
    o.changed = false;
    o.setsf(15);
    o.setsb(1);
    o.setsm(1);
    o.setff(0);
    o.setfm(1);
    o.SetVisible(true);
    EXPECT_FALSE(o.changed);
    o.setff(Rot);
    EXPECT_TRUE(o.changed);
    EXPECT_EQ(o.FuellFarbe, Rot);
}

TEST(tGrObjekt, MarkingTheSameValueChangesNothing)
{
    tObjektRechteck r;
    r.setmarkiert(true);
    EXPECT_EQ(r.BoebelMode, qle_bmNormal);
    // Any mode but qle_bmNormal would do: it shows whether a repeated setmarkiert(true) wrongly
    // resets the mode.
    r.setBoebelMode(qle_bmPoints);
    r.changed = false;
    r.setmarkiert(true);
    EXPECT_EQ(r.BoebelMode, qle_bmPoints);
    EXPECT_FALSE(r.changed);
    r.setmarkiert(false);
    EXPECT_EQ(r.BoebelMode, qle_bmNormal);
    EXPECT_TRUE(r.changed);
}

TEST(tGrObjekt, SetStyleTakesPenAndBrushFromTheObjectOrTheGreyOverlay)
{
    // Each row pairs an object's pen and fill values with the canvas styles they must give. None
    // as colour overrides the pattern: the pen becomes solid and the brush clear, although pattern
    // 1 would be dotted or solid.
    struct Row { const char *name; uint32_t stift; uint16_t muster; uint32_t fuell; uint16_t fmuster;
                 TCanvas::TPenStyle stil; TCanvas::TBrushStyle pinsel; };
    const Row rows[] = {
        {"solid", Rot, 0, Blau, 1, TCanvas::psSolid, TCanvas::bsSolid},
        {"dotted", Rot, 1, Blau, 2, TCanvas::psDot, TCanvas::bsHorizontal},
        {"dashDot", Rot, 2, Blau, 3, TCanvas::psDashDot, TCanvas::bsFDiagonal},
        {"dashed", Rot, 3, Blau, 5, TCanvas::psDash, TCanvas::bsBDiagonal},
        {"dashDotDot", Rot, 4, Blau, 7, TCanvas::psDashDotDot, TCanvas::bsCross},
        {"none", Rot, 5, Blau, 8, TCanvas::psClear, TCanvas::bsDiagCross},
        {"insideFrame", Rot, 6, Blau, 9, TCanvas::psInsideFrame, TCanvas::bsVertical},
        {"noPenColourIsSolid", None, 1, Blau, 0, TCanvas::psSolid, TCanvas::bsClear},
        {"noFillColourIsClear", Rot, 0, None, 1, TCanvas::psSolid, TCanvas::bsClear},
    };
    Blatt b(4, 4);
    for (const Row &row : rows) {
        tGrObjekt o;
        o.StiftFarbe = row.stift;
        o.StiftMuster = row.muster;
        o.Stiftbreite = 3;
        o.FuellFarbe = row.fuell;
        o.FuellMuster = row.fmuster;
        // The canvas is shared by the rows; a different mode beforehand proves that SetStyle
        // itself sets pmCopy.
        b.canvas->Pen.Mode = TCanvas::pmXor;
        o.SetStyle(*b.canvas, false);
        EXPECT_EQ(b.canvas->Pen.Style, row.stil) << row.name;
        EXPECT_EQ(b.canvas->Brush.Style, row.pinsel) << row.name;
        EXPECT_EQ(b.canvas->Pen.Mode, TCanvas::pmCopy) << row.name;
        EXPECT_EQ(b.canvas->Pen.Width, 3) << row.name;
        EXPECT_EQ(b.canvas->Pen.Color, row.stift) << row.name;
        EXPECT_EQ(b.canvas->Font.Color, row.stift) << row.name;
        EXPECT_EQ(b.canvas->Brush.Color, row.fuell) << row.name;
    }
    tGrObjekt o;
    // The overlay replaces the object's colours with grey but keeps its styles: pen pattern 3
    // stays dashed and the default fill pattern 1 stays solid.
    o.StiftMuster = 3;
    o.SetStyle(*b.canvas, true);
    EXPECT_EQ(b.canvas->Pen.Mode, TCanvas::pmNotXor);
    EXPECT_EQ(b.canvas->Pen.Style, TCanvas::psDash);
    EXPECT_EQ(b.canvas->Pen.Color, 0x808080u);
    EXPECT_EQ(b.canvas->Brush.Color, 0x808080u);
    EXPECT_EQ(b.canvas->Brush.Style, TCanvas::bsSolid);
}

TEST(tGrObjekt, EveryFillPatternTilesItsMaskInTheFillColourOverBlack)
{
    for (int muster = 1; muster < Fuellmuster::Anzahl; ++muster) {
        Blatt b(20, 20, Weiss);
        b.canvas->Pen.Color = Blau;
        // With None as border colour the blue pen must not show, so the edge pixels carry the
        // pattern too.
        tGrObjekt::polygon(*b.canvas, uint16_t(muster), Rot, None, {{0, 0}, {17, 0}, {17, 17}, {0, 17}});
        const auto &maske = Fuellmuster::maske(muster);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // A mask has one byte per row, with the leftmost pixel in the top bit. At x = 10,
                // y = 9 that is row 1, bit 0x80 >> 2 = 0x20. Sixteen pixels cover two tiles each
                // way.
                const bool gesetzt = maske[y % 8] & (0x80 >> (x % 8));
                ASSERT_EQ(b.pixel(x, y), gesetzt ? Rot : Schwarz) << "pattern " << muster << " at " << x << "," << y;
            }
        EXPECT_EQ(b.pixel(18, 18), Weiss) << muster;
    }
}

TEST(tGrObjekt, PolygonWithoutFillColourDrawsTheOutlineOnly)
{
    Blatt b(20, 20, Weiss);
    b.canvas->Pen.Color = Blau;
    tGrObjekt::polygon(*b.canvas, 1, None, Blau, {{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}});
    EXPECT_EQ(b.pixel(2, 2), Blau);
    EXPECT_EQ(b.pixel(12, 7), Blau);
    EXPECT_EQ(b.pixel(7, 7), Weiss);

    Blatt c(20, 20, Weiss);
    c.canvas->Pen.Color = Blau;
    tGrObjekt::polygon(*c.canvas, 1, Rot, None, {{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}});
    EXPECT_EQ(c.pixel(2, 2), Rot);
    EXPECT_EQ(c.pixel(7, 7), Rot);
    EXPECT_EQ(c.zeile(5, Blau), QString(20, u'.'));

    // Pattern 12 gives no fill, but polygon keeps the border, whereas Rectangle draws nothing for
    // style 12.
    Blatt d(20, 20, Weiss);
    d.canvas->Pen.Color = Blau;
    tGrObjekt::polygon(*d.canvas, 12, Rot, Blau, {{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}});
    EXPECT_EQ(d.pixel(2, 7), Blau);
    EXPECT_EQ(d.pixel(7, 7), Weiss);
}

TEST(tGrObjekt, RectangleFillsByStyleAndLeavesOutRightAndBottom)
{
    struct Row { const char *name; uint16_t stil; uint32_t innen; uint32_t rand; };
    const Row rows[] = {
        {"outline", 0, Weiss, Blau}, {"solid", 1, Rot, Blau}, {"pattern2Row0", 2, Schwarz, Blau},
        {"noneAbove11", 12, Weiss, Weiss}};
    for (const Row &row : rows) {
        Blatt b(20, 20, Weiss);
        b.canvas->Pen.Color = Blau;
        // Right and bottom are exclusive: 12 and 10 make column 11 and row 9 the last ones
        // painted.
        tGrObjekt::Rectangle(*b.canvas, row.stil, Rot, Blau, 2, 0, 12, 10);
        EXPECT_EQ(b.pixel(6, 0), row.rand) << row.name;
        EXPECT_EQ(b.pixel(11, 5), row.rand) << row.name;
        EXPECT_EQ(b.pixel(12, 5), Weiss) << row.name;
        EXPECT_EQ(b.pixel(6, 10), Weiss) << row.name;
        EXPECT_EQ(b.pixel(8, 8), row.stil == 2 ? Schwarz : row.innen) << row.name;
        // The pattern repeats after eight rows, so y = 8 is tile row 0 again and black, while row
        // 2 is red.
        if (row.stil == 2) {
            EXPECT_EQ(b.pixel(8, 2), Rot);
            EXPECT_EQ(b.pixel(8, 3), Schwarz);
        }
    }
}

TEST(tGrObjekt, PenStylesDrawTheirDashes)
{
    // In pixel, # marks a red pixel. The line omits its end point, so column 39 stays empty. Dots
    // are 3 on, 3 off; dashes 18 on, 6 off; dash-dot repeats after 9 + 6 + 3 + 6 = 24 pixels.
    struct Row { const char *name; uint16_t muster; uint16_t breite; const char *pixel; };
    const Row rows[] = {
        {"solid", 0, 1, "#######################################."},
        {"dotted", 1, 1, "###...###...###...###...###...###...###."},
        {"dashDot", 2, 1, "#########......###......#########......."},
        {"dashed", 3, 1, "##################......###############."},
        {"dashDotDot", 4, 1, "#########...###...###...#########...###."},
        {"none", 5, 1, "........................................"},
        {"insideFrame", 6, 1, "#######################################."},
        {"wideDottedIsSolid", 1, 2, "#######################################."},
    };
    for (const Row &row : rows) {
        Blatt b(40, 4, Weiss);
        tObjektLinie l;
        l.StiftFarbe = Rot;
        l.StiftMuster = row.muster;
        l.Stiftbreite = row.breite;
        l.punkt = {tpunkt{0, 1}, tpunkt{39, 1}};
        l.NeuBerechnen();
        l.draw(*b.canvas);
        EXPECT_EQ(b.zeile(1, Rot), QString::fromLatin1(row.pixel)) << row.name;
        EXPECT_FALSE(l.changed) << row.name;
    }
}

TEST(tGrObjekt, ColorFrameRunsBothSidesTowardsTheMiddleColour)
{
    Blatt b(12, 12, 0x123456);
    // The outer ring has the pure side colour, the inner one lies halfway to the middle colour:
    // 0xFF and 0x80 give 191.5, expected as 0xC0, and 0x00 and 0x80 give 0x40. Column and row 9
    // are painted here.
    tGrObjekt::ColorFrame(*b.canvas, 0, 0, 9, 9, 2, Weiss, 0x808080, Schwarz);
    EXPECT_EQ(b.pixel(3, 0), Weiss);
    EXPECT_EQ(b.pixel(0, 3), Weiss);
    EXPECT_EQ(b.pixel(9, 3), Schwarz);
    EXPECT_EQ(b.pixel(3, 9), Schwarz);
    EXPECT_EQ(b.pixel(3, 1), 0xC0C0C0u);
    EXPECT_EQ(b.pixel(8, 3), 0x404040u);
    EXPECT_EQ(b.pixel(4, 4), 0x123456u);
    Blatt leer(12, 12, 0x123456);
    tGrObjekt::ColorFrame(*leer.canvas, 0, 0, 9, 9, 0, Weiss, 0x808080, Schwarz);
    tGrObjekt::ColorFrame(*leer.canvas, 0, 0, 9, 9, -2, Weiss, 0x808080, Schwarz);
    EXPECT_EQ(leer.pixel(3, 0), 0x123456u);
    // The red part is cut to one byte, so 257 becomes 1.
    EXPECT_EQ(tGrObjekt::RGBtoColor(256 + 1, 2, 3), 0x030201u);
}

TEST(tGrObjekt, DreheTurnsClockwiseOnTheScreen)
{
    // Screen y grows downwards, so (10, 0) to (0, 10) is clockwise. The point is turned in place,
    // and 450 degrees act like 90.
    double x = 10, y = 0;
    tGrObjekt::drehe(x, y, 90);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 10, 1e-9);
    tGrObjekt::drehe(x, y, 450);
    EXPECT_NEAR(x, -10, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
}

TEST(tGrObjekt, OldBinaryStyleAndSwitchDataRead)
{
    tGrObjekt o;
    // Byte order: pen colour, width, pen pattern, fill colour, fill pattern. Colours are palette
    // numbers, except 0xFF, which becomes None.
    ASSERT_TRUE(o.loadstyle(byteLeser(QByteArray("\x04\x02\x03\xFF\x05", 5))));
    EXPECT_EQ(o.StiftFarbe, vga_farbe(4));
    EXPECT_EQ(o.Stiftbreite, 2);
    EXPECT_EQ(o.StiftMuster, 3);
    EXPECT_EQ(o.FuellFarbe, None);
    EXPECT_EQ(o.FuellMuster, 5);

    tGrObjekt s;
    // The record is a 16-bit kind, a 6-byte Real48 limit and a 16-bit index, low byte first, so 07
    // 01 reads as 0x107. Explicit lengths keep the zero bytes in the literals.
    QByteArray regel("\x03\x00", 2);
    const auto real = qvx::Real48::fromDouble(12.5);
    regel.append(reinterpret_cast<const char *>(real.data()), 6);
    regel.append("\x07\x01", 2);
    ASSERT_TRUE(s.loadswitch(byteLeser(regel)));
    EXPECT_EQ(s.SW_Art, 3);
    EXPECT_EQ(s.SW_Grenzwert, 12.5);
    EXPECT_EQ(s.SW_VarIdx, 0x107);

    tGrObjekt ohne;
    // Kind 0 ends the record after two bytes; reading further would swallow the 09 that belongs to
    // the next data.
    const tload leser = byteLeser(QByteArray("\x00\x00\x09", 3));
    ASSERT_TRUE(ohne.loadswitch(leser));
    EXPECT_EQ(ohne.SW_Art, 0);
    uint8_t rest = 0;
    EXPECT_EQ(leser(&rest, 1), 1);
    EXPECT_EQ(rest, 9);
}

TEST(tGrObjekt, ShortOldReadsFailWithoutStaleBytes)
{
    tGrObjekt o;
    // Bytes that never arrive count as zero: the pen pattern becomes 0, not the constructor's 1,
    // and the fill colour palette entry 0.
    EXPECT_FALSE(o.loadstyle(byteLeser(QByteArray("\x04\x02", 2))));
    EXPECT_EQ(o.StiftFarbe, vga_farbe(4));
    EXPECT_EQ(o.StiftMuster, 0);
    EXPECT_EQ(o.FuellFarbe, vga_farbe(0));
    tGrObjekt s;
    EXPECT_FALSE(s.loadswitch(byteLeser(QByteArray("\x03\x00\x01", 3))));
    EXPECT_EQ(s.SW_Art, 3);
    EXPECT_EQ(s.SW_VarIdx, 0);
    EXPECT_FALSE(s.loadstyle({}));
}
