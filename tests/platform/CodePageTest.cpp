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
    EXPECT_EQ(text[0x81], QChar(0x0081));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE4], QChar(u'ä'));
    EXPECT_EQ(CodePage::toWindows1252(text), all);
    EXPECT_EQ(CodePage::toWindows1252(QString(QChar(0x4E2D))), QByteArray("?"));
}

TEST(CodePage, AnsiToOemGivesTheTargetBytes)
{
    const QString oem = CodePage::ansiToOem(QString::fromUtf8("Übergröße"));
    EXPECT_EQ(CodePage::toWindows1252(oem), QByteArray::fromHex("9A626572677294E165"));
}

TEST(CodePage, DeliberateDeviationsAndUnconvertedCharacters)
{
    struct Row { char16_t ch; int code; };
    const Row rows[] = {{u'£', 0x9B}, {u'×', 0x9E}, {u'ø', 0xED}, {u'¥', 0x9D}, {u'ß', 0xE1}, {u'·', 0xFA},
                        {u'Ç', 0x80}, {u'Ü', 0x9A}, {u'»', 0xAF}, {u'°', 0xF8}};
    for (const Row &row : rows) {
        const QByteArray bytes = CodePage::toWindows1252(CodePage::ansiToOem(QString(QChar(row.ch))));
        ASSERT_EQ(bytes.size(), 1);
        EXPECT_EQ(static_cast<uchar>(bytes[0]), row.code) << int(row.ch);
        EXPECT_EQ(CodePage::ansiByteToOem(static_cast<uchar>(CodePage::unicodeToWindows1252(QChar(row.ch)))), row.code);
    }
    for (char16_t ch : {u'\u00A0', u'¢', u'²', u'µ', u'ì', u'÷', u'A'})
        EXPECT_EQ(CodePage::ansiToOem(QString(QChar(ch))), QString(QChar(ch)));
}

TEST(CodePage, OemToAnsiIsTheInverse)
{
    const QString source = QString::fromUtf8("ÇüéâäàåçêëèïîÄÅÉæÆôöòûùÿÖÜ£¥×ƒáíóúñÑªº¿¬½¼¡«»ßø±°·");
    EXPECT_EQ(CodePage::oemToAnsi(CodePage::ansiToOem(source)), source);
    // 9C also reads as the pound sign; 8D and A9 pass unchanged.
    EXPECT_EQ(CodePage::oemToAnsi(CodePage::fromWindows1252(QByteArray::fromHex("9C8DA9"))),
              QString::fromUtf8("£") + QChar(0x8D) + QChar(0xA9));
}

TEST(CodePage, Cp437Glyphs)
{
    EXPECT_EQ(CodePage::cp437ToUnicode(0x01), QChar(0x263A));
    EXPECT_EQ(CodePage::cp437ToUnicode('A'), QChar(u'A'));
    EXPECT_EQ(CodePage::cp437ToUnicode(0x81), QChar(u'ü'));
    EXPECT_EQ(CodePage::cp437ToUnicode(0xDB), QChar(0x2588));
    EXPECT_EQ(CodePage::cp437ToUnicode(0xFF), QChar(0x00A0));
}
