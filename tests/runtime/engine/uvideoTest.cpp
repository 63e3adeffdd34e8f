/*
 * Draws short texts into small images and compares the pixels with glyph bits taken from the font
 * files, so that loading, code page mapping, alignment and painting are checked together. Most
 * tests share a grey canvas whose fixture sets the alignment anew, because setzeausrichtung()
 * changes a setting that later zeigetext() calls use. The damaged-font tests build font files in
 * memory, write them to a temporary root and point the global Schriften at a table of their own.
 * That pointer is cleared again before the local table goes away.
 */
#include "uvideo.h"

#include "BildTestUmgebung.h"
#include "CodePage.h"
#include "ColorValue.h"
#include "FontTestOrdner.h"
#include "tDymFileSchreiber.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

constexpr uint32_t Schwarz = 0;
constexpr uint32_t Weiss = qvx::ColorValue::fromRgb(255, 255, 255);
constexpr uint32_t Rot = qvx::ColorValue::fromRgb(255, 0, 0);
// As a background it leaves the canvas showing between the strokes, as a foreground it leaves out
// the ink.
constexpr uint32_t Keine = qvx::ColorValue::None;

// Makes a string from raw Windows-1252 bytes. OEM text takes the same way: the string then holds
// each byte's Windows-1252 character, and Textkodierung::Oem tells the drawing code to use the
// byte as it is. The text ends at the first zero byte.
QString ansi(const char *bytes)
{
    return qvx::CodePage::fromWindows1252(QByteArray(bytes));
}

// Grey is neither an ink nor a background colour in these tests, so a grey pixel proves that
// nothing was drawn there.
class Textmaler : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordner.laden();
        leinwand.fill(Qt::gray);
        // With (0, 2) the point handed to zeigetext() is the top left corner of the text. The
        // alignment tests change this, so it is set before each test.
        setzeausrichtung(0, 2);
    }
    // The painter exists only inside this call, so the canvas can be read or refilled as soon as
    // it returns. Texts add up on the canvas until a test fills it again.
    QImage &malen(int x, int y, uint32_t hinten, uint32_t vorne, const QString &font, const QString &text,
                  Textkodierung kodierung = Textkodierung::Ansi)
    {
        QPainter p(&leinwand);
        zeigetext(p, x, y, hinten, vorne, font, text, kodierung);
        return leinwand;
    }
    // The cell of one glyph at (x, y) matches the file's bits exactly.
    void glyphIstExakt(int x, int y, const QString &datei, uint8_t code, const QColor &tinte, const QColor &grund)
    {
        // The expected bits come straight from the file's path and not through the font table that
        // drew the text.
        const auto bits = FontTestOrdner::glyphBits(ordner.dir.file(QStringLiteral("projekt/") + datei), code);
        // A failed ASSERT leaves only this helper, and the calling test goes on with its next
        // line.
        ASSERT_FALSE(bits.empty());
        // Counts the ink. A glyph without a single set bit would match a plain background cell, so
        // such a match must not pass.
        int gesetzt = 0;
        for (size_t r = 0; r < bits.size(); ++r) {
            for (size_t i = 0; i < bits[r].size(); ++i) {
                gesetzt += bits[r][i];
                ASSERT_EQ(farbeBei(leinwand, x + int(i), y + int(r)), bits[r][i] ? tinte : grund)
                    << "glyph " << int(code) << " row " << r << " column " << i;
            }
        }
        EXPECT_GT(gesetzt, 0) << "glyph " << int(code) << " is empty";
    }

    BildTestUmgebung umgebung;
    FontTestOrdner ordner;
    QImage leinwand{200, 80, QImage::Format_RGB32};
};

TEST_F(Textmaler, GlyphsAreExactlyTheFilesBits)
{
    malen(3, 5, Weiss, Schwarz, QStringLiteral("S008X016.FON"), QStringLiteral("Hg#"));
    glyphIstExakt(3, 5, QStringLiteral("S008X016.FON"), 'H', Qt::black, Qt::white);
    glyphIstExakt(11, 5, QStringLiteral("S008X016.FON"), 'g', Qt::black, Qt::white);
    glyphIstExakt(19, 5, QStringLiteral("S008X016.FON"), '#', Qt::black, Qt::white);
    // Three cells of 8 pixels from x = 3 end before x = 27, and 16 rows from y = 5 end before y =
    // 21. The first pixels beyond must stay untouched.
    EXPECT_EQ(farbeBei(leinwand, 27, 5), QColor(Qt::gray));
    EXPECT_EQ(farbeBei(leinwand, 3, 21), QColor(Qt::gray));
}

