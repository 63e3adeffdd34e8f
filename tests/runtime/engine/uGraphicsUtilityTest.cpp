/*
 * Paints gradients, patterns, outlines and polygons into a small white image and compares single
 * pixels with the expected colours, then tries the alpha helpers on images of their own. The
 * fixture refills its image white before each test; a test paints through malen and reads the
 * result with bei. Several paintings in one test share that image, so they use separate areas or
 * refill it in between.
 */
#include "uGraphicsUtility.h"

#include "BildTestUmgebung.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

// Red sits in the lowest byte, blue in the third and alpha in the top one, so 0xFF0000FF is opaque
// red. QRgb has red and blue the other way round.
constexpr uint32_t RotDeckend = 0xFF0000FF;
constexpr uint32_t BlauDeckend = 0xFFFF0000;
constexpr uint32_t Schwarz = 0xFF000000;

class Verlauf : public ::testing::Test {
protected:
    void SetUp() override { bild.fill(Qt::white); }
    // The painter ends with this call, so the drawing is complete and the image can be read or
    // refilled afterwards. The returned reference is to the fixture's own image, not a copy.
    template <class F>
    QImage &malen(F &&f)
    {
        QPainter p(&bild);
        f(p);
        return bild;
    }
    QColor bei(int x, int y) const { return farbeBei(bild, x, y); }

    QImage bild{300, 120, QImage::Format_RGB32};
};

TEST_F(Verlauf, SolidStyleCoversAllButTheLastColumnAndRow)
{
    // The last four numbers are edges, with right and bottom exclusive: 0, 0, 100, 50 fills
    // columns 0 to 99 and rows 0 to 49. Pen style 0 keeps an outline out of the result.
    malen([](QPainter &p) { GradientRect(p, 1, RotDeckend, RotDeckend, 0, 1, Schwarz, 0, 0, 100, 50); });
    EXPECT_EQ(bei(0, 0), QColor(Qt::red));
    EXPECT_EQ(bei(99, 49), QColor(Qt::red));
    EXPECT_EQ(bei(100, 20), QColor(Qt::white));
    EXPECT_EQ(bei(20, 50), QColor(Qt::white));
}

TEST_F(Verlauf, StyleBitSevenIsIgnored)
{
    // 129 is 128 + 1, so without bit seven it is the solid style 1.
    malen([](QPainter &p) { GradientRect(p, 129, RotDeckend, RotDeckend, 0, 1, Schwarz, 0, 0, 100, 50); });
    EXPECT_EQ(bei(50, 25), QColor(Qt::red));
}

struct Umrissfall {
    const char *name;
    uint8_t fuellstil;
    uint8_t stiftstil;
    int breite;
    bool umriss;
};

void PrintTo(const Umrissfall &fall, std::ostream *os)
{
    *os << fall.name;
}

class Umriss : public Verlauf, public ::testing::WithParamInterface<Umrissfall> {};

TEST_P(Umriss, DrawnByPenStyleCode)
{
    const Umrissfall &f = GetParam();
    // The rectangle runs from (10, 10) to (60, 40): (10, 30) lies on its left edge and (35, 25) is
    // its centre, so one pixel tells of the outline and the other of the fill.
    malen([&](QPainter &p) { GradientRect(p, f.fuellstil, RotDeckend, RotDeckend, f.stiftstil, f.breite, BlauDeckend, 10, 10, 60, 40); });
    EXPECT_EQ(bei(10, 30) == QColor(Qt::blue), f.umriss);
    EXPECT_EQ(bei(35, 25) == QColor(Qt::red), f.fuellstil == 1);
    if (f.fuellstil != 1) {
        EXPECT_EQ(bei(35, 25), QColor(Qt::white));
    }
}

