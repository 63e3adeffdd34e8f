/*
 * Checks the conversions between Unicode, Windows-1252 bytes and the code page 437 places of the
 * panel's fonts. ansiToOem returns a text, not bytes: its characters stand for the font codes once
 * toWindows1252 has turned them into bytes, so many tests chain the two. shownInCp437 gives the
 * readable form of the same replacement, and glyphCharacter names the character a font draws at a
 * code. The tests hold these functions against each other, so a change to one mapping usually has
 * to be made in its counterparts too.
 */
#include "CodePage.h"

#include <gtest/gtest.h>

using namespace qvx;

TEST(CodePage, Windows1252RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = CodePage::fromWindows1252(all);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    // Windows-1252 leaves 0x81 undefined. It maps to the control character of the same number,
    // without which the round trip would lose the byte.
    EXPECT_EQ(text[0x81], QChar(0x0081));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE4], QChar(u'ä'));
    EXPECT_EQ(CodePage::toWindows1252(text), all);
    EXPECT_EQ(CodePage::toWindows1252(QString(QChar(0x4E2D))), QByteArray("?"));
}

// Valid UTF-8 stays UTF-8; every other byte is the Windows-1252 letter.
TEST(CodePage, Utf8WithWindows1252BytesKeepsBoth)
{
    // In the mixed case C3 A4 is a valid sequence and gives "ä", while the lone F6 gives "ö". An
    // overlong form, a surrogate or a value past U+10FFFF is no valid UTF-8, so its bytes are read
    // one by one: C0 80 becomes "À" and "€".
    const struct {
        const char *name;
        QByteArray bytes;
        QString text;
        bool other;
    } faelle[] = {
        {"UTF-8 only", "gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80", QStringLiteral("grüß 😀"), false},
        {"Windows-1252 only", "St\xF6rung \x80", QStringLiteral("Störung €"), true},
        {"both on one line", "\xC3\xA4\xF6", QStringLiteral("äö"), true},
        {"undefined bytes", "\x81\x8D", QStringLiteral("\u0081\u008D"), true},
        {"overlong form", "\xC0\x80", QStringLiteral("À€"), true},
        {"surrogate", "\xED\xA0\x80", QStringLiteral("í\u00A0€"), true},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", QStringLiteral("ô\u0090€€"), true},
        {"sequence cut at the end", "a\xC3", QStringLiteral("aÃ"), true},
    };
    for (const auto &fall : faelle) {
        // Preset to the wrong answer, so a call that leaves the flag untouched fails.
        bool other = !fall.other;
        EXPECT_EQ(CodePage::fromUtf8OrWindows1252(fall.bytes, &other), fall.text) << fall.name;
        EXPECT_EQ(other, fall.other) << fall.name;
    }
}

TEST(CodePage, AnsiToOemGivesTheTargetBytes)
{
    const QString oem = CodePage::ansiToOem(QString::fromUtf8("Übergröße"));
    // "Ü" becomes 9A, "ö" 94 and "ß" E1; the plain letters keep their ASCII codes.
    EXPECT_EQ(CodePage::toWindows1252(oem), QByteArray::fromHex("9A626572677294E165"));
}

TEST(CodePage, DeliberateDeviationsStayAsTheyAre)
{
    struct Row { char16_t ch; int code; };
    // Code page 437 itself has the cent sign at 0x9B, the peseta sign at 0x9E and phi at 0xED.
    // Here these places belong to "£", "×" and "ø", so a standard conversion table cannot replace
    // this one.
    const Row rows[] = {{u'£', 0x9B}, {u'×', 0x9E}, {u'ø', 0xED}, {u'¥', 0x9D}, {u'ß', 0xE1}, {u'·', 0xFA},
                        {u'Ç', 0x80}, {u'Ü', 0x9A}, {u'»', 0xAF}, {u'°', 0xF8},
                        // In the fonts at their code page 437 places.
                        {u'µ', 0xE6}, {u'²', 0xFD}, {u'ì', 0x8D}, {u'÷', 0xF6}, {u'\u00A0', 0xFF}};
    for (const Row &row : rows) {
        const QByteArray bytes = CodePage::toWindows1252(CodePage::ansiToOem(QString(QChar(row.ch))));
        ASSERT_EQ(bytes.size(), 1);
        EXPECT_EQ(static_cast<uchar>(bytes[0]), row.code) << int(row.ch);
        EXPECT_EQ(CodePage::shownInCp437(QString(QChar(row.ch))), QString(QChar(row.ch)));
    }
}

