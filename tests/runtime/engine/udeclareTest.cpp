/*
 * Checks the way from the bytes of a record file to typed values. Lines come from one shared open
 * file through zeile_lesen, or straight from a RecordLineReader over a buffer; satz_erkennen then
 * strips the record tag from the line, and naechstes_feld takes one raw field after another off
 * the same string until it is empty. The feld_ functions turn those raw fields into numbers,
 * booleans, addresses and texts. The last part checks conversions between values and text that
 * need no file.
 */
#include "udeclare.h"
#include "RecordLineReader.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

using namespace qvx::rt;

namespace {

// For expected texts with characters outside Latin-1, such as the euro sign, which fromLatin1
// cannot give. A literal written u"..." is a UTF-16 literal and does not call this function.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// ---- Target record lines read through the shared file ----------------------

struct RecordRow {
    const char *name;
    QByteArray bytes;   // the line as it stands in the file (Windows-1252)
    const char *tag;
    QStringList fields; // the raw fields that naechstes_feld gives, in order
};

// Some literals are split after a hex escape because the escape would swallow a following hex
// digit: "\xB0" "C" must not become one number. Bytes decode as Windows-1252 whatever the row is
// called, so 0x80 is the euro sign and 0x9A is š.
const RecordRow kRecords[] = {
    {"picture", "-(Picture;3;12632256;False;0)", "-(Picture;", {"3", "12632256", "False", "0"}},
    {"variableWithSiemensAddress", "-(Variable;1;012,042;2;2;0;False;65535;False)", "-(Variable;",
     {"1", "012,042", "2", "2", "0", "False", "65535", "False"}},
    {"messageWithEscapes", "-(Meldung;3;\"Tank 1//2 \"\"voll\"\"/d/a\")", "-(Meldung;", {"3", "\"Tank 1//2 \"\"voll\"\"/d/a\""}},
    {"separatorsInsideQuotes", "-(Meldung;4;\"a;b) c\";7)", "-(Meldung;", {"4", "\"a;b) c\"", "7"}},
    {"windows1252Bytes", "-(Meldung;5;\"80\xB0" "C \x80 Gr\xF6\xDF" "e\")", "-(Meldung;", {"5", u("\"80°C € Größe\"")}},
    {"codePage437Text", "-(Text;2;\"\x9A" "berdruck\")", "-(Text;", {"2", u("\"šberdruck\"")}},
    {"steeringRecord", "-(Steuerung;\"001\";1;\"COM12\";\"19200\";\"8\";\"1\";2;1000;50;1;True;False;\"10.0.0.5\";\"502\")",
     "-(Steuerung;",
     {"\"001\"", "1", "\"COM12\"", "\"19200\"", "\"8\"", "\"1\"", "2", "1000", "50", "1", "True", "False", "\"10.0.0.5\"", "\"502\""}},
    {"emptyFields", "-(Key;5;;False;)", "-(Key;", {"5", "", "False", ""}},
    {"endRecord", "-(PictureEnd)", "-(PictureEnd)", {}},
    {"leadingBlanks", "   -(Startbild;7)", "-(Startbild;", {"7"}},
    {"variableWithoutMinus", "(Variable;2;3114;1;2;0;False;0;False)", "(Variable;",
     {"2", "3114", "1", "2", "0", "False", "0", "False"}},
};

class RecordFileTest : public ::testing::Test {
protected:
    // The open file is shared state outside the fixture. A test that stops at a failed ASSERT
    // would leave it open, and the next datei_oeffnen would be refused.
    void TearDown() override { datei_schliessen(); }
    TempDir dir;
};

TEST_F(RecordFileTest, HandWrittenTargetRecordsSplitIntoTheirFields)
{
    QByteArray file;
    for (const RecordRow &row : kRecords)
        file += row.bytes + "\r\n";
    ASSERT_TRUE(datei_oeffnen(dir.write("PROJECT.RUN", file)));
    for (const RecordRow &row : kRecords) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(datei_ende());
        QString line = zeile_lesen();
        ASSERT_TRUE(satz_erkennen(QString::fromLatin1(row.tag), line));
        // Fields are taken until the line is used up, so the count is checked along with the
        // contents. "5;;False;)" gives 5, an empty field, False and, from the lone closing
        // bracket, one more empty field; "-(PictureEnd)" is used up by its tag and gives none.
        QStringList fields;
        while (!line.isEmpty())
            fields << naechstes_feld(line);
        EXPECT_EQ(fields, row.fields);
        // Reading past the last field gives an empty string, so a short record yields empty fields
        // instead of an error.
        EXPECT_EQ(naechstes_feld(line), QString());
    }
    EXPECT_TRUE(datei_ende());
    EXPECT_EQ(zeile_lesen(), QString());
}