// Width 0 gives no outline even with pen code 1, and fill styles 0 and 23 paint no inside yet
// still get their outline.
INSTANTIATE_TEST_SUITE_P(Codes, Umriss,
                         ::testing::Values(Umrissfall{"codeZeroNoOutline", 1, 0, 1, false},
                                           Umrissfall{"codeOneSolid", 1, 1, 1, true},
                                           Umrissfall{"codeFiveSolid", 1, 5, 1, true},
                                           Umrissfall{"noFillStyleZero", 0, 1, 1, true},
                                           Umrissfall{"noFillStyle23", 23, 1, 1, true},
                                           Umrissfall{"widthZeroNoOutline", 1, 1, 0, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Verlauf, PatternsTakeBothColours)
{
    // Pattern 2: rows FF FF 00 00 ... colour 1 on rows 0, 1, colour 2 on rows 2, 3.
    malen([](QPainter &p) { GradientRect(p, 2, RotDeckend, BlauDeckend, 0, 1, Schwarz, 0, 0, 16, 16); });
    EXPECT_EQ(bei(3, 0), QColor(Qt::red));
    EXPECT_EQ(bei(3, 1), QColor(Qt::red));
    EXPECT_EQ(bei(3, 2), QColor(Qt::blue));
    // The rows repeat every four: 5 mod 4 is 1, a colour 1 row.
    EXPECT_EQ(bei(3, 5), QColor(Qt::red));
    // Pattern 3: CC, columns 0, 1 colour 1, columns 2, 3 colour 2.
    malen([](QPainter &p) { GradientRect(p, 3, RotDeckend, BlauDeckend, 0, 1, Schwarz, 20, 0, 36, 16); });
    EXPECT_EQ(bei(21, 4), QColor(Qt::red));
    EXPECT_EQ(bei(22, 4), QColor(Qt::blue));
}

TEST_F(Verlauf, TransparentColourLetsTheGroundShow)
{
    malen([](QPainter &p) { GradientRect(p, 2, RotDeckend, 0x00FF0000, 0, 1, Schwarz, 0, 0, 16, 16); });
    EXPECT_EQ(bei(3, 0), QColor(Qt::red));
    EXPECT_EQ(bei(3, 2), QColor(Qt::white));
}

TEST_F(Verlauf, HorizontalRampOverWidth255)
{
    const uint32_t c1 = 0xFF000000, c2 = 0xFF0000FF;  // black to red
    malen([&](QPainter &p) { GradientFill(p, 0, c1, c2, QRect(0, 0, 255, 10)); });
    EXPECT_EQ(bei(0, 5).red(), 0);
    // Band k starts at k - 1 and is two pixels wide, so column c shows band c + 1;
    // the last band stops one step short of colour 2.
    EXPECT_EQ(bei(253, 5).red(), 253);
    EXPECT_EQ(bei(254, 5).red(), 254);
    EXPECT_EQ(bei(100, 5).red(), 100);
    EXPECT_EQ(bei(255, 5), QColor(Qt::white));
}

TEST_F(Verlauf, VerticalRampAndDiagonals)
{
    malen([](QPainter &p) { GradientFill(p, 1, 0xFF000000, 0xFFFFFFFF, QRect(0, 0, 20, 100)); });
    // 100 rows share the ramp of 255, about 2.5 per row, so row 1 stays below 10 and row 98 is
    // near 250.
    EXPECT_LT(bei(10, 1).red(), 10);
    EXPECT_GT(bei(10, 98).red(), 240);
    malen([](QPainter &p) { GradientFill(p, 2, RotDeckend, BlauDeckend, QRect(100, 0, 100, 100)); });
    // Colour 1 in the bottom-left corner, colour 2 in the top-right corner.
    EXPECT_GT(bei(101, 98).red(), 200);
    EXPECT_GT(bei(198, 1).blue(), 200);
    malen([](QPainter &p) { GradientFill(p, 3, RotDeckend, BlauDeckend, QRect(200, 0, 100, 100)); });
    EXPECT_GT(bei(201, 1).red(), 200);
    EXPECT_GT(bei(298, 98).blue(), 200);
}

TEST_F(Verlauf, CornerBandsCloseInOnTheirCorner)
{
    struct Ecke {
        int verlauf;
        QPoint ziel;   // ends in colour 2
        QPoint gegen;  // starts in colour 1
    };
    const Ecke ecken[] = {{4, {1, 1}, {98, 98}}, {5, {98, 1}, {1, 98}}, {6, {1, 98}, {98, 1}}, {7, {98, 98}, {1, 1}}};
    for (const Ecke &e : ecken) {
        // The four styles paint the same square; the refill keeps pixels of one pass out of the
        // next.
        bild.fill(Qt::white);
        malen([&](QPainter &p) { GradientFill(p, e.verlauf, RotDeckend, BlauDeckend, QRect(0, 0, 100, 100)); });
        EXPECT_GT(bei(e.ziel.x(), e.ziel.y()).blue(), 200) << e.verlauf;
        EXPECT_GT(bei(e.gegen.x(), e.gegen.y()).red(), 200) << e.verlauf;
    }
}

TEST_F(Verlauf, EllipsesNeedTenPixels)
{
    malen([](QPainter &p) { GradientFill(p, 8, RotDeckend, BlauDeckend, QRect(0, 0, 9, 9)); });
    EXPECT_EQ(bei(4, 4), QColor(Qt::white));
    malen([](QPainter &p) { GradientFill(p, 8, RotDeckend, BlauDeckend, QRect(20, 0, 10, 10)); });
    EXPECT_NE(bei(25, 5), QColor(Qt::white));
    EXPECT_EQ(bei(20, 0), QColor(Qt::white));
    malen([](QPainter &p) { GradientFill(p, 8, RotDeckend, BlauDeckend, QRect(100, 0, 100, 100)); });
    EXPECT_GT(bei(150, 50).blue(), 150);
    EXPECT_EQ(bei(100, 0), QColor(Qt::white));
}

TEST_F(Verlauf, LinesFromTheBorderToTheCentre)
{
    malen([](QPainter &p) { GradientFill(p, 9, RotDeckend, BlauDeckend, QRect(0, 0, 100, 100)); });
    EXPECT_GT(bei(1, 0).red(), 200);
    EXPECT_GT(bei(99, 99).blue(), 200);
}

TEST_F(Verlauf, PolygonCornersRoundHalfToEven)
{
    // 2.5 becomes 2 and 3.5 becomes 4: the fill spans columns 2 and 3.
    malen([](QPainter &p) {
        // Rounding halves up would give 3 and 4 and leave column 2 white. The right corner 4 is
        // exclusive.
        GradientPolygon(p, {{2.5, 0}, {3.5, 0}, {3.5, 10}, {2.5, 10}}, 1, RotDeckend, RotDeckend, 0, 1, Schwarz, true);
    });
    EXPECT_EQ(bei(1, 5), QColor(Qt::white));
    EXPECT_EQ(bei(2, 5), QColor(Qt::red));
    EXPECT_EQ(bei(3, 5), QColor(Qt::red));
    EXPECT_EQ(bei(4, 5), QColor(Qt::white));
    malen([](QPainter &p) { GradientPolygon(p, {}, 1, RotDeckend, RotDeckend, 1, 1, Schwarz, true); });
}

TEST_F(Verlauf, TrianglesAreCutToTheirShape)
{
    malen([](QPainter &p) {
        // The slanted edge is x + y = 40. (5, 5) lies inside; (35, 35) is within the 40 x 40
        // bounding square but past the edge, so it must stay white.
        GradientPolygon(p, {{0, 0}, {40, 0}, {0, 40}}, 13, RotDeckend, BlauDeckend, 0, 1, Schwarz, false);
    });
    EXPECT_NE(bei(5, 5), QColor(Qt::white));
    EXPECT_EQ(bei(35, 35), QColor(Qt::white));
}

TEST(Alphakanal, Operations)
{
    QImage bild(4, 2, QImage::Format_RGB32);
    bild.fill(qRgb(10, 20, 30));
    // Changes the image in place and turns RGB32 into ARGB32, which can hold the alpha.
    SetAlphaChannel(bild, 77);
    EXPECT_EQ(bild.format(), QImage::Format_ARGB32);
    EXPECT_EQ(bild.pixel(3, 1), qRgba(10, 20, 30, 77));
    ClearAlpha(bild);
    EXPECT_EQ(qAlpha(bild.pixel(0, 0)), 0);
    QImage grau(4, 2, QImage::Format_Grayscale8);
    grau.fill(0);
    grau.scanLine(1)[2] = 200;
    AlphaFromGray(grau, bild);
    EXPECT_EQ(qAlpha(bild.pixel(2, 1)), 200);
    EXPECT_EQ(qAlpha(bild.pixel(1, 1)), 0);
    SetAlphaChannel(bild, 255);
    // Grey 200 leaves the alpha at 255 and grey 0 clears it, whereas AlphaFromGray would copy the
    // 200 itself.
    MaskAlpha(grau, bild);
    EXPECT_EQ(qAlpha(bild.pixel(2, 1)), 255);
    EXPECT_EQ(qAlpha(bild.pixel(0, 0)), 0);
    // Sizes that differ, wrong formats and empty images change nothing.
    QImage klein(2, 2, QImage::Format_Grayscale8);
    klein.fill(255);
    // klein is 2 x 2 and full of 255, so a copy would show as a non-zero alpha at (0, 0).
    AlphaFromGray(klein, bild);
    EXPECT_EQ(qAlpha(bild.pixel(0, 0)), 0);
    QImage leer;
    SetAlphaChannel(leer, 1);
    EXPECT_TRUE(leer.isNull());
    PatternFill(leer, 1, 0, 0, QRect(0, 0, 2, 2));
    EXPECT_EQ(GrayPalette().size(), 256);
    EXPECT_EQ(GrayPalette()[128], qRgb(128, 128, 128));
}

} // namespace
