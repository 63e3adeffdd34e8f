/*
 * Checks the pattern tiles three ways: against the mask they are made from, against the store that
 * keeps them, and against the large tile used for filling. kachel answers from the store, bauen
 * makes a new image on each call, and flaeche gives the large tile. Comparing images with == looks
 * at their pixels, while cacheKey tells whether two QImage objects share the same data, so the two
 * together tell a kept tile from an equal one built again. The store is not reset between tests,
 * so tiles from one may still be there in the next.
 */
#include "Fuellmuster.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

struct Fall {
    const char *name;
    int muster;
    uint32_t farbe;
    uint32_t grund;
};

// Each pixel of a tile as its mask says, with red in the low byte.
void pruefen(const QImage &bild, const Fall &f)
{
    // A failed ASSERT leaves only this helper; the calling loop goes on with its next case.
    ASSERT_EQ(bild.size(), QSize(8, 8)) << f.name;
    // Turns a colour with red in the low byte into Qt's order: 0x102030 gives red 0x30, green 0x20
    // and blue 0x10.
    const auto rgb = [](uint32_t c) { return qRgb(int(c & 255), int(c >> 8 & 255), int(c >> 16 & 255)); };
    const auto &maske = Fuellmuster::maske(f.muster);
    // The highest bit of a mask row is the leftmost pixel, so a row of 0x81 would set x = 0 and x
    // = 7.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(bild.pixel(x, y), (maske[y] & (0x80 >> x)) ? rgb(f.farbe) : rgb(f.grund))
                << f.name << " at " << x << "," << y;
}

const Fall faelle[] = {
    {"solid green over black", 1, 0x00FF00, 0},
    {"bands red over black", 2, 0x0000FF, 0},
    {"diagonal blue over white", 3, 0xFF0000, 0xFFFFFF},
    {"weave grey over yellow", 6, 0x808080, 0x00FFFF},
    {"grid black over white", 7, 0, 0xFFFFFF},
    {"dots dark over light", 11, 0x102030, 0xF0E0D0},
    {"no pattern", 0, 0x00FF00, 0x123456},
};

} // namespace

TEST(Fuellmuster, AKeptTileEqualsAFreshOneAndIsBuiltOnce)
{
    for (const Fall &f : faelle) {
        const QImage erst = Fuellmuster::kachel(f.muster, f.farbe, f.grund);
        const QImage neu = Fuellmuster::bauen(f.muster, f.farbe, f.grund);
        EXPECT_EQ(erst, neu) << f.name;
        pruefen(erst, f);
        const QImage wieder = Fuellmuster::kachel(f.muster, f.farbe, f.grund);
        EXPECT_EQ(wieder.cacheKey(), erst.cacheKey()) << f.name << ": built again";
        EXPECT_NE(neu.cacheKey(), erst.cacheKey()) << f.name;
    }
}

TEST(Fuellmuster, TheColourPairChoosesTheTile)
{
    const QImage gruen = Fuellmuster::kachel(4, 0x00FF00);
    const QImage gruenWeiss = Fuellmuster::kachel(4, 0x00FF00, 0xFFFFFF);
    const QImage rot = Fuellmuster::kachel(4, 0x0000FF);
    const QImage anderesMuster = Fuellmuster::kachel(5, 0x00FF00);
    EXPECT_NE(gruen, gruenWeiss);
    EXPECT_NE(gruen, rot);
    EXPECT_NE(gruen, anderesMuster);
    // Shows what leaving out the third argument means: the ground is then 0.
    EXPECT_EQ(gruen, Fuellmuster::bauen(4, 0x00FF00, 0));
    EXPECT_EQ(gruenWeiss, Fuellmuster::bauen(4, 0x00FF00, 0xFFFFFF));
}

TEST(Fuellmuster, TheStoreKeepsABoundedNumberOfTilesAndDropsTheOldestFirst)
{
    // Asked for first, so a store that dropped tiles by age of entry would lose this one before
    // the next.
    const QImage oft = Fuellmuster::kachel(9, 0x010101);
    const QImage selten = Fuellmuster::kachel(9, 0x020202);
    // More colours than the store holds, the often used tile asked between them.
    for (uint32_t i = 0; i < uint32_t(Fuellmuster::Vorrat) + 8; ++i) {
        Fuellmuster::kachel(10, 0x100000 + i);
        // Each request renews the tile's last use, which has to keep it in the store through the
        // whole loop.
        ASSERT_EQ(Fuellmuster::kachel(9, 0x010101).cacheKey(), oft.cacheKey()) << i;
    }
    const QImage neu = Fuellmuster::kachel(9, 0x020202);
    EXPECT_NE(neu.cacheKey(), selten.cacheKey()) << "the tile used longest ago was kept";
    // The rebuilt tile has new data but the same pixels, so dropping a tile costs time and never
    // changes a drawing.
    EXPECT_EQ(neu, selten);
}

TEST(Fuellmuster, TheLargeTileFillsTheSamePixelsAsTheSmallOne)
{
    for (const Fall &f : faelle) {
        const QImage gross = Fuellmuster::flaeche(f.muster, f.farbe, f.grund);
        ASSERT_EQ(gross.size(), QSize(Fuellmuster::Flaechenseite, Fuellmuster::Flaechenseite)) << f.name;
        EXPECT_EQ(Fuellmuster::flaeche(f.muster, f.farbe, f.grund).cacheKey(), gross.cacheKey()) << f.name;
        QImage mitKlein(150, 100, QImage::Format_RGB32), mitGross(150, 100, QImage::Format_RGB32);
        // A brush texture is laid out from the painter's origin, not from the shape, so both
        // sheets must agree wherever the slanted edges cut the pattern.
        const QPolygon form({QPoint(3, 5), QPoint(140, 9), QPoint(120, 97), QPoint(7, 70)});
        for (auto [bild, kachel] : {std::pair{&mitKlein, Fuellmuster::kachel(f.muster, f.farbe, f.grund)},
                                    std::pair{&mitGross, gross}}) {
            bild->fill(Qt::white);
            // Ends with each round of the loop, so both images are finished before they are
            // compared.
            QPainter maler(bild);
            maler.setPen(Qt::NoPen);
            maler.setBrush(QBrush(kachel));
            maler.drawPolygon(form);
        }
        EXPECT_EQ(mitGross, mitKlein) << f.name;
    }
}