struct Umlautfall {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest demands.
    const char *name;
    const char *text;  // Windows-1252 bytes
    Textkodierung kodierung;
    uint8_t glyph;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct.
// Without it a failure would show the struct's raw bytes.
void PrintTo(const Umlautfall &fall, std::ostream *os)
{
    *os << fall.name;
}

class Codeseite : public Textmaler, public ::testing::WithParamInterface<Umlautfall> {};

TEST_P(Codeseite, DrawnWithItsCodePage437Glyph)
{
    const Umlautfall &fall = GetParam();
    malen(0, 0, Weiss, Schwarz, QStringLiteral("S008X016.FON"), ansi(fall.text), fall.kodierung);
    glyphIstExakt(0, 0, QStringLiteral("S008X016.FON"), fall.glyph, Qt::black, Qt::white);
    // Checks the mapping apart from the drawing. The cast keeps codes from 0x80 up from comparing
    // as negative numbers if the element is a signed char.
    EXPECT_EQ(uint8_t(glyphnummern(ansi(fall.text), fall.kodierung)[0]), fall.glyph);
}

// The same byte gives different glyphs depending on the encoding: 0xE1 is mapped to 0xA0 as Ansi
// but stays 0xE1 as Oem, and 0x84 becomes a plain quote or stays 0x84. Characters that code page
// 437 lacks get a substitute, such as '?' for the euro sign and '-' for the en dash.
INSTANTIATE_TEST_SUITE_P(Rule, Codeseite,
                         ::testing::Values(Umlautfall{"ansiAUmlaut", "\xE4", Textkodierung::Ansi, 0x84},
                                           Umlautfall{"ansiOUmlautCapital", "\xD6", Textkodierung::Ansi, 0x99},
                                           Umlautfall{"ansiSharpS", "\xDF", Textkodierung::Ansi, 0xE1},
                                           Umlautfall{"euroAsAQuestionMark", "\x80", Textkodierung::Ansi, '?'},
                                           Umlautfall{"enDashAsAHyphen", "\x96", Textkodierung::Ansi, '-'},
                                           Umlautfall{"lowQuoteAsAQuote", "\x84", Textkodierung::Ansi, '"'},
                                           Umlautfall{"ansiAAcute", "\xE1", Textkodierung::Ansi, 0xA0},
                                           Umlautfall{"ansiPound", "\xA3", Textkodierung::Ansi, 0x9B},
                                           Umlautfall{"ansiTimes", "\xD7", Textkodierung::Ansi, 0x9E},
                                           Umlautfall{"ansiOSlash", "\xF8", Textkodierung::Ansi, 0xED},
                                           Umlautfall{"ansiMicro", "\xB5", Textkodierung::Ansi, 0xE6},
                                           Umlautfall{"ansiSquared", "\xB2", Textkodierung::Ansi, 0xFD},
                                           Umlautfall{"ansiIGrave", "\xEC", Textkodierung::Ansi, 0x8D},
                                           Umlautfall{"ansiDivide", "\xF7", Textkodierung::Ansi, 0xF6},
                                           Umlautfall{"ansiCentAsC", "\xA2", Textkodierung::Ansi, 'c'},
                                           Umlautfall{"oemMicroStays", "\xE6", Textkodierung::Oem, 0xE6},
                                           Umlautfall{"oemIGraveStays", "\x8D", Textkodierung::Oem, 0x8D},
                                           Umlautfall{"oemAUmlautStays", "\x84", Textkodierung::Oem, 0x84},
                                           Umlautfall{"oemSharpSStays", "\xE1", Textkodierung::Oem, 0xE1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Textmaler, RightBottomAlignment)
{
    // The point is now the first pixel past the right and bottom edges. Two cells are 16 by 16
    // pixels, so the text covers x from 100 - 16 = 84 to 99 and y from 50 - 16 = 34 to 49.
    setzeausrichtung(2, 0);
    malen(100, 50, Rot, Schwarz, QStringLiteral("S008X016.FON"), ansi("\xD6l"));
    EXPECT_EQ(farbeBei(leinwand, 84, 34), QColor(Qt::red));
    EXPECT_EQ(farbeBei(leinwand, 99, 49), QColor(Qt::red));
    EXPECT_EQ(farbeBei(leinwand, 83, 40), QColor(Qt::gray));
    EXPECT_EQ(farbeBei(leinwand, 100, 40), QColor(Qt::gray));
    EXPECT_EQ(farbeBei(leinwand, 90, 33), QColor(Qt::gray));
    EXPECT_EQ(farbeBei(leinwand, 90, 50), QColor(Qt::gray));
    glyphIstExakt(84, 34, QStringLiteral("S008X016.FON"), 0x99, Qt::black, Qt::red);
}

TEST_F(Textmaler, CentredAlignment)
{
    setzeausrichtung(1, 1);
    // Without ink, each pixel of the text shows the background, so its edges can be read anywhere.
    // Three cells are 24 by 16 pixels: x runs from 100 - 12 = 88 to 111, y from 50 - 8 = 42 to 57.
    malen(100, 50, Rot, Keine, QStringLiteral("S008X016.FON"), QStringLiteral("abc"));
    EXPECT_EQ(farbeBei(leinwand, 88, 42), QColor(Qt::red));
    EXPECT_EQ(farbeBei(leinwand, 87, 42), QColor(Qt::gray));
    EXPECT_EQ(farbeBei(leinwand, 111, 57), QColor(Qt::red));
    EXPECT_EQ(farbeBei(leinwand, 112, 57), QColor(Qt::gray));
}

TEST_F(Textmaler, NoBackgroundAndNoForeground)
{
    malen(0, 0, Keine, Schwarz, QStringLiteral("S008X016.FON"), QStringLiteral("H"));
    glyphIstExakt(0, 0, QStringLiteral("S008X016.FON"), 'H', Qt::black, Qt::gray);
    leinwand.fill(Qt::gray);
    malen(0, 0, Rot, Keine, QStringLiteral("S008X016.FON"), QStringLiteral("H"));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(farbeBei(leinwand, x, y), QColor(Qt::red));
    }
    leinwand.fill(Qt::gray);
    // A text without characters has no cells, so not even the background is painted.
    malen(0, 0, Rot, Schwarz, QStringLiteral("S008X016.FON"), QString());
    EXPECT_EQ(farbeBei(leinwand, 0, 0), QColor(Qt::gray));
}

TEST_F(Textmaler, FontNamesMatchInAnyCase)
{
    const tfonts &fonts = *Schriften;
    const int handle = fonts.getfonthandle(QStringLiteral("S006X008.FON"));
    // The handle is an index into fonts.fonts below, where -1 cast to size_t would lie far
    // outside.
    ASSERT_GE(handle, 0);
    EXPECT_EQ(fonts.getfonthandle(QStringLiteral("s006x008.Fon")), handle);
    EXPECT_EQ(fonts.fonts[size_t(handle)].name, QStringLiteral("S006X008.FON"));
    EXPECT_EQ(fonts.getfontx(handle), 6);
    EXPECT_EQ(fonts.getfonty(handle), 8);
    EXPECT_EQ(fonts.getfonthandle(QStringLiteral("NONE.FON")), -1);
    // Handles outside the table, below or above, give -1 as the size.
    EXPECT_EQ(fonts.getfontx(-1), -1);
    EXPECT_EQ(fonts.getfonty(99), -1);
    // Asking for NONE.FON gave -1 without a message; a damaged file, in contrast, is reported.
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << qPrintable(umgebung.meldungen.join('\n'));
}

TEST_F(Textmaler, UnknownFontUsesTheBuiltInFont)
{
    // The full block: ink on all 16 rows, the background on the first 15 only.
    malen(10, 10, Rot, Schwarz, QStringLiteral("NONE.FON"), ansi("\xDB"), Textkodierung::Oem);
    for (int y = 10; y < 26; ++y)
        EXPECT_EQ(farbeBei(leinwand, 13, y), QColor(Qt::black)) << y;
    leinwand.fill(Qt::gray);
    // A space has no ink, so the background's own size shows: columns 10 to 17 and rows 10 to 24.
    // Row 25, the sixteenth, stays grey.
    malen(10, 10, Rot, Schwarz, QString(), QStringLiteral(" "));
    EXPECT_EQ(farbeBei(leinwand, 10, 10), QColor(Qt::red));
    EXPECT_EQ(farbeBei(leinwand, 17, 24), QColor(Qt::red));
    EXPECT_EQ(farbeBei(leinwand, 17, 25), QColor(Qt::gray));
    EXPECT_EQ(farbeBei(leinwand, 18, 20), QColor(Qt::gray));
}

TEST_F(Textmaler, AlphaPainterKeepsTheGroundBetweenGlyphs)
{
    QImage bild(16, 16, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    // The first flag switches the background and the second the ink. With the background off,
    // pixels without ink must keep alpha 0, although a background colour is passed.
    zeigetext_alpha(bild, 16, 16, false, true, Rot, Schwarz, QStringLiteral("S008X016.FON"), QStringLiteral("Hi"));
    const auto bits = FontTestOrdner::glyphBits(ordner.dir.file(QStringLiteral("projekt/S008X016.FON")), 'H');
    for (int r = 0; r < 16; ++r) {
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(qAlpha(bild.pixel(i, r)), bits[size_t(r)][size_t(i)] ? 255 : 0) << r << "," << i;
    }
    // Two cells of 8 by 16 fill the image exactly, so the four corners show that the background
    // reaches every edge.
    zeigetext_alpha(bild, 16, 16, true, false, Rot, Schwarz, QStringLiteral("S008X016.FON"), QStringLiteral("Hi"));
    for (QPoint p : {QPoint(0, 0), QPoint(15, 15), QPoint(15, 0), QPoint(0, 15)})
        EXPECT_EQ(bild.pixel(p), qRgb(255, 0, 0));
    // Not a 32-bit image with alpha: nothing.
    QImage grau(8, 8, QImage::Format_Grayscale8);
    grau.fill(7);
    zeigetext_alpha(grau, 8, 8, true, true, Rot, Schwarz, QString(), QStringLiteral("H"));
    EXPECT_EQ(grau.constScanLine(0)[0], 7);
}

TEST_F(Textmaler, AlphaPainterWithAnUnknownFontStartsTopLeft)
{
    QImage bild(8, 16, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    zeigetext_alpha(bild, 8, 16, true, true, Rot, Schwarz, QStringLiteral("NONE.FON"), ansi("\xDB"), Textkodierung::Oem);
    // qRgb() sets alpha to 255, so this tells opaque black ink from the transparent black the
    // image was filled with.
    EXPECT_EQ(bild.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(bild.pixel(7, 15), qRgb(0, 0, 0));
}

TEST(Codeseiten, TablesAreNotInverses)
{
    // Two OEM codes lead to the same ANSI character, so the way back can give only one of them.
    EXPECT_EQ(oem_zu_ansi(ansi("\x9B")), ansi("\xA3"));
    EXPECT_EQ(oem_zu_ansi(ansi("\x9C")), ansi("\xA3"));
    EXPECT_EQ(ansi_zu_oem(ansi("\xE4\xDF")), ansi("\x84\xE1"));
    EXPECT_EQ(oem_zu_ansi(ansi("\x84\xE1")), ansi("\xE4\xDF"));
    // The result is cut to 255 characters.
    EXPECT_EQ(ansi_zu_oem(QString(300, QLatin1Char('x'))).size(), 255);
}

// ---- Damaged fonts ---------------------------------------------------------------

QByteArray fontBild(int sx, int sy, int glyphSatz, int glyphen = 256)
{
    // Builds a whole font file of four channels: two texts with a leading length byte, the cell
    // size, and one record per glyph. The record length is a separate parameter, so a test can
    // make it disagree with the cell size.
    tDymFileSchreiber schreiber;
    schreiber.setzeKanal(0, 31, {QByteArray("\x04Test")});
    schreiber.setzeKanal(1, 9, {QByteArray("\x03T  ")});
    QByteArray groesse;
    // Two 16-bit numbers, low byte first. A height of -3 is written as FD FF.
    groesse.append(char(sx & 0xFF)).append(char(sx >> 8)).append(char(sy & 0xFF)).append(char(sy >> 8));
    schreiber.setzeKanal(2, 4, {groesse});
    // Every glyph is a full block, so one pixel is enough to tell whether a cell was drawn.
    QList<QByteArray> saetze;
    for (int i = 0; i < glyphen; ++i)
        saetze.append(QByteArray(glyphSatz, char(0xFF)));
    schreiber.setzeKanal(3, uint16_t(glyphSatz), saetze);
    return schreiber.bild();
}

struct Schadensfall {
    const char *name;
    QByteArray inhalt;
    bool geladen;
};

void PrintTo(const Schadensfall &fall, std::ostream *os)
{
    *os << fall.name;
}

class Fontschaden : public ::testing::TestWithParam<Schadensfall> {};

TEST_P(Fontschaden, IsReportedAndTheTextFallsBack)
{
    const Schadensfall &fall = GetParam();
    BildTestUmgebung umgebung;
    TempDir dir;
    dir.useAsRoot();
    dir.write(QStringLiteral("projekt/DEFEKT.FON"), fall.inhalt);
    tfonts fonts;
    // zeigetext() takes no font table as an argument, so the global must point at this one.
    Schriften = &fonts;
    EXPECT_EQ(fonts.getfonthandle(QStringLiteral("DEFEKT.FON")) >= 0, fall.geladen);
    EXPECT_EQ(umgebung.meldungen.size(), fall.geladen ? 0 : 1) << qPrintable(umgebung.meldungen.join('\n'));
    if (!fall.geladen) {
        EXPECT_TRUE(umgebung.meldungen[0].contains(QStringLiteral("DEFEKT.FON")));
        QImage bild(40, 20, QImage::Format_RGB32);
        bild.fill(Qt::gray);
        QPainter p(&bild);
        // This suite does not use the Textmaler fixture, so an alignment left by another test
        // would still apply here.
        setzeausrichtung(0, 2);
        zeigetext(p, 0, 0, Rot, Schwarz, QStringLiteral("DEFEKT.FON"), QStringLiteral("ab"));
        // Ends the painting before the pixels are read, since the painter itself lives until the
        // end of the block.
        p.end();
        EXPECT_EQ(farbeBei(bild, 15, 0), QColor(Qt::red));  // two cells of 8 pixels
        EXPECT_EQ(farbeBei(bild, 16, 0), QColor(Qt::gray));
    }
    // The table is destroyed on return, and the global must not go on pointing at it.
    Schriften = nullptr;
}

// Each damaged size breaks one rule only. Width 65 needs 9 bytes a row, and 8 rows make the 72
// bytes given, so just the width is wrong. A 16 by 16 glyph needs 2 * 16 = 32 bytes, but its
// records have 16. The sound font is 5 wide, so one byte a row and 7 rows fit its 7 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, Fontschaden,
    ::testing::Values(Schadensfall{"sound", fontBild(5, 7, 7), true},
                      Schadensfall{"notAChannelFile", QByteArray("MZ this is no font at all"), false},
                      Schadensfall{"empty", QByteArray(), false},
                      Schadensfall{"widthZero", fontBild(0, 8, 8), false},
                      Schadensfall{"widthOver64", fontBild(65, 8, 72), false},
                      Schadensfall{"heightNegative", fontBild(8, -3, 8), false},
                      Schadensfall{"recordsTooShort", fontBild(16, 16, 16), false},
                      Schadensfall{"cutHeader", fontBild(8, 8, 8).left(100), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Fontschaden, MissingGlyphsDrawNothingButKeepTheirPlace)
{
    BildTestUmgebung umgebung;
    TempDir dir;
    dir.useAsRoot();
    // 0x42 records cover the codes 0 to 0x41, so 'A' is the last glyph present and 'B' the first
    // one missing.
    dir.write(QStringLiteral("projekt/HALB.FON"), fontBild(8, 8, 8, 0x42));
    tfonts fonts;
    Schriften = &fonts;
    ASSERT_GE(fonts.getfonthandle(QStringLiteral("HALB.FON")), 0);
    // Missing glyphs are reported once, yet the font stays usable.
    EXPECT_EQ(umgebung.meldungen.size(), 1);
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::gray);
    QPainter p(&bild);
    setzeausrichtung(0, 2);
    // Without a background, the middle cell stays grey from x = 8 to 15, and the second 'A' still
    // starts at x = 16.
    zeigetext(p, 0, 0, Keine, Schwarz, QStringLiteral("HALB.FON"), QStringLiteral("ABA"));
    p.end();
    EXPECT_EQ(farbeBei(bild, 0, 0), QColor(Qt::black));
    EXPECT_EQ(farbeBei(bild, 8, 0), QColor(Qt::gray));
    EXPECT_EQ(farbeBei(bild, 16, 0), QColor(Qt::black));
    Schriften = nullptr;
}

} // namespace