TEST_F(RecordFileTest, FieldsOfHandWrittenRecordsConvertToTheirValues)
{
    QString picture = QStringLiteral("-(Picture;3;12632256;False;0)");
    ASSERT_TRUE(satz_erkennen(u"-(Picture;", picture));
    EXPECT_EQ(feld_zu_int(naechstes_feld(picture)), 3);
    EXPECT_EQ(feld_zu_int(naechstes_feld(picture)), 12632256);
    EXPECT_FALSE(feld_zu_bool(naechstes_feld(picture)));
    EXPECT_EQ(feld_zu_int(naechstes_feld(picture)), 0);
    EXPECT_TRUE(picture.isEmpty());

    QString message = QStringLiteral("-(Meldung;3;\"Tank 1//2 \"\"voll\"\"/d/a\")");
    ASSERT_TRUE(satz_erkennen(u"-(Meldung;", message));
    EXPECT_EQ(feld_zu_int(naechstes_feld(message)), 3);
    // Inside the quotes // stands for one slash, a doubled quote for one quote, /d for CR and /a
    // for LF.
    EXPECT_EQ(feld_entquoten(naechstes_feld(message)), QStringLiteral("Tank 1/2 \"voll\"\r\n"));

    QString variable = QStringLiteral("-(Variable;1;012,042;2;2;0;True;255;False)");
    // The tag has no minus here but the line has one: such a tag matches both forms.
    ASSERT_TRUE(satz_erkennen(u"(Variable;", variable));
    EXPECT_EQ(feld_zu_int(naechstes_feld(variable)), 1);
    // Leading zeros do not make the parts octal: 012,042 is 12 and 42.
    EXPECT_EQ(feld_zu_adresse(naechstes_feld(variable)), (SpsAdresse{12, 42}));
    // These three calls only move past the fields 2, 2 and 0; each call shortens the string, so
    // the order of calls decides which field comes next.
    naechstes_feld(variable);
    naechstes_feld(variable);
    naechstes_feld(variable);
    EXPECT_TRUE(feld_zu_bool(naechstes_feld(variable)));
    EXPECT_EQ(feld_zu_int(naechstes_feld(variable)), 255);
    EXPECT_FALSE(feld_zu_bool(naechstes_feld(variable)));
    EXPECT_EQ(naechstes_feld(variable), QString());
}

TEST_F(RecordFileTest, LineEndsLongLinesAndPositions)
{
    const QByteArray longLine(RecordLineReader::MaxLineLength, 'x');
    const QByteArray fullLine(RecordLineReader::MaxLineLength, 'z');
    // longLine fills the limit exactly and the yyyy after it goes over: those four characters are
    // dropped and must not turn up as a line of their own. fullLine ends right at the limit, so
    // its CR LF must not produce an empty line either.
    const QByteArray content = "first\nsecond\r\n" + longLine + "yyyy\r\n" + fullLine + "\r\n-(Startbild;1)\r\nlast";
    ASSERT_TRUE(datei_oeffnen(dir.write("pic.PIC", content)));
    // The size counts whole blocks of 128 bytes; the integer division drops the remainder.
    EXPECT_EQ(datei_groesse(), content.size() / 128);
    EXPECT_EQ(datei_position(), 0);
    EXPECT_EQ(zeile_lesen(), QStringLiteral("first"));
    EXPECT_EQ(zeile_lesen(), QStringLiteral("second"));
    EXPECT_EQ(zeile_lesen(), QString::fromLatin1(longLine));
    EXPECT_EQ(zeile_lesen(), QString::fromLatin1(fullLine));
    EXPECT_EQ(zeile_lesen(), QStringLiteral("-(Startbild;1)"));
    EXPECT_GT(datei_position(), 0);
    EXPECT_FALSE(datei_ende());
    // The last line has no line end and is still delivered before the end is reported.
    EXPECT_EQ(zeile_lesen(), QStringLiteral("last"));
    EXPECT_TRUE(datei_ende());
}