// What code page 437 lacks never reaches a glyph of another letter: a
// look-alike of characters it shows, or "?".
TEST(CodePage, CharactersCodePage437LacksBecomeLookAlikes)
{
    struct Row {
        const char *text;  // UTF-8
        const char *shown;  // UTF-8, as shownInCp437 gives it
    };
    // A look-alike may be longer than its character, as "…" or "¾" shows, so the length of a text
    // can change. Characters outside Windows-1252, such as "中", pass through shownInCp437
    // unchanged.
    const Row rows[] = {
        {"–", "-"}, {"—", "-"}, {"„", "\""}, {"“", "\""}, {"”", "\""}, {"‚", "'"}, {"‘", "'"}, {"’", "'"},
        {"…", "..."}, {"€", "?"}, {"¢", "c"}, {"Ø", "O"}, {"¾", "3/4"}, {"©", "(C)"}, {"³", "3"}, {"¹", "1"},
        {"À", "A"}, {"Š", "S"}, {"ž", "z"}, {"Œ", "OE"}, {"™", "TM"}, {"•", "·"}, {"‰", "?"}, {"中", "中"}, {"✓", "✓"},
        {"\u0081", "?"}, {"A", "A"}, {"ä", "ä"}, {"ß", "ß"}, {"Ü", "Ü"}, {"ø", "ø"}, {"£", "£"}, {"×", "×"},
        {"µ", "µ"}, {"²", "²"}, {"ì", "ì"}, {"÷", "÷"}, {"\u00A0", "\u00A0"},
    };
    for (const Row &row : rows) {
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(CodePage::shownInCp437(text), QString::fromUtf8(row.shown)) << row.text;
        // ansiToOem has to make the same replacement itself: "–" and "-" end in the same code.
        EXPECT_EQ(CodePage::ansiToOem(text), CodePage::ansiToOem(QString::fromUtf8(row.shown))) << row.text;
    }
    const QByteArray bytes =
        CodePage::toWindows1252(CodePage::ansiToOem(QString::fromUtf8("Kläranlage – Straße „Süd“ 5 € …")));
    // The literal is split after the hex escapes because a following "e" or "d" would be read as a
    // further hex digit.
    EXPECT_EQ(bytes, QByteArray("Kl\x84ranlage - Stra\xE1" "e \"S\x81" "d\" 5 ? ..."));
}

TEST(CodePage, OemToAnsiIsTheInverse)
{
    // Only characters with a code of their own are listed. A replaced one cannot return: "–" would
    // come back as "-".
    const QString source = QString::fromUtf8("ÇüéâäàåçêëèïîÄÅÉæÆôöòûùÿÖÜ£¥×ƒáíóúñÑªº¿¬½¼¡«»ßø±°·µ²ì÷\u00A0");
    EXPECT_EQ(CodePage::oemToAnsi(CodePage::ansiToOem(source)), source);
    // 9C also reads as the pound sign, 8D as "ì"; A9 passes unchanged.
    EXPECT_EQ(CodePage::oemToAnsi(CodePage::fromWindows1252(QByteArray::fromHex("9C8DA9E6FDF6FF"))),
              QString::fromUtf8("£ì") + QChar(0xA9) + QString::fromUtf8("µ²÷\u00A0"));
}

// Every Windows-1252 character is drawn as what shownInCp437 makes of it:
// the glyph at each code the conversion writes shows that character.
TEST(CodePage, TheGlyphAtEachWrittenCodeShowsItsCharacter)
{
    // Starts after the control characters and leaves out 0x7F, which is one too.
    for (int b = 0x20; b < 0x100; ++b) {
        if (b == 0x7F)
            continue;
        const QString text(CodePage::windows1252ToUnicode(uchar(b)));
        QString drawn;
        // One character may need several codes: 0x85 is "…", written as three dots, so the glyphs
        // are joined before the comparison.
        for (char code : CodePage::toWindows1252(CodePage::ansiToOem(text)))
            drawn += CodePage::glyphCharacter(uchar(code));
        EXPECT_EQ(drawn, CodePage::shownInCp437(text)) << std::hex << b;
    }
}

TEST(CodePage, TheFontsHoldTheConversionsCharactersAtItsPlaces)
{
    struct Row { uchar code; char16_t ch; };
    // "£" is listed twice: 0x9B is the code that ansiToOem writes, 0x9C the place code page 437
    // gives it.
    const Row rows[] = {{0x9B, u'£'}, {0x9C, u'£'}, {0x9E, u'×'}, {0xED, u'ø'}, {0xE6, u'µ'}, {0xFD, u'²'},
                        {0x8D, u'ì'}, {0xF6, u'÷'}, {0xFF, 0x00A0}, {0x41, u'A'}, {0x84, u'ä'}, {0xE1, u'ß'},
                        {0xDB, 0x2588}, {0x01, 0x263A}, {0x9D, u'¥'}, {0xA9, 0x2310}, {0xE0, 0x03B1}};
    for (const Row &row : rows)
        EXPECT_EQ(CodePage::glyphCharacter(row.code), QChar(row.ch)) << std::hex << int(row.code);
}

TEST(CodePage, Cp437Glyphs)
{
    // Codes below 0x20 stand for drawn symbols here, not for control characters: 0x01 is the
    // smiling face.
    EXPECT_EQ(CodePage::cp437ToUnicode(0x01), QChar(0x263A));
    EXPECT_EQ(CodePage::cp437ToUnicode('A'), QChar(u'A'));
    EXPECT_EQ(CodePage::cp437ToUnicode(0x81), QChar(u'ü'));
    EXPECT_EQ(CodePage::cp437ToUnicode(0xDB), QChar(0x2588));
    EXPECT_EQ(CodePage::cp437ToUnicode(0xFF), QChar(0x00A0));
}
