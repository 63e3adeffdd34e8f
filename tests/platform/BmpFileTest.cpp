/*
 * Builds bitmaps in memory and checks that BmpFile::isCut reports those that end before the data
 * their headers call for. A Bild describes the headers, bmp() turns it into the bytes of a file,
 * and rle() supplies run-length coded rows for the compressed cases. The table then shortens or
 * lengthens the result, so each case differs from a whole file in a known number of bytes.
 */
#include "BmpFile.h"
#include "LittleEndian.h"

#include <gtest/gtest.h>

namespace {

using qvx::LittleEndian::append16;
using qvx::LittleEndian::append32;

// The defaults describe a whole bitmap of 5 by 3 pixels. Designated initialisers must name the
// fields in this order. The sentinel is -1 because 0 is a real case: a header that states no image
// size.
struct Bild {
    qint32 breite = 5;
    qint32 hoehe = 3;
    quint16 bits = 24;
    quint32 kompression = 0;
    quint32 kopf = 40;         // info header size
    QByteArray pixel = {};     // empty: the rows the header asks for
    qint64 bildgroesse = -1;   // stated image size; -1: the pixels'
    qint64 versatz = -1;       // data offset; -1: right after the headers
};

QByteArray bmp(const Bild &b)
{
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // so 16 bytes. The product is formed in 64 bits because the widest case would overflow 32.
    const quint64 zeile = (quint64(b.breite) * b.bits + 31) / 32 * 4;
    QByteArray pixel = b.pixel;
    // Only uncompressed rows are made up here. The case with the huge dimensions brings its own
    // single byte, so its rows are never allocated.
    if (pixel.isEmpty() && b.kompression == 0)
        pixel = QByteArray(qsizetype(zeile * quint64(std::abs(b.hoehe))), '\x5a');
    QByteArray kopf;
    append32(kopf, b.kopf);
    append32(kopf, quint32(b.breite));
    append32(kopf, quint32(b.hoehe));
    append16(kopf, 1);
    append16(kopf, b.bits);
    append32(kopf, b.kompression);
    append32(kopf, quint32(b.bildgroesse < 0 ? pixel.size() : b.bildgroesse));
    // The fields so far take 24 bytes; zeros fill the header up to its stated size.
    kopf.append(QByteArray(qsizetype(b.kopf) - 24, '\0'));
    // Four bytes for each colour: 8 bits give 4 << 8 = 1024, so the pixels start at 14 + 40 + 1024
    // = 1078, the number used in the table.
    if (b.bits <= 8)
        kopf.append(QByteArray(4 << b.bits, '\0'));
    QByteArray datei("BM");
    append32(datei, quint32(14 + kopf.size() + pixel.size()));
    append32(datei, 0);
    append32(datei, quint32(b.versatz < 0 ? 14 + kopf.size() : b.versatz));
    return datei + kopf + pixel;
}

// Rows of one run each, closed by the end mark unless `ende` is false.
QByteArray rle(int zeilen, bool ende = true)
{
    QByteArray s;
    // A run of 0x14 = 20 pixels of colour 1, then the end of the row. The length is passed because
    // the bytes contain zeros. Ten rows and the end mark make 42 bytes.
    for (int i = 0; i < zeilen; ++i)
        s.append("\x14\x01\x00\x00", 4);
    if (ende)
        s.append("\x00\x01", 2);
    return s;
}

} // namespace

// Every kind of bitmap an engineer meets is whole while it holds what its
// headers say, and cut when it ends before that.
TEST(BmpFile, TellsACutBitmapFromAWholeOne)
{
    // Five literal pixels, a zero that pads them to an even length, the end of the row and the end
    // of the bitmap.
    const QByteArray absolut("\x00\x05\x01\x02\x03\x04\x05\x00\x00\x00\x00\x01", 12);
    // Chopping 30 of the 42 run-length bytes leaves 12, three rows of ten. A stated size of 200
    // with 42 bytes present still counts as whole, since the end mark is reached. Bytes that are
    // no bitmap are not reported as cut.
    const struct {
        const char *name;
        QByteArray bytes;
        bool cut;
    } faelle[] = {
        {"24 bit", bmp({}), false},
        {"top-down", bmp({.hoehe = -3}), false},
        {"top-down cut", bmp({.hoehe = -30}).left(154), true},
        {"1 bit with palette", bmp({.breite = 9, .bits = 1}), false},
        {"4 bit", bmp({.breite = 9, .bits = 4}), false},
        {"8 bit", bmp({.breite = 9, .bits = 8}), false},
        {"8 bit cut in the pixels", bmp({.breite = 90, .hoehe = 40, .bits = 8}).left(1078 + 200), true},
        {"8 bit cut in the palette", bmp({.breite = 90, .hoehe = 40, .bits = 8}).left(200), true},
        {"32 bit", bmp({.breite = 9, .bits = 32}), false},
        {"V4 header", bmp({.kopf = 108}), false},
        {"V5 header", bmp({.kopf = 124}), false},
        {"V5 header cut", bmp({.breite = 90, .hoehe = 40, .kopf = 124}).left(300), true},
        {"padded rows", bmp({.breite = 1, .hoehe = 7}), false},
        {"padding of the last row cut", bmp({.breite = 1, .hoehe = 7}).chopped(1), true},
        {"longer than needed", bmp({}) + QByteArray(1000, 'x'), false},
        {"data offset past the end", bmp({.versatz = 10000}), true},
        {"header and six bytes", bmp({.breite = 50, .hoehe = 50}).left(60), true},
        {"width times height beyond 64 bits", bmp({.breite = 0x7fffffff, .hoehe = 0x7fffffff, .bits = 32, .pixel = "x"}), true},
        {"RLE8", bmp({.breite = 20, .hoehe = 10, .bits = 8, .kompression = 1, .pixel = rle(10)}), false},
        {"RLE8 cut", bmp({.breite = 20, .hoehe = 10, .bits = 8, .kompression = 1, .pixel = rle(10)}).chopped(30), true},
        {"RLE8 cut, no size stated",
         bmp({.breite = 20, .hoehe = 10, .bits = 8, .kompression = 1, .pixel = rle(10), .bildgroesse = 0}).chopped(30), true},
        {"RLE8 whole, no size stated",
         bmp({.breite = 20, .hoehe = 10, .bits = 8, .kompression = 1, .pixel = rle(10), .bildgroesse = 0}), false},
        {"RLE8 whole, a larger size stated",
         bmp({.breite = 20, .hoehe = 10, .bits = 8, .kompression = 1, .pixel = rle(10), .bildgroesse = 200}), false},
        {"RLE8 whole, last row without end mark",
         bmp({.breite = 20, .hoehe = 10, .bits = 8, .kompression = 1, .pixel = rle(10, false), .bildgroesse = 0}), false},
        {"RLE8 absolute run", bmp({.breite = 5, .hoehe = 1, .bits = 8, .kompression = 1, .pixel = absolut}), false},
        {"RLE8 absolute run cut", bmp({.breite = 5, .hoehe = 1, .bits = 8, .kompression = 1, .pixel = absolut}).chopped(8), true},
        {"RLE4 cut, no size stated",
         bmp({.breite = 20, .hoehe = 10, .bits = 4, .kompression = 2, .pixel = rle(10), .bildgroesse = 0}).chopped(20), true},
        {"RLE4 whole", bmp({.breite = 20, .hoehe = 10, .bits = 4, .kompression = 2, .pixel = rle(10)}), false},
        {"no bitmap", QByteArray("\x89PNG\r\n"), false},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(qvx::BmpFile::isCut(fall.bytes), fall.cut) << fall.name;
}