// A file of CR line ends larger than one read of the longest line: no line
// is cut where a read ends, none after it is lost.
TEST_F(RecordFileTest, CrLinesBeyondOneReadAreReadWhole)
{
    QByteArray content;
    QStringList zeilen;
    for (int i = 0; content.size() < 3 * RecordLineReader::MaxLineLength; ++i) {
        // arg fills both %1 marks with the same number, so each line differs from the others and a
        // lost or repeated one shows at once.
        zeilen << QStringLiteral("-(Benutzer;%1;\"Name %1\")").arg(i);
        content += zeilen.back().toLatin1() + '\r';
    }
    ASSERT_TRUE(datei_oeffnen(dir.write("user.dat", content)));
    for (const QString &erwartet : zeilen) {
        ASSERT_FALSE(datei_ende()) << erwartet.toStdString();
        ASSERT_EQ(zeile_lesen(), erwartet);
    }
    EXPECT_TRUE(datei_ende());
}

// 42 lines, one of them 100 KiB long, with each kind of line end and the
// long line first, in the middle or last: every line is read, the long one
// cut to the longest line and told as cut, the others whole.
struct LangeZeileFall {
    const char *name;
    QByteArray ende;
    int lang;  // the index of the long line
};

class LangeZeile : public ::testing::TestWithParam<LangeZeileFall> {};

TEST_P(LangeZeile, EveryLineIsReadAndOnlyTheLongOneIsCut)
{
    const LangeZeileFall &fall = GetParam();
    QByteArrayList zeilen;
    QByteArray inhalt;
    for (int i = 0; i < 42; ++i) {
        zeilen << (i == fall.lang ? QByteArray(100 * 1024, 'x') : "-(Variable;" + QByteArray::number(i) + ";0)");
        inhalt += zeilen.back() + fall.ende;
    }
    QBuffer puffer(&inhalt);
    ASSERT_TRUE(puffer.open(QIODevice::ReadOnly));
    // The reader works on the buffer and the buffer on inhalt, so both are declared before it and
    // outlive it.
    RecordLineReader leser(&puffer);
    for (int i = 0; i < 42; ++i) {
        ASSERT_FALSE(leser.atEnd()) << i;
        const QByteArray zeile = leser.readLineBytes();
        EXPECT_EQ(leser.lastLineCut(), i == fall.lang) << i;
        // left leaves a shorter line as it is, so one comparison covers the cut line and the whole
        // ones.
        EXPECT_EQ(zeile, zeilen[i].left(RecordLineReader::MaxLineLength)) << i;
    }
    EXPECT_TRUE(leser.atEnd());
    // Line ends and the dropped rest of the long line count as read. For crFirst that is 102400
    // bytes of x, 647 of short lines and 42 line ends, 103089 in all.
    EXPECT_EQ(leser.bytesRead(), inhalt.size());
    EXPECT_EQ(leser.readLineBytes(), QByteArray());
}

INSTANTIATE_TEST_SUITE_P(RecordLineReader, LangeZeile,
                         ::testing::Values(LangeZeileFall{"crFirst", "\r", 0}, LangeZeileFall{"crMiddle", "\r", 20},
                                           LangeZeileFall{"crLast", "\r", 41}, LangeZeileFall{"lfMiddle", "\n", 20},
                                           LangeZeileFall{"crLfFirst", "\r\n", 0},
                                           LangeZeileFall{"crLfMiddle", "\r\n", 20}),
                         [](const auto &info) { return std::string(info.param.name); });

// A CR LF split between two reads of the device is one line end, and a line
// of exactly the longest length is whole.
TEST(RecordLineReader, ALineEndAcrossReadsAndALineOfTheLongestLength)
{
    // With the shorter length the CR is byte number MaxLineLength and the LF is the one after it,
    // which puts the pair across that boundary. If the LF counted as a line end of its own, the
    // second read would give an empty line instead of b.
    for (qsizetype laenge : {RecordLineReader::MaxLineLength - 1, RecordLineReader::MaxLineLength}) {
        QByteArray inhalt = QByteArray(laenge, 'a') + "\r\n" + "b\r\n";
        QBuffer puffer(&inhalt);
        ASSERT_TRUE(puffer.open(QIODevice::ReadOnly));
        RecordLineReader leser(&puffer);
        EXPECT_EQ(leser.readLineBytes().size(), laenge);
        EXPECT_FALSE(leser.lastLineCut());
        EXPECT_EQ(leser.readLineBytes(), QByteArray("b"));
        EXPECT_TRUE(leser.atEnd());
    }
}

