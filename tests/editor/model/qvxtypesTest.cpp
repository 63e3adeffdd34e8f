/*
 * Tests free helper functions: numbers to text, placeholders in messages, colours, six-byte reals,
 * text routines, the table of download files and block reading from an old project file. Most
 * cases are rows of a result and its expected value, with the row's name printed on failure. A few
 * functions rely on global state, namely the default locale, the download table and the current
 * project file; the tests that change it put it back.
 */
#include "OldProjectFile.h"
#include "qvxtypes.h"

#include "CodePage.h"
#include "TempDir.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// Counts up to the first empty entry. This is right as long as the table is filled from the front
// without gaps.
int used_downloads()
{
    int n = 0;
    while (n < DownloaddateienAnzahl && !Downloaddateien[n].isEmpty())
        ++n;
    return n;
}

// The table is global, so it is emptied before each test and again afterwards, which keeps names
// from leaking into other tests.
class DownloadTable : public ::testing::Test {
protected:
    void SetUp() override { downloaddateien_leeren(); }
    void TearDown() override { downloaddateien_leeren(); }
};

} // namespace

TEST(FixedPointText, RowsOfTheRoutines)
{
    // A German locale would write a decimal comma. Setting it proves that these functions keep the
    // point whatever the default locale is.
    QLocale::setDefault(QLocale(QLocale::German));
    struct Row { const char *name; QString got; const char *expected; };
    // The width is a minimum: shorter text is filled from the left, longer text is never cut, and
    // a negative width fills nothing. 2.5 without decimals gives "2" because a value exactly
    // halfway goes to the even digit.
    const Row rows[] = {
        {"width 8, 2 decimals", real_nach_text(3.14159, 8, 2), "    3.14"},
        {"longer than width is not cut", real_nach_text(3.14159, 2, 2), "3.14"},
        {"no point for 0 decimals", real_nach_text(2.5, 0, 0), "2"},
        {"negative", real_nach_text(-0.5, 6, 1), "  -0.5"},
        {"real48 value", real_nach_text2(qvx::Real48::fromDouble(100), 6, 1), " 100.0"},
        {"real48 negative width", real_nach_text2(qvx::Real48::fromDouble(1.5), -3, 2), "1.50"},
        {"word", wort_nach_text(65535, 7), "  65535"},
        {"word narrow", wort_nach_text(42, 0), "42"},
        {"zeros 12", wort_nach_text_nullen(12, 3), "012"},
        {"zeros 510", wort_nach_text_nullen(510, 3), "510"},
        {"zeros 0", wort_nach_text_nullen(0, 3), "000"},
        {"zeros wider value", wort_nach_text_nullen(12345, 3), "12345"},
        {"zeros width 0", wort_nach_text_nullen(7, 0), "7"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.got, QLatin1String(row.expected)) << row.name;
    // The default locale holds for the whole process, so it is set back for the tests that follow.
    QLocale::setDefault(QLocale::c());
}

TEST(Placeholders, PercentIsReplacedOnce)
{
    // Each call fills only the first mark, so a message with two marks needs two calls, in the
    // order of the marks.
    const QString twoMarks = u("Der Variablentyp [%] wird von Terminal [%] nicht unterstützt!");
    struct Row { const char *name; QString got; QString expected; };
    // Without a mark the replacement goes in front of the text. What follows the mark is limited
    // to 255 characters: 300 letters after it come back as 255, whereas 300 letters before it stay
    // whole.
    const Row rows[] = {
        {"copy name", prozent_durch_text("Kopie von %", "Bild 1"), "Kopie von Bild 1"},
        {"first of two", prozent_durch_text(twoMarks, "Real48"),
         u("Der Variablentyp [Real48] wird von Terminal [%] nicht unterstützt!")},
        {"second call fills the second", prozent_durch_text(prozent_durch_text(twoMarks, "Real48"), "QT5"),
         u("Der Variablentyp [Real48] wird von Terminal [QT5] nicht unterstützt!")},
        {"no mark: replacement in front", prozent_durch_text("Text", "Vor "), "Vor Text"},
        {"mark at the end", prozent_durch_text("Wert: %", "3"), "Wert: 3"},
        {"number", prozent_durch_zahl("Wert % bar", 2.345, 6, 2), "Wert   2.35 bar"},
        {"number without mark", prozent_durch_zahl("x", 7, 0, 0), "7x"},
        {"tail after the mark keeps 255", prozent_durch_text("%" + QString(300, 'a'), "b"),
         "b" + QString(255, 'a')},
        {"head before the mark is whole", prozent_durch_text(QString(300, 'a') + "%", "b"),
         QString(300, 'a') + "b"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.got, row.expected) << row.name;
}

TEST(Colours, RgbAndOldPalette)
{
    // Red sits in the lowest byte: 1 | 2 << 8 | 3 << 16 = 0x030201.
    EXPECT_EQ(rgb_farbe(1, 2, 3), 0x030201u);
    // Only the low byte of each part counts: 0x1FF gives FF, 0x100 gives 00 and 0xFFFF gives FF.
    EXPECT_EQ(rgb_farbe(0x1FF, 0x100, 0xFFFF), 0xFF00FFu);
    // Each row holds red, green and blue. Entry 1 is blue 170, so the expected number is 170 << 16
    // = 0xAA0000.
    const uint32_t palette[16][3] = {{0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
                                     {170, 0, 0},     {170, 0, 170},   {170, 170, 0},   {170, 170, 170},
                                     {85, 85, 85},    {0, 0, 254},     {0, 254, 0},     {0, 254, 254},
                                     {254, 0, 0},     {254, 0, 254},   {254, 254, 0},   {254, 254, 254}};
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(vga_farbe(i), palette[i][0] | palette[i][1] << 8 | palette[i][2] << 16) << i;
    // From 16 on the number is no palette index but a colour already, and it comes back unchanged.
    EXPECT_EQ(vga_farbe(16), 16u);
    EXPECT_EQ(vga_farbe(0x123456), 0x123456u);
}

TEST(SixByteReals, MinMaxAndText)
{
    const real48 a = qvx::Real48::fromDouble(-2), b = qvx::Real48::fromDouble(5);
    EXPECT_EQ(min_real(a, b), a);
    EXPECT_EQ(min_real(b, a), a);
    EXPECT_EQ(max_real(a, b), b);
    EXPECT_EQ(max_real(b, a), b);
    EXPECT_EQ(max_real(a, a), a);
    EXPECT_EQ(text_nach_real(" 2.5"), qvx::Real48::fromDouble(2.5));
    EXPECT_EQ(text_nach_real(""), real48{});
    // The first byte is the exponent with an offset of 129, the last holds the sign in its top
    // bit. 100 is 1.5625 * 2^6, so the exponent is 6 + 129 = 0x87; the fraction 0.5625 gives 0x48,
    // and the minus sign makes it 0xC8.
    EXPECT_EQ(text_nach_real("-1e2"), (real48{0x87, 0, 0, 0, 0, 0xC8}));
    // 0.1 has no exact binary form; the repeating CC is rounded up to CD in the lowest byte.
    EXPECT_EQ(text_nach_real("0.1"), (real48{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
}

TEST(TextRoutines, CaseBlanksRepeat)
{
    struct Row { const char *name; QString got; QString expected; };
    // Umlauts are not raised and tabs are not trimmed, since only a to z and the blank are
    // handled. A repeat count of zero or less gives an empty text.
    const Row rows[] = {
        {"upper a-z only", shortstr_gross(u("abz äöü 1x")), u("ABZ äöü 1X")},
        {"blanks both ends", blanks_entfernen("  a b  "), "a b"},
        {"tabs stay", blanks_entfernen("\t a \t"), "\t a \t"},
        {"only blanks", blanks_entfernen("    "), ""},
        {"empty", blanks_entfernen(""), ""},
        {"repeat 3", text_vervielfachen(3, "ab"), "ababab"},
        {"repeat 0", text_vervielfachen(0, "ab"), ""},
        {"repeat negative", text_vervielfachen(-2, "ab"), ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.got, row.expected) << row.name;
}

TEST(TextRoutines, CodePage437)
{
    const QString oem = ansi_nach_oem(u("Übergröße"));
    // The converted text carries each code page 437 byte as the Windows-1252 character of the same
    // number. Turning it back into Windows-1252 therefore shows the bytes, such as 9A for Ü and 94
    // for ö.
    EXPECT_EQ(qvx::CodePage::toWindows1252(oem), QByteArray::fromHex("9A626572677294E165"));
    EXPECT_EQ(oem_nach_ansi(oem), u("Übergröße"));
    EXPECT_EQ(oem_nach_ansi(qvx::CodePage::fromWindows1252(QByteArray::fromHex("9C"))), u("£"));
    // 0x94 is ö in code page 437. With 300 of them the test shows that the text is not cut at 255
    // characters.
    const QString longText = qvx::CodePage::fromWindows1252(QByteArray(300, '\x94'));
    EXPECT_EQ(oem_nach_ansi(longText), QString(300, QChar(u'ö')));
}

TEST(TextRoutines, TodayInShortDateFormat)
{
    const QLocale system = QLocale::system();
    // The C locale has no short date format of the user's region, so a fixed German form is
    // expected there.
    if (system.language() == QLocale::C) {
        EXPECT_EQ(datum_heute(), QDate::currentDate().toString(u"dd.MM.yyyy"));
    } else {
        EXPECT_EQ(datum_heute(), system.toString(QDate::currentDate(), QLocale::ShortFormat));
    }
    // A whole date, never cut at a blank.
    EXPECT_TRUE(datum_heute().contains(QString::number(QDate::currentDate().year() % 100)));
}

TEST_F(DownloadTable, NamesAreStoredOnceUpperCase)
{
    // The argument is a list separated by semicolons. Names are put into upper case before they
    // are compared, so four spellings leave two entries.
    download_datei_merken("a.fon;B.FON;A.FON;b.fon");
    EXPECT_EQ(used_downloads(), 2);
    EXPECT_EQ(Downloaddateien[0], "A.FON");
    EXPECT_EQ(Downloaddateien[1], "B.FON");
    download_datei_merken("a.fon");
    EXPECT_EQ(used_downloads(), 2);
    download_datei_merken("3_______.fon");
    EXPECT_EQ(Downloaddateien[2], "3_______.FON");
    // Empty parts between or around the semicolons are skipped and take up no entry.
    download_datei_merken(";;c.fon;");
    EXPECT_EQ(used_downloads(), 4);
    EXPECT_EQ(Downloaddateien[3], "C.FON");
    download_datei_merken("");
    EXPECT_EQ(used_downloads(), 4);
}

TEST_F(DownloadTable, LongNamesAreCutAndStoredAgain)
{
    download_datei_merken("verylongname.fon");
    download_datei_merken("verylongname.fon");
    // An entry holds 12 characters, but the search uses the full name. "VERYLONGNAME.FON" never
    // equals the stored "VERYLONGNAME", so the second call adds it again.
    EXPECT_EQ(used_downloads(), 2);
    EXPECT_EQ(Downloaddateien[0], "VERYLONGNAME");
    EXPECT_EQ(Downloaddateien[1], "VERYLONGNAME");
}

TEST_F(DownloadTable, FullTableDropsNewNames)
{
    // Filled directly so that no entry is free. "5" is in the table already and "new.fon" finds no
    // room, so neither may change the last entry.
    for (int i = 0; i < DownloaddateienAnzahl; ++i)
        Downloaddateien[i] = QString::number(i);
    download_datei_merken("new.fon;5");
    EXPECT_EQ(Downloaddateien[DownloaddateienAnzahl - 1], QString::number(DownloaddateienAnzahl - 1));
    downloaddateien_leeren();
    EXPECT_EQ(used_downloads(), 0);
}

TEST(OldProject, BlockReaderReadsTheSetFile)
{
    TempDir dir;
    const QString path = dir.write("ALT.PRJ", QByteArray("\x01\x02\x03\x04\x05", 5));
    uint8_t buffer[8] = {};
    // Without a current file the function must return 0 bytes and not fail.
    EXPECT_EQ(block_lesen(buffer, 4), 0) << "no file set";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    {
        // Makes the file the current one for this block. The scope ends before the file object
        // does, and the check of device() below shows that nothing stays set.
        OldProjectFile::Scope scope(&file);
        // The result is the number of bytes really read, and each call goes on where the last one
        // stopped: 3 of the 5 bytes, then the remaining 2, then 0. Each call fills the buffer from
        // its start, so the fifth byte lands in buffer[1].
        EXPECT_EQ(block_lesen(buffer, 3), 3);
        EXPECT_EQ(buffer[2], 3);
        EXPECT_EQ(block_lesen(buffer, 8), 2);
        EXPECT_EQ(buffer[1], 5);
        EXPECT_EQ(block_lesen(buffer, 8), 0) << "end of file";
    }
    EXPECT_EQ(OldProjectFile::device(), nullptr);
    OldProjectFile::setImportFileName("ALT.PRJ");
    EXPECT_EQ(OldProjectFile::importFileName(), "ALT.PRJ");
    // The name is global as well and is cleared for later tests.
    OldProjectFile::setImportFileName(QString());
}
