#include "JpegFile.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

QByteArray jpeg(int quality)
{
    QImage bild(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, qRgb(x * 4, y * 5, (x ^ y) * 8));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPG", quality);
    return bytes;
}

} // namespace

// A JPEG is whole up to its end mark, whatever follows it; a cut anywhere
// before (in a segment, in the coded data) is told.
TEST(JpegFile, TellsACutJpegFromAWholeOne)
{
    const QByteArray ganz = jpeg(90);
    ASSERT_TRUE(ganz.endsWith("\xFF\xD9"));
    // An APP1 segment holding a whole thumbnail (its own end mark) in front.
    const QByteArray vorschau = jpeg(10);
    const qsizetype laenge = vorschau.size() + 2;
    const QByteArray mitVorschau = ganz.left(2) + "\xFF\xE1" + char(laenge >> 8) + char(laenge & 0xFF) + vorschau
                                   + ganz.mid(2);
    const struct {
        const char *name;
        QByteArray bytes;
        bool cut;
    } faelle[] = {
        {"whole", ganz, false},
        {"bytes after the end mark", ganz + QByteArray(100, '\0'), false},
        {"half", ganz.left(ganz.size() / 2), true},
        {"end mark missing", ganz.chopped(2), true},
        {"cut in a segment", ganz.left(30), true},
        {"only the start mark", ganz.left(2), true},
        {"whole, with a thumbnail", mitVorschau, false},
        {"cut after the thumbnail", mitVorschau.left(vorschau.size() + 200), true},
        {"no JPEG", QByteArray("BM\x00\x00"), false},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(qvx::JpegFile::isCut(fall.bytes), fall.cut) << fall.name;
    // The decoder itself takes the half without a word.
    EXPECT_FALSE(QImage::fromData(ganz.left(ganz.size() / 2), "JPG").isNull());
}