TEST_F(RecordFileTest, ACrAloneEndsALineToo)
{
    // Two CRs in a row enclose an empty line, CR LF is one line end, but LF CR is two: the LF ends
    // vier and the CR ends an empty line. The CR after letzte starts no further line.
    ASSERT_TRUE(datei_oeffnen(dir.write("user.dat", "-(Benutzer;1)\r-(Benutzer;2)\r\rdrei\r\nvier\n\rletzte\r")));
    for (const char *erwartet : {"-(Benutzer;1)", "-(Benutzer;2)", "", "drei", "vier", "", "letzte"}) {
        ASSERT_FALSE(datei_ende()) << erwartet;
        EXPECT_EQ(zeile_lesen(), QString::fromLatin1(erwartet));
    }
    EXPECT_TRUE(datei_ende());
}

TEST_F(RecordFileTest, OpeningFindsAnyCaseRefusesMissingFilesAndASecondFile)
{
    dir.write("projekt/Project.run", "-(Startbild;4)\r\n");
    EXPECT_FALSE(datei_oeffnen(dir.file("projekt/missing.run")));
    EXPECT_FALSE(datei_oeffnen(dir.file("projekt")));
    // Folder and file name both differ in case from what was written, so the path has to be
    // matched without regard to case.
    ASSERT_TRUE(datei_oeffnen(dir.file("PROJEKT/PROJECT.RUN")));
    // The refused second open must leave the first file open and its position unchanged, which the
    // read after it proves.
    EXPECT_FALSE(datei_oeffnen(dir.file("projekt/Project.run")));
    EXPECT_EQ(zeile_lesen(), QStringLiteral("-(Startbild;4)"));
    datei_schliessen();
    // With no file open the functions behave as at the end of a file.
    EXPECT_TRUE(datei_ende());
    EXPECT_EQ(zeile_lesen(), QString());
    ASSERT_TRUE(datei_oeffnen(dir.file("projekt/Project.run")));
    // Takes no path: it removes the file that is open at the moment.
    EXPECT_TRUE(datei_loeschen());
    EXPECT_FALSE(QFile::exists(dir.file("projekt/Project.run")));
}

// ---- Record tags and fields -------------------------------------------------

