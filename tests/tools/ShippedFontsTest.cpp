// The fonts the build ships hold, at the codes the target conversion writes,
// glyphs that show those characters.
#include "Sonderzeichen.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace sonderzeichen;

// Path of a shipped font in the data folder; the name is appended as it stands, so its case
// matters where the file system's does.
QString geliefert(const QString &name)
{
    return QStringLiteral(QVX_DATA_DIR "/fonts/") + name;
}

TEST(ShippedFonts, EachShowsTheConversionsCharactersAtItsCodes)
{
    const QStringList fonts = QDir(QStringLiteral(QVX_DATA_DIR "/fonts")).entryList({"*.fon", "*.FON"}, QDir::Files);
    // The count comes first because the loops below would pass without a single check if the
    // folder were empty. A font added to or taken from the folder needs a new number here.
    ASSERT_EQ(fonts.size(), 7);
    for (const QString &font : fonts)
        for (const Zeichen &z : Tabelle)
            EXPECT_EQ(zeigtZeichen(geliefert(font), z), "") << font.toStdString();
}

// "×" and "ø" of the two 8 x 16 fonts, pixel for pixel.
TEST(ShippedFonts, TimesAndOSlashOfThe8x16Fonts)
{
    // The expected glyph is text in the form alsText() gives: 16 lines of 8 characters, "#" for
    // ink, each line ended by a newline.
    struct Fall {
        const char *font;
        uint8_t code;
        const char *glyph;
    };
    // Both "ø" take rows 5 to 11; the "×" takes rows 5 to 10 in the first font and 5 to 9 in the
    // second.
    const Fall faelle[] = {
        {"S008X016.FON", 0x9E,
         "........\n........\n........\n........\n........\n.#....#.\n..#..#..\n...##...\n"
         "...##...\n..#..#..\n.#....#.\n........\n........\n........\n........\n........\n"},
        {"S008X016.FON", 0xED,
         "........\n........\n........\n........\n........\n..####..\n.#...##.\n.#..#.#.\n"
         ".#.#..#.\n.##...#.\n.#....#.\n#.####..\n........\n........\n........\n........\n"},
        {"SYS_0816.FON", 0x9E,
         "........\n........\n........\n........\n........\n.##..##.\n..####..\n...##...\n"
         "..####..\n.##..##.\n........\n........\n........\n........\n........\n........\n"},
        {"SYS_0816.FON", 0xED,
         "........\n........\n........\n........\n........\n.####.#.\n##...#..\n##..###.\n"
         "##.#.##.\n###..##.\n.#...##.\n#.####..\n........\n........\n........\n........\n"},
    };
    // The cast makes a failure print the code as a number, 158 for 9E, and not as a raw character.
    for (const Fall &f : faelle)
        EXPECT_EQ(alsText(ausDatei(geliefert(QLatin1String(f.font)), f.code)), f.glyph) << f.font << " " << int(f.code);
}

} // namespace
