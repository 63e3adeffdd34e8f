/*
 * Checks how pictures are read, encoded and scaled, comparing pixels and bytes with values worked
 * out by hand. Small images come from bild() or are saved into a TempDir that belongs to one test,
 * so the tests share no state. The file cases save a picture under a chosen name and read it back
 * through Bilddatei::laden(), which goes by the extension and answers a null image when the
 * content does not fit it. The scaling cases separate strecken(), which repeats whole source
 * pixels, from bitmap_skalieren(), which blends neighbours and changes its argument in place.
 */
#include "Bilddatei.h"
#include "bitmap_skalieren.h"

#include "TempDir.h"

#include <QColor>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Pixels are given row by row, top row first. The list must hold at least breite * hoehe entries,
// since the iterator advances without a check against its end.
QImage bild(int breite, int hoehe, std::initializer_list<QRgb> pixel)
{
    QImage b(breite, hoehe, QImage::Format_RGB888);
    auto it = pixel.begin();
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            b.setPixel(x, y, *it++);
    return b;
}

// The file is 62 bytes (0x3e): 54 of headers (0x36, where the pixels begin) plus 2 rows of 4
// bytes. The positive height in the header, here 2, is what marks the rows as bottom-up.
TEST(Bilddatei, WritesA24BitWindowsBitmapBottomUpWithPaddedRows)
{
    // 1 x 2: top red, bottom blue. Rows of 3 bytes padded to 4, bottom row first.
    const QByteArray erwartet = QByteArray::fromHex(
        "424d"       "3e000000" "0000" "0000" "36000000"
        "28000000" "01000000" "02000000" "0100" "1800" "00000000" "08000000"
        "00000000" "00000000" "00000000" "00000000"
        "ff000000"   // blue (B G R) + pad
        "0000ff00"); // red
    EXPECT_EQ(Bilddatei::alsBmp24(bild(1, 2, {qRgb(255, 0, 0), qRgb(0, 0, 255)})), erwartet);
}

