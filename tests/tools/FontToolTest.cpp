/*
 * Runs small hand-made fonts through the font converter and checks the result pixel by pixel or
 * byte by byte. BDF text or PSF bytes go through a reader into a SourceFont, FontBuilder turns one
 * or more of those into 256 glyphs, and the writers' output is searched as text or read back from
 * a file. The helpers psf2() and glyph() make inputs whose expected pixels can be worked out by
 * hand. Sources that already have the builder's cell size reach the glyph set unscaled, which
 * keeps the sign tests free of centring.
 */
#include "BdfReader.h"
#include "CppTableWriter.h"
#include "FonFileWriter.h"
#include "FontBuilder.h"
#include "PsfReader.h"
#include "TempDir.h"
#include "tDymFile.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A 4x4 BDF font with "A" (an inverted T one row high at the baseline) and a
// box-drawing cross.
const QByteArray Bdf = "STARTFONT 2.1\nFONT -test-4x4\nFONTBOUNDINGBOX 4 4 0 -1\n"
                       "STARTPROPERTIES 2\nFONT_ASCENT 3\nFONT_DESCENT 1\nENDPROPERTIES\nCHARS 2\n"
                       "STARTCHAR A\nENCODING 65\nBBX 3 2 0 0\nBITMAP\n40\nE0\nENDCHAR\n"
                       "STARTCHAR cross\nENCODING 9532\nBBX 4 4 0 -1\nBITMAP\n20\nF0\n20\n20\nENDCHAR\nENDFONT\n";

// A PSF2 file with a single glyph whose rows all hold the same byte. The glyph size is given as
// one byte per row, so the width may be 8 at most.
QByteArray psf2(int width, int height, char32_t codePoint, uint8_t row)
{
    QByteArray bytes;
    // PSF2 stores its header numbers low byte first.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
    };
    // Eight numbers of four bytes make up the 32-byte header, which also states its own length;
    // flag 1 announces a Unicode table after the bitmaps.
    for (uint32_t v : {0x864AB572u, 0u, 32u, 1u, 1u, uint32_t(height), uint32_t(height), uint32_t(width)})
        u32(v);
    bytes.append(QByteArray(height, char(row)));
    // The table entry of the glyph is its character in UTF-8, closed by FF. The cast to 16 bits
    // limits the code point to FFFF.
    bytes.append(QString(QChar(char16_t(codePoint))).toUtf8());
    bytes.append(char(0xFF));
    return bytes;
}

TEST(FontToolTest, BdfGlyphsArePlacedOnTheBaseline)
{
    SourceFont font;
    QString error;
    ASSERT_TRUE(BdfReader::read(Bdf, font, &error)) << error.toStdString();
    EXPECT_EQ(font.cellWidth, 4);
    EXPECT_EQ(font.cellHeight, 4);
    // With ascent 3 the two rows of "A" start at 3 - (0 + 2) = 1: 40 sets x = 1 in row 1, E0 sets
    // x = 0 to 2 in row 2, and row 3 is below the baseline.
    const GlyphBitmap *a = font.find(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->pixel(1, 1));
    EXPECT_TRUE(a->pixel(0, 2) && a->pixel(2, 2));
    EXPECT_FALSE(a->pixel(0, 3));
    EXPECT_FALSE(BdfReader::read("STARTFONT 2.1\nENDFONT\n", font, &error));
}

TEST(FontToolTest, PsfUnicodeTableNamesTheGlyphs)
{
    SourceFont font;
    QString error;
    ASSERT_TRUE(PsfReader::read(psf2(8, 2, U'B', 0x81), font, &error)) << error.toStdString();
    const GlyphBitmap *b = font.find(U'B');
    ASSERT_NE(b, nullptr);
    // 81 sets just the outermost pixels, x = 0 and x = 7, in both rows.
    EXPECT_TRUE(b->pixel(0, 0) && b->pixel(7, 1));
    EXPECT_FALSE(b->pixel(1, 0));
    // The whole file has 32 + 2 + 1 + 1 = 36 bytes. The first 34 end right after the bitmap, so
    // the announced table is gone and the reader has to refuse.
    EXPECT_FALSE(PsfReader::read(psf2(8, 2, U'B', 0x81).left(34), font, &error));
}