TEST(RecordLine, TagCountsOnlyAtTheStartOfTheLine)
{
    struct Row { const char *name; const char *tag; const char *line; bool found; const char *rest; };
    // A match removes leading blanks and the tag from the line; the lines without a match here
    // stay as they were. The comparison is a case-sensitive prefix test, so "-(TextListEnd" also
    // matches "-(TextListEnd)" and leaves the bracket. A tag with a minus needs the minus in the
    // line, a tag without one accepts both.
    const Row rows[] = {
        {"atStart", "-(Picture;", "-(Picture;3;0)", true, "3;0)"},
        {"afterBlanks", "-(Picture;", "  -(Picture;3)", true, "3)"},
        {"insideQuotedText", "-(Picture;", "-(Meldung;1;\"-(Picture;9)\")", false, "-(Meldung;1;\"-(Picture;9)\")"},
        {"otherTag", "-(Picture;", "-(PictureEnd)", false, "-(PictureEnd)"},
        {"prefixOfLongerTag", "-(TextListEnd", "-(TextListEnd)", true, ")"},
        {"caseCounts", "-(Picture;", "-(picture;3)", false, "-(picture;3)"},
        {"withoutMinusMatchesMinus", "(Variable;", "-(Variable;1)", true, "1)"},
        {"withoutMinusMatchesBare", "(Variable;", "(Variable;1)", true, "1)"},
        {"minusTagNeedsMinus", "-(Variable;", "(Variable;1)", false, "(Variable;1)"},
        {"emptyLine", "-(Picture;", "", false, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QString line = QString::fromLatin1(row.line);
        EXPECT_EQ(satz_erkennen(QString::fromLatin1(row.tag), line), row.found);
        EXPECT_EQ(line, QString::fromLatin1(row.rest));
    }
}

TEST(RecordLine, FieldSplitting)
{
    // The semicolon inside the quotes does not split, and the closing bracket is taken off the
    // last field.
    QString rest = QStringLiteral("\"a;b\";7)");
    EXPECT_EQ(naechstes_feld(rest), QStringLiteral("\"a;b\""));
    EXPECT_EQ(naechstes_feld(rest), QStringLiteral("7"));
    EXPECT_TRUE(rest.isEmpty());
    EXPECT_EQ(naechstes_feld(rest), QString());

    rest = QStringLiteral(";x");
    EXPECT_EQ(naechstes_feld(rest), QString());
    EXPECT_EQ(naechstes_feld(rest), QStringLiteral("x"));

    // Without a closing quote the rest of the line is one field, and semicolon and bracket stay in
    // it.
    rest = QStringLiteral("\"unclosed;quote)");
    EXPECT_EQ(naechstes_feld(rest), QStringLiteral("\"unclosed;quote)"));
    EXPECT_TRUE(rest.isEmpty());
}

TEST(RecordLine, Unquoting)
{
    struct Row { const char *name; const char *field; const char *text; };
    // The text is read from left to right, so in //d the two slashes become one first and the d
    // stays a plain letter instead of forming /d. Escape letters count in lower case only. The
    // outer characters are dropped without a look at what they are: abc gives b.
    const Row rows[] = {
        {"doubledQuote", "\"say \"\"hi\"\"\"", "say \"hi\""},
        {"loneQuoteDropped", "\"a\"b\"", "ab"},
        {"slashA", "\"x/ay\"", "x\ny"},
        {"slashD", "\"x/dy\"", "x\ry"},
        {"twoSlashes", "\"a//b\"", "a/b"},
        {"slashOther", "\"/x\"", "/x"},
        {"slashSlashD", "\"//d\"", "/d"},
        {"upperCaseD", "\"/D\"", "/D"},
        {"slashAtEnd", "\"ab/\"", "ab/"},
        {"emptyQuotes", "\"\"", ""},
        {"empty", "", ""},
        {"unquoted", "abc", "b"},
        {"tabRaw", "\"a\tb\"", "a\tb"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(feld_entquoten(QString::fromLatin1(row.field)), QString::fromLatin1(row.text));
    }
}

TEST(RecordLine, QuotingRoundTrips)
{
    const QString texts[] = {QString(), QStringLiteral("plain"), QStringLiteral("\"quoted\""), QStringLiteral("a/b//c/"),
                             QStringLiteral("line\r\nbreak"), QStringLiteral("/d/a"), QStringLiteral("semi;colon) end"),
                             u("Größe € °"), QStringLiteral("\"")};
    for (const QString &text : texts) {
        const QString field = text_quoten(text);
        EXPECT_EQ(feld_entquoten(field), text) << field.toStdString();
        // The quoted field must also survive splitting: semicolons, brackets and quotes in the
        // text may not end it early, and just the 1 and its bracket may remain.
        QString rest = field + QStringLiteral(";1)");
        EXPECT_EQ(naechstes_feld(rest), field);
        EXPECT_EQ(rest, QStringLiteral("1)"));
    }
    EXPECT_EQ(text_quoten(u"Tank 1/2 \"voll\"\r\n"), QStringLiteral("\"Tank 1//2 \"\"voll\"\"/d/a\""));
}

// ---- Conversions -------------------------------------------------------------

TEST(Conversion, FieldToInteger)
{
    struct Row { const char *field; int32_t value; };
    // Fractions round half to even, so 2.5 and 3.5 give 2 and 4. The longest number at the start
    // counts and the rest is ignored: 12abc gives 12 and 1.2.3 is read as 1.2, which gives 1. Text
    // without a leading number gives 0.
    const Row rows[] = {{"", 0}, {"2.5", 2}, {"3.5", 4}, {"-1.5", -2}, {"-2.5", -2}, {"7", 7}, {" 7", 7},
                        {"7.0", 7}, {"12632256", 12632256}, {"-40", -40}, {"abc", 0}, {"12abc", 12}, {"1.2.3", 1},
                        {"2147483647", 2147483647}, {"1e3", 1000}};
    for (const Row &row : rows)
        EXPECT_EQ(feld_zu_int(QString::fromLatin1(row.field)), row.value) << row.field;
    EXPECT_DOUBLE_EQ(feld_zu_real(u"-3.25"), -3.25);
    EXPECT_DOUBLE_EQ(feld_zu_real(u"0.1"), 0.1);
    // The length is passed because the text starts with a zero character, which would otherwise
    // end it. Zero characters are skipped like blanks.
    EXPECT_DOUBLE_EQ(text_zu_real(QString::fromLatin1("\0 42.5 ", 7)), 42.5);
    EXPECT_EQ(text_zu_int(u" 6.5 "), 6);
}

TEST(Conversion, FieldToBoolean)
{
    struct Row { QString field; bool value; };
    // Case, outer blanks and outer zero characters do not matter, but the word must match as a
    // whole; 1 is not true.
    const Row rows[] = {{QStringLiteral("True"), true}, {QStringLiteral("true"), true}, {QStringLiteral("  TRUE "), true},
                        {QString::fromLatin1("\0True\0", 6), true}, {QStringLiteral("False"), false},
                        {QStringLiteral("1"), false}, {QString(), false}, {QStringLiteral("Truee"), false}};
    for (const Row &row : rows) {
        EXPECT_EQ(feld_zu_bool(row.field), row.value) << row.field.toStdString();
        EXPECT_EQ(text_zu_bool(row.field), row.value) << row.field.toStdString();
    }
    EXPECT_EQ(bool_zu_text(true), QStringLiteral("True"));
    EXPECT_EQ(bool_zu_text(false), QStringLiteral("False"));
}

TEST(Conversion, FieldToAddress)
{
    struct Row { const char *field; SpsAdresse address; };
    // A single number goes to lo and leaves hi at 0; with a comma the first part is hi, the second
    // lo, and a third is ignored. Values wrap to 16 bits, so 65536 gives 0 and -1 gives 65535. A
    // part that is no number gives 0.
    const Row rows[] = {{"3114", {0, 3114}}, {"012,042", {12, 42}}, {"1,2", {1, 2}}, {"", {0, 0}},
                        {"255,255", {255, 255}}, {"65535", {0, 65535}}, {"65536", {0, 0}}, {"-1", {0, 65535}},
                        {"x,5", {0, 5}}, {"1,2,3", {1, 2}}};
    for (const Row &row : rows) {
        const SpsAdresse a = feld_zu_adresse(QString::fromLatin1(row.field));
        EXPECT_EQ(a.hi, row.address.hi) << row.field;
        EXPECT_EQ(a.lo, row.address.lo) << row.field;
    }
}

TEST(Conversion, IntegerWithDefault)
{
    struct Row { const char *text; int32_t value; };
    // Stricter than feld_zu_int: the whole text must be an integer within 32 bits, apart from
    // outer blanks and a sign. 9600.0, 96OO with letters and 2147483648 therefore give the default
    // 77.
    const Row rows[] = {{"9600", 9600}, {" 19200 ", 19200}, {"-5", -5}, {"+5", 5}, {"", 77}, {"96OO", 77},
                        {"9600.0", 77}, {"-", 77}, {"2147483648", 77}, {"-2147483648", INT32_MIN}};
    for (const Row &row : rows)
        EXPECT_EQ(text_zu_int_vorgabe(QString::fromLatin1(row.text), 77), row.value) << row.text;
}

TEST(Conversion, NumbersToText)
{
    EXPECT_EQ(int_zu_text(-42), QStringLiteral("-42"));
    EXPECT_EQ(byte_zu_hex(0x0A), QStringLiteral("0A"));
    EXPECT_EQ(byte_zu_hex(0xFF), QStringLiteral("FF"));
    // The arguments are the value, the least width and the decimals. Shorter numbers are padded
    // with blanks on the left, longer ones are not cut.
    EXPECT_EQ(real_zu_text(3.14159, 8, 2), QStringLiteral("    3.14"));
    // 2.5 without decimals rounds half to even, and the -0.4 below becomes 0 without a minus sign.
    EXPECT_EQ(real_zu_text(2.5, 0, 0), QStringLiteral("2"));
    EXPECT_EQ(real_zu_text(-0.4, 3, 0), QStringLiteral("  0"));
    EXPECT_EQ(real_zu_text(123456.0, 3, 1), QStringLiteral("123456.0"));
    EXPECT_EQ(wort_zu_text(65535, 7), QStringLiteral("  65535"));
    EXPECT_EQ(int_zu_text_breite(-12, 1), QStringLiteral("-12"));
    EXPECT_EQ(int_zu_text_breite(5, 0), QStringLiteral("5"));
    EXPECT_EQ(wort_zu_text_nullen(7, 3), QStringLiteral("007"));
    // Unlike the blank-padded forms this one cuts from the left: four places of 12345 leave 2345.
    EXPECT_EQ(wort_zu_text_nullen(12345, 4), QStringLiteral("2345"));
    EXPECT_EQ(wort_zu_text_nullen(0, 2), QStringLiteral("00"));
}

TEST(Conversion, Bcd)
{
    EXPECT_EQ(bcd_zu_int(0x1234), 1234);
    // Digits above 9 are not refused: A in the tens place counts as 10 * 10 = 100.
    EXPECT_EQ(bcd_zu_int(0x00A0), 100);
    EXPECT_EQ(int_zu_bcd(1234), 0x1234);
    // The thousands are not split further: 12 becomes C. For 65535 they are 65, or 0x41, of which
    // 16 bits keep just the 1, hence 0x1535.
    EXPECT_EQ(int_zu_bcd(12345), 0xC345);
    EXPECT_EQ(int_zu_bcd(65535), 0x1535);
    EXPECT_EQ(int_zu_bcd(0), 0);
}

TEST(Conversion, TrimmingAndUpperCase)
{
    EXPECT_EQ(text_trimmen(QString::fromLatin1(" \0 \0", 4)), QString());
    EXPECT_EQ(text_trimmen(u"  ab c  "), QStringLiteral("ab c"));
    // A leading blank brings a limit of 255 characters, while the 300 characters without one keep
    // their length. After 256 blanks the x is no longer reached.
    const QString longText = QStringLiteral(" ") + QString(300, QLatin1Char('x'));
    EXPECT_EQ(text_trimmen(longText).size(), 255);
    EXPECT_EQ(text_trimmen(QString(300, QLatin1Char('x'))).size(), 300);
    EXPECT_EQ(text_trimmen(QString(256, QLatin1Char(' ')) + QStringLiteral("x")), QString());
    // Besides a to z the umlauts change; ß and é stay.
    EXPECT_EQ(text_gross(u("abz äöü ß é 1")), u("ABZ ÄÖÜ ß é 1"));
    EXPECT_EQ(text_wiederholen(3, u"*"), QStringLiteral("***"));
    EXPECT_EQ(text_wiederholen(0, u"*"), QString());
}

TEST(Conversion, ClockAndDateTexts)
{
    // Hour and day are padded with a blank, the parts after them with zeros, so the width stays at
    // 8 and 10 characters.
    EXPECT_EQ(zeit_text(QTime(9, 5, 3)), QStringLiteral(" 9:05:03"));
    EXPECT_EQ(zeit_text(QTime(14, 5, 3)), QStringLiteral("14:05:03"));
    EXPECT_EQ(zeit_text(QTime(0, 0, 0)), QStringLiteral(" 0:00:00"));
    EXPECT_EQ(datum_text(QDate(2024, 3, 5)), QStringLiteral(" 5.03.2024"));
    EXPECT_EQ(datum_text(QDate(2024, 12, 31)), QStringLiteral("31.12.2024"));
    EXPECT_EQ(zeit_text().size(), 8);
    EXPECT_EQ(datum_text().size(), 10);
}

TEST(Conversion, PercentSubstitution)
{
    // The number is formatted first, with width 5 and no decimals, and three blanks plus 42 then
    // replace the percent sign.
    EXPECT_EQ(prozent_zahl_einsetzen(u"Wert % bar", 5, 0, 42), QStringLiteral("Wert    42 bar"));
    // Without a percent sign the value goes in front of the text.
    EXPECT_EQ(prozent_zahl_einsetzen(u"Wert", 0, 1, 2.26), QStringLiteral("2.3Wert"));
    EXPECT_EQ(prozent_text_einsetzen(u"[%]->[%]", u"7"), QStringLiteral("[7]->[%]"));
    EXPECT_EQ(prozent_text_einsetzen(u"%", u"x"), QStringLiteral("x"));
    const QString tail(300, QLatin1Char('t'));
    // At most 255 characters after the sign are kept: a, x and 255 of the 300 make 257.
    EXPECT_EQ(prozent_text_einsetzen(QStringLiteral("a%") + tail, u"x").size(), 2 + 255);
    EXPECT_EQ(prozent_text_einsetzen(tail, u"x").size(), 1 + 255);
    EXPECT_DOUBLE_EQ(real_max(1.5, -2), 1.5);
    EXPECT_DOUBLE_EQ(real_min(1.5, -2), -2);
}

} // namespace