TEST(Bilddatei, StretchesEachTargetPixelFromTheSourcePixelItFallsOn)
{
    // Doubling the width gives source column x * 2 / 4, so columns 0 to 3 read 0, 0, 1, 1 with no
    // blending, and the rows map one to one.
    const QImage quelle = bild(2, 2, {qRgb(1, 0, 0), qRgb(2, 0, 0), qRgb(3, 0, 0), qRgb(4, 0, 0)});
    const QImage ziel = Bilddatei::strecken(quelle, 4, 2);
    EXPECT_EQ(ziel.format(), QImage::Format_RGB888);
    const int rot[2][4] = {{1, 1, 2, 2}, {3, 3, 4, 4}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(qRed(ziel.pixel(x, y)), rot[y][x]) << x << "," << y;
    // A null source still yields an image of the requested size, black rather than uninitialised.
    const QImage leer = Bilddatei::strecken(QImage(), 3, 2);
    EXPECT_EQ(leer.size(), QSize(3, 2));
    EXPECT_EQ(leer.pixel(2, 1), qRgb(0, 0, 0));
}

TEST(Bilddatei, LoadsJpegByItsExtensionInAnyCaseAndOtherFilesAsBitmaps)
{
    TempDir dir;
    QImage rot(3, 2, QImage::Format_RGB32);
    rot.fill(Qt::red);
    // The format is passed to save() explicitly, so name and content can disagree, as in c.bmp
    // below.
    ASSERT_TRUE(rot.save(dir.file(QStringLiteral("a.JPEG")), "JPG"));
    ASSERT_TRUE(rot.save(dir.file(QStringLiteral("b.bmp")), "BMP"));
    ASSERT_TRUE(rot.save(dir.file(QStringLiteral("c.bmp")), "JPG"));
    EXPECT_TRUE(Bilddatei::istJpeg(QStringLiteral("x.Jpg")));
    EXPECT_FALSE(Bilddatei::istJpeg(QStringLiteral("x.png")));
    const QImage jpeg = Bilddatei::laden(dir.file(QStringLiteral("a.JPEG")));
    // No pixel is compared here: JPEG is lossy, so red need not come back as exactly 255, 0, 0.
    EXPECT_EQ(jpeg.size(), QSize(3, 2));
    EXPECT_EQ(jpeg.format(), QImage::Format_RGB888);
    EXPECT_EQ(Bilddatei::laden(dir.file(QStringLiteral("b.bmp"))).pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_TRUE(Bilddatei::laden(dir.file(QStringLiteral("c.bmp"))).isNull());  // a JPEG named .bmp
    EXPECT_TRUE(Bilddatei::laden(dir.file(QStringLiteral("fehlt.bmp"))).isNull());
}

TEST(Bilddatei, OtherPictureFormatsAreReadByTheirExtension)
{
    TempDir dir;
    QImage gruen(4, 3, QImage::Format_RGB32);
    gruen.fill(Qt::green);
    ASSERT_TRUE(gruen.save(dir.file(QStringLiteral("a.PNG")), "PNG"));
    ASSERT_TRUE(gruen.save(dir.file(QStringLiteral("b.bmp")), "PNG"));
    const QImage png = Bilddatei::laden(dir.file(QStringLiteral("a.PNG")));
    ASSERT_EQ(png.size(), QSize(4, 3));
    EXPECT_EQ(png.format(), QImage::Format_RGB888);
    EXPECT_EQ(png.pixel(3, 2), qRgb(0, 255, 0));
    EXPECT_TRUE(Bilddatei::laden(dir.file(QStringLiteral("b.bmp"))).isNull()); // a PNG named .bmp
    const struct {
        const char *datei;
        QByteArray format;
    } faelle[] = {{"x.png", "png"}, {"x.BMP", "BMP"}, {"x.jpeg", "JPG"}, {"x", "BMP"}, {"x.unbekannt", "BMP"}};
    // A name with no extension or an unknown one counts as BMP; png keeps its extension as the
    // format name, while jpeg becomes JPG.
    for (const auto &f : faelle)
        EXPECT_EQ(Bilddatei::format(QString::fromLatin1(f.datei)), f.format) << f.datei;
    const QStringList endungen = Bilddatei::endungen();
    ASSERT_GE(endungen.size(), 4);
    // Only the first three entries have a fixed place; png may stand anywhere after them, and
    // further formats may be present.
    EXPECT_EQ(endungen.mid(0, 3), (QStringList{"bmp", "jpg", "jpeg"}));
    EXPECT_TRUE(endungen.contains(QStringLiteral("png")));
    const QString filter = Bilddatei::dateifilter();
    EXPECT_TRUE(filter.startsWith(QStringLiteral("Bilder (*.bmp *.jpg *.jpeg ")));
    EXPECT_TRUE(filter.endsWith(QStringLiteral(";;Windows Bitmap (*.bmp);;JPEG (*.jpg *.jpeg);;PNG (*.png)")));
}

// A Windows bitmap or a JPEG cut short is refused (the decoders would fill
// the missing part in); the whole file, and bytes after its end, are taken.
TEST(Bilddatei, APictureCutShortIsRefusedLikeACutPng)
{
    TempDir dir;
    QImage rot(20, 10, QImage::Format_RGB32);
    rot.fill(Qt::red);
    for (const char *art : {"BMP", "JPG"}) {
        const QString ganz = dir.file(QStringLiteral("ganz.") + QString::fromLatin1(art).toLower());
        ASSERT_TRUE(rot.save(ganz, art));
        QFile datei(ganz);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QByteArray bytes = datei.readAll();
        // For the bitmap, 60 bytes are the 54 header bytes plus two pixels, so the header is
        // intact and promises 10 rows of 20 pixels that are not there.
        const struct {
            const char *name;
            qsizetype laenge;
        } faelle[] = {{"header and six bytes", 60}, {"half", bytes.size() / 2}, {"one byte short", bytes.size() - 1}};
        for (const auto &fall : faelle) {
            const QString pfad = dir.file(QStringLiteral("cut.") + QString::fromLatin1(art).toLower());
            QFile cut(pfad);
            // The same name serves all three lengths, so earlier content must go before the next
            // cut is written.
            ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cut.write(bytes.left(fall.laenge));
            cut.close();
            EXPECT_TRUE(Bilddatei::laden(pfad).isNull()) << art << ' ' << fall.name;
            EXPECT_FALSE(Bilddatei::istBild(bytes.left(fall.laenge), pfad)) << art << ' ' << fall.name;
        }
        EXPECT_EQ(Bilddatei::laden(ganz).size(), QSize(20, 10)) << art;
        EXPECT_TRUE(Bilddatei::istBild(bytes, ganz)) << art;
        EXPECT_TRUE(Bilddatei::istBild(bytes + QByteArray(7, 'x'), ganz)) << art;  // bytes after the end do no harm
    }
}

TEST(bitmap_skalieren, TwoByTwoToFourByFourSamplesInsideTheSource)
{
    // The step is (source - 1) / target, here 1 / 4, so target x reads source position x * 0.25
    // and the last column stops at 0.75, short of the second source pixel.
    QImage b = bild(2, 2, {qRgb(0, 0, 0), qRgb(100, 0, 0), qRgb(0, 200, 0), qRgb(100, 200, 40)});
    bitmap_skalieren(b, 4, 4);
    ASSERT_EQ(b.size(), QSize(4, 4));
    EXPECT_EQ(b.pixel(0, 0), qRgb(0, 0, 0));
    // fx = 0.25, 0.5, 0.75 across; fy likewise down.
    EXPECT_EQ(qRed(b.pixel(1, 0)), 25);
    EXPECT_EQ(qRed(b.pixel(2, 0)), 50);
    EXPECT_EQ(qRed(b.pixel(3, 0)), 75);
    EXPECT_EQ(qGreen(b.pixel(0, 3)), 150);
    // (3, 3): 0.75 x 0.75 of the last pixel: 40 * 0.5625 = 22.5 -> 22 (half to even).
    EXPECT_EQ(qBlue(b.pixel(3, 3)), 22);
}

TEST(bitmap_skalieren, ASourceOnePixelWideOrHighUsesItsSingleColumnOrRow)
{
    QImage spalte = bild(1, 2, {qRgb(10, 0, 0), qRgb(30, 0, 0)});
    bitmap_skalieren(spalte, 3, 4);
    ASSERT_EQ(spalte.size(), QSize(3, 4));
    EXPECT_EQ(qRed(spalte.pixel(2, 0)), 10);
    // Row 2 of 4 lies at 2 * (2 - 1) / 4 = 0.5 between the two source rows: 10 + 0.5 * 20 = 20.
    EXPECT_EQ(qRed(spalte.pixel(2, 2)), 20);
    QImage punkt = bild(1, 1, {qRgb(7, 8, 9)});
    bitmap_skalieren(punkt, 2, 2);
    EXPECT_EQ(punkt.pixel(1, 1), qRgb(7, 8, 9));
}

} // namespace