TEST(FontToolTest, WiderCellsCentreLettersAndStretchLines)
{
    SourceFont font;
    ASSERT_TRUE(BdfReader::read(Bdf, font, nullptr));
    FontBuilder builder(8, 4);
    builder.addSource(font);
    QStringList missing;
    const auto glyphs = builder.build(&missing);
    EXPECT_TRUE(glyphs[0x41].pixel(3, 1)); // "A" moved right by 2
    EXPECT_FALSE(glyphs[0x41].pixel(1, 1));
    // Column x of the wide cell reads source column x * 4 / 8, so the full row F0 of the cross is
    // doubled instead of centred.
    for (int x = 0; x < 8; ++x)
        EXPECT_TRUE(glyphs[0xC5].pixel(x, 1)) << x; // the cross still spans the cell
    EXPECT_TRUE(glyphs[0xDB].pixel(7, 3));          // full block drawn by the builder
    EXPECT_TRUE(missing.contains(QStringLiteral("42 U+0042")));
}

TEST(FontToolTest, WrittenFontReadsBackBitForBit)
{
    TempDir dir;
    SourceFont font;
    ASSERT_TRUE(BdfReader::read(Bdf, font, nullptr));
    FontBuilder builder(4, 4);
    builder.addSource(font);
    const auto glyphs = builder.build();
    const FonFileWriter writer(4, 4);
    const QString path = dir.file(QStringLiteral("T.FON"));
    QString error;
    ASSERT_TRUE(writer.write(path, glyphs, QStringLiteral("4x4"), QStringLiteral("Test 4x4"), "made by a test", &error));
    EXPECT_TRUE(writer.verify(path, glyphs, &error)) << error.toStdString();

    tDymFile file;
    ASSERT_EQ(file.oeffnen(path), tDymFile::Ok);
    std::array<uint8_t, 4> glyph{};
    // The record number in channel 3 is the character code.
    file.satznr_setzen(3, 0x41);
    file.satz_lesen(3, glyph);
    // Row 1 has x = 1, which is 1 << 1 = 02; row 2 has x = 0 to 2, which is 01 + 02 + 04 = 07.
    EXPECT_EQ(glyph, (std::array<uint8_t, 4>{0, 0x02, 0x07, 0})); // bit 0 leftmost
    std::array<uint8_t, 9> shortName{};
    file.satz_lesen(1, shortName);
    // The first byte is the length. The literal is in two parts because the escape would otherwise
    // take in the digit 4 that follows it.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(shortName.data()), 4), QByteArray("\x03" "4x4"));
}

// Draws a glyph from text, "#" for ink; the number of strings gives the height. Each string needs
// at least width characters, as the length is not checked.
GlyphBitmap glyph(int width, const std::vector<const char *> &rows)
{
    GlyphBitmap g(width, int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (int x = 0; x < width; ++x)
            g.setPixel(x, int(y), rows[y][x] == '#');
    return g;
}

TEST(FontToolTest, ASignKeepsToTheRowsOfItsLetter)
{
    const GlyphBitmap letter = glyph(3, {"...", "#.#", ".#.", "#.#", "..."});
    struct Fall {
        const char *name;
        GlyphBitmap sign, kept;
    };
    // The letter has ink in rows 1 to 3. A sign in rows 0 to 1 moves down by 1, one in rows 3 to 4
    // up by 1. The last sign has four rows, too many for three, so it stays in place and loses row
    // 0.
    const Fall faelle[] = {
        {"one row high, moved down", glyph(3, {"#.#", ".#.", "...", "...", "..."}),
         glyph(3, {"...", "#.#", ".#.", "...", "..."})},
        {"one row low, moved up", glyph(3, {"...", "...", "...", "#.#", ".#."}),
         glyph(3, {"...", "...", "#.#", ".#.", "..."})},
        {"inside, unchanged", glyph(3, {"...", "...", "###", "...", "..."}), glyph(3, {"...", "...", "###", "...", "..."})},
        {"taller, rows outside left out", glyph(3, {"..#", "###", "#.#", "###", "..."}),
         glyph(3, {"...", "###", "#.#", "###", "..."})},
    };
    for (const Fall &f : faelle)
        EXPECT_TRUE(FontBuilder::withinRowsOf(f.sign, letter) == f.kept) << f.name;
}

// "£", "×" and "ø" stand where the target conversion writes them (9B, 9E,
// ED), "£" at 9C too; "×" and "ø" in the rows of "x" and "o".
TEST(FontToolTest, TheConversionsCharactersStandAtItsCodes)
{
    SourceFont font;
    font.cellWidth = 3;
    font.cellHeight = 5;
    font.glyphs[U'x'] = glyph(3, {"...", "#.#", ".#.", "#.#", "..."});
    font.glyphs[U'o'] = glyph(3, {"...", "###", "#.#", "###", "..."});
    // Moved from rows 0 to 2 into rows 1 to 3, this sign becomes the "x" itself; it is kept
    // because no second source offers another.
    font.glyphs[0x00D7] = glyph(3, {"#.#", ".#.", "#.#", "...", "..."});
    // Four rows do not fit the three of "o", so there is no move and row 0 is cut off.
    font.glyphs[0x00F8] = glyph(3, {"..#", "##.", "#.#", ".##", "..."});
    font.glyphs[0x00A3] = glyph(3, {".#.", "#..", "##.", "#..", "###"});
    // Code page 437 has these next three characters at 9B, 9E and ED. The source offers them so
    // that the loop at the end can show that they turn up at no code.
    font.glyphs[0x00A2] = glyph(3, {".#.", "###", "#..", "###", ".#."});
    font.glyphs[0x20A7] = glyph(3, {"##.", "#.#", "##.", "#.#", "#.#"});
    font.glyphs[0x03C6] = glyph(3, {".#.", "###", "#.#", "###", ".#."});
    font.glyphs[0x00B5] = glyph(3, {"...", "#.#", "#.#", "##.", "#.."});
    FontBuilder builder(3, 5);
    builder.addSource(font);
    const auto glyphs = builder.build();
    EXPECT_TRUE(glyphs[0x9B] == font.glyphs[0x00A3]);
    EXPECT_TRUE(glyphs[0x9C] == font.glyphs[0x00A3]);
    EXPECT_TRUE(glyphs[0x9E] == glyph(3, {"...", "#.#", ".#.", "#.#", "..."}));
    EXPECT_TRUE(glyphs[0xED] == glyph(3, {"...", "##.", "#.#", ".##", "..."}));
    EXPECT_TRUE(glyphs[0xE6] == font.glyphs[0x00B5]);
    for (int code = 0; code < 256; ++code)
        for (char32_t lacking : {char32_t(0x00A2), char32_t(0x20A7), char32_t(0x03C6)})
            EXPECT_FALSE(glyphs[size_t(code)] == font.glyphs[lacking]) << std::hex << code;
}

// A raised "x" as "×" would be "x" itself in the rows of "x": the next
// source's "×" stands in.
TEST(FontToolTest, ASignThatWouldBeItsLetterComesFromTheNextSource)
{
    SourceFont erste, zweite;
    erste.cellWidth = zweite.cellWidth = 3;
    erste.cellHeight = zweite.cellHeight = 5;
    erste.glyphs[U'x'] = glyph(3, {"...", "#.#", ".#.", "#.#", "..."});
    erste.glyphs[0x00D7] = glyph(3, {"#.#", ".#.", "#.#", "...", "..."});
    // Rows 3 to 4 move up by 1 to end with the "x" in row 3. That "x" comes from the first source,
    // since this one has none.
    zweite.glyphs[0x00D7] = glyph(3, {"...", "...", "...", "#.#", ".#."});
    FontBuilder builder(3, 5);
    builder.addSource(erste);
    builder.addSource(zweite);
    EXPECT_TRUE(builder.build()[0x9E] == glyph(3, {"...", "...", "#.#", ".#.", "..."}));
    // With no other source the first stays.
    FontBuilder allein(3, 5);
    allein.addSource(erste);
    EXPECT_TRUE(allein.build()[0x9E] == erste.glyphs[U'x']);
}

TEST(FontToolTest, BuiltInTableIsWrittenMsbFirst)
{
    FontBuilder builder(8, 16);
    // Sixteen bytes, one per row: 80 is the leftmost pixel of row 0, 01 the rightmost of row 15.
    ASSERT_TRUE(builder.setOverride(0x41, "80000000000000000000000000000001"));
    const QByteArray source = CppTableWriter::source(builder.build(), "test");
    EXPECT_TRUE(source.contains(" 0x80, 0x00,"));
    EXPECT_TRUE(source.contains("0x01, // 41 A"));
    // The labels come from the character code, so they appear although these glyphs are blank
    // here.
    EXPECT_TRUE(source.contains("// 9B £\n"));
    EXPECT_TRUE(source.contains("// ED ø\n"));
    // One byte where 16 are needed is refused.
    EXPECT_FALSE(builder.setOverride(0x41, "80"));
}

} // namespace
