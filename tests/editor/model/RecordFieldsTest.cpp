/*
 * Checks RecordFields, which reads a text record of the form tag, fields split by ";" and closing
 * ")" from left to right. A reader is built over a line and a tag, and each next call takes one
 * field and moves on, so the order of calls must match the order of fields. Damage does not stop
 * reading: a bad field gives a zero value and the reader remembers the number of the first one.
 * Several tests compare two routes to the same result, such as single against bulk reads, or the
 * field readers against RecordCodec.
 */
#include "RecordCodec.h"
#include "RecordFields.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

TEST(RecordFields, ReadsTheWorkedExample)
{
    const QString text = "Tank 1/2 \"voll\"\r\n";
    const QString line = "-Meldung(" + RecordCodec::setpara_int(3) + ";" + RecordCodec::Setpara_string(text) + ")";
    // The writer doubles "/" and the quote sign and turns CR into "/d" and LF into "/a", so the
    // text stays on one line. The reads below must undo all of this.
    EXPECT_EQ(line, "-Meldung(3;\"Tank 1//2 \"\"voll\"\"/d/a\")");
    RecordFields fields(line, u"-Meldung(");
    EXPECT_EQ(fields.nextInt(), 3);
    EXPECT_EQ(fields.nextString(), text);
    EXPECT_TRUE(fields.rest().isEmpty());
    EXPECT_TRUE(fields.ok());
}

TEST(RecordFields, MissingLastFieldsReadAsZeroFalseAndEmpty)
{
    // Only field 1 exists. The five reads after it run past the end and give zero values, yet ok()
    // stays true: a missing field does not count as damaged.
    RecordFields fields("-Variable(3)", u"-Variable(");
    EXPECT_EQ(fields.nextInt(), 3);
    EXPECT_EQ(fields.nextString(), QString());
    EXPECT_FALSE(fields.nextBool());
    EXPECT_EQ(fields.nextFloat(), 0.0);
    EXPECT_EQ(fields.nextAdresse(), 0);
    EXPECT_EQ(fields.next(), QString());
    EXPECT_TRUE(fields.ok());
    EXPECT_EQ(fields.firstBadField(), 0);
}

TEST(RecordFields, ReportsTheFirstDamagedField)
{
    // After the tag, field 1 is 5, field 2 is "Druck", and fields 3 ("a,b") and 4 ("x") are both
    // damaged. firstBadField() must stay at 3 when 4 fails too, and field 5 is still read as true.
    RecordFields fields("-(Variable;5;\"Druck\";a,b;x;True)", u"-(Variable;");
    EXPECT_EQ(fields.nextInt(), 5);
    EXPECT_EQ(fields.nextString(), "Druck");
    EXPECT_EQ(fields.nextAdresse(), 0);
    EXPECT_EQ(fields.nextInt(), 0);
    EXPECT_TRUE(fields.nextBool());
    EXPECT_FALSE(fields.ok());
    EXPECT_EQ(fields.firstBadField(), 3);
}

TEST(RecordFields, TagMustBeginTheLine)
{
    struct Row { const char *line; bool record; };
    // Blanks before the tag are accepted, other signs are not. "-Meldungen(" fails because the
    // bracket belongs to the tag, and a tag inside a quoted text does not count.
    const Row rows[] = {{"-Meldung(1)", true},   {"   -Meldung(1)", true}, {"x-Meldung(1)", false},
                        {"-Meldungen(1)", false}, {"-Alarm(\"-Meldung(\")", false}, {"", false}};
    for (const Row &row : rows) {
        EXPECT_EQ(RecordFields::isRecord(QString::fromLatin1(row.line), u"-Meldung("), row.record) << row.line;
        RecordFields fields(QString::fromLatin1(row.line), u"-Meldung(");
        EXPECT_EQ(fields.hasTag(), row.record) << row.line;
        // Without the tag a read gives 0 instead of taking a number from the foreign line, and
        // ok() is false from the start.
        EXPECT_EQ(fields.nextInt(), row.record ? 1 : 0) << row.line;
        EXPECT_EQ(fields.ok(), row.record) << row.line;
    }
}

// A run of numbers read at once gives what reading them one by one gives:
// values, the first damaged field and what is left of the line.
TEST(RecordFields, NumbersReadAtOnceAsOneByOne)
{
    struct Row { const char *name; const char *line; size_t anzahl; };
    // The rows mix plain decimals with notations such as "2e3", "+4", "-0" and padded blanks, and
    // with lines that are short, damaged or unclosed, so the bulk read is also tested where it
    // meets something other than a simple number.
    const Row rows[] = {
        {"plain numbers", "-P(1;95.20804206;-3.5;0.75522042;5.;.5)", 6},
        {"other notations in between", "-P(1.5;2e3; 7 ;-0;+4;8)", 6},
        {"missing fields at the end", "-P(1;2)", 5},
        {"a damaged field", "-P(1;2;x;4;5)", 5},
        {"no closing bracket", "-P(1;2;3", 3},
        {"fields left over", "-P(1;2;3;4;\"Name\")", 3},
        {"too many digits", "-P(12345678901234567890.5;1)", 2},
        {"an empty field", "-P(1;;3)", 3},
    };
    for (const Row &row : rows) {
        const QString line = QString::fromLatin1(row.line);
        RecordFields einzeln(line, u"-P(");
        std::vector<double> erwartet(row.anzahl);
        for (double &wert : erwartet)
            wert = einzeln.nextFloat();
        RecordFields zusammen(line, u"-P(");
        std::vector<double> gelesen(row.anzahl);
        zusammen.nextFloats(gelesen);
        // Comparing the bits is stricter than comparing the values: 0.0 and -0.0 are equal as
        // doubles but differ here, which matters for the "-0" field.
        for (size_t i = 0; i < row.anzahl; ++i)
            EXPECT_EQ(std::bit_cast<uint64_t>(gelesen[i]), std::bit_cast<uint64_t>(erwartet[i])) << row.name << " " << i;
        EXPECT_EQ(zusammen.ok(), einzeln.ok()) << row.name;
        EXPECT_EQ(zusammen.firstBadField(), einzeln.firstBadField()) << row.name;
        EXPECT_EQ(zusammen.rest(), einzeln.rest()) << row.name;
        // One more read after the run shows that both readers stand at the same place in the line.
        EXPECT_EQ(zusammen.nextString(), einzeln.nextString()) << row.name;
    }
}

// Each field reader gives what the codec reader gives for the field alone,
// whether the field is in the form the writer uses or in another.
TEST(RecordFields, FieldReadersAgreeWithTheCodec)
{
    // The fields lie in groups that the loops below address by index: 0 to 9 as integers, 10 to 14
    // as booleans, 15 to 18 as strings, and the last three for nextLowBits. A field added to one
    // group shifts the bounds of the later ones and the field number 20 expected at the end.
    const QString zeile = QStringLiteral("-P(5;-7;+3; 4 ;123456789;1234567890;2.5;x;-;;"
                                         "True;False;true; False;x;"
                                         "\"\";\"a;b\";\"\"\"\";\"\" ;"
                                         "70000;-1;65535)");
    // The three signs of the tag "-P(" are dropped, because nextpara starts directly at a field.
    // It shortens the view with each call, which ends the loop.
    QStringView felder = QStringView(zeile).sliced(3);
    std::vector<QString> einzeln;
    while (!felder.isEmpty())
        einzeln.push_back(RecordCodec::nextpara(felder).toString());
    RecordFields f(zeile, u"-P(");
    int nummer = 0;
    int ersterFehler = 0;
    // Counts the codec's results from 1 and keeps the number of the first failure, the same way
    // firstBadField() numbers fields.
    const auto merken = [&](bool gut) {
        ++nummer;
        if (!gut && ersterFehler == 0)
            ersterFehler = nummer;
    };
    for (int i = 0; i < 10; ++i) {
        int32_t erwartet = 0;
        merken(RecordCodec::tryGetpara_int(einzeln[size_t(i)], erwartet));
        EXPECT_EQ(f.nextInt(), erwartet) << einzeln[size_t(i)].toStdString();
    }
    for (int i = 10; i < 15; ++i) {
        bool erwartet = false;
        merken(RecordCodec::tryGetpara_bool(einzeln[size_t(i)], erwartet));
        EXPECT_EQ(f.nextBool(), erwartet) << einzeln[size_t(i)].toStdString();
    }
    for (int i = 15; i < 19; ++i) {
        QString erwartet;
        merken(RecordCodec::tryGetpara_string(einzeln[size_t(i)], erwartet));
        const QString gelesen = f.nextString();
        EXPECT_EQ(gelesen, erwartet) << einzeln[size_t(i)].toStdString();
        // QString treats a null and an empty string as equal, so the comparison above cannot tell
        // them apart and this one is needed.
        EXPECT_EQ(gelesen.isNull(), erwartet.isNull()) << einzeln[size_t(i)].toStdString();
    }
    // At least one field must have failed in the codec; otherwise the next line would only compare
    // 0 with 0.
    EXPECT_NE(ersterFehler, 0);
    EXPECT_EQ(f.firstBadField(), ersterFehler);
    // 70000 does not fit into 16 bits and leaves 70000 - 65536 = 4464. -1 gives 65535. Both cuts
    // are recorded with the original text, while 65535 itself fits and leaves no entry, hence two
    // entries.
    EXPECT_EQ(f.nextLowBits(16), 70000u & 0xFFFF);
    EXPECT_EQ(f.nextLowBits(16), 0xFFFFu);
    EXPECT_EQ(f.nextLowBits(16), 65535u);
    ASSERT_EQ(f.kuerzungen().size(), 2u);
    EXPECT_EQ(f.kuerzungen()[0].feld, 20);
    EXPECT_EQ(f.kuerzungen()[0].alt, QStringLiteral("70000"));
    EXPECT_EQ(f.kuerzungen()[1].alt, QStringLiteral("-1"));
}

// Where a record ends does not depend on which fields were read or how many:
// every way of reading a line gives the verdict of reading none.
TEST(RecordFields, TheRecordEndIsTheSameHoweverTheFieldsWereRead)
{
    struct Row {
        const char *line;
        bool geschlossen;
        int endeFeld;  // the field the record ends behind; 0: never
    };
    // A ")" inside quotes does not end the record, and a doubled quote does not end the quoted
    // text. When other text follows the end, as in "-R(1);2)", the record ends behind field 1 but
    // is not closed; blanks and tabs after the bracket do no harm.
    const Row rows[] = {
        {"-R(1;2;3)", true, 3},
        {"-R(1;2;3) \t", true, 3},
        {"-R(1;2;3)x", false, 3},
        {"-R(1;2;3", false, 0},
        {"-R(1;2;3;", false, 0},
        {"-R(1;\"a)b\";3)", true, 3},
        {"-R(12;\"Druck;Kessel)\";012.084;2.5;True", false, 0},
        {"-R(1);2)", false, 1},
        {"-R(1.5;2.5;3.5)", true, 3},
        {"-R(1.5;2.5);3.5)", false, 2},
        {"-R(True;\"\";False)", true, 3},
        {"-R(\"\");\"\")", false, 1},
        {"-R()", true, 1},
        {"-R(\"x)\")", true, 1},
        {"-R(1;2;3;4;5;6;7)", true, 7},
        {"-R(1;\"a\"\"b);c\";3)", true, 3},
        {"-R(\"a\"b)\";c)", false, 1},
    };
    // Each letter is one read call, as decoded in the switch below. The plans include reading
    // nothing, reading ten fields where the longest row has seven, and reading fields as the wrong
    // type.
    const char *const plaene[] = {"", "i", "iii", "iiiiiiiiii", "fff", "F", "sss", "bbb", "lll", "nnn", "isf", "Fi"};
    for (const Row &row : rows) {
        const QString line = QString::fromLatin1(row.line);
        for (const char *plan : plaene) {
            SCOPED_TRACE(std::string(row.line) + " read as \"" + plan + "\"");
            RecordFields f(line, u"-R(");
            for (const char *p = plan; *p; ++p) {
                double drei[3];
                switch (*p) {
                case 'i': f.nextInt(); break;
                case 'f': f.nextFloat(); break;
                case 'F': f.nextFloats(drei); break;
                case 's': f.nextString(); break;
                case 'b': f.nextBool(); break;
                case 'l': f.nextLowBits(16); break;
                default: f.next(); break;
                }
            }
            EXPECT_EQ(f.geschlossen(), row.geschlossen);
            // closedAfter(n) holds when the record ends behind field n or a later one: with three
            // fields it is true for 1 to 3 and false from 4 on.
            for (int feld = 1; feld <= 8; ++feld)
                EXPECT_EQ(f.closedAfter(feld), row.endeFeld >= feld && row.endeFeld > 0) << feld;
        }
    }
}

// A record that ends with the ";" of its last field instead of a ")".
TEST(RecordFields, ARecordWithoutBracketEndsBehindItsLastField)
{
    struct Row {
        const char *line;
        int lesen;  // fields read before the question
        bool geschlossen;
    };
    // With three fields expected, the ";" behind the third ends the record, and only blanks may
    // follow. A bracket still counts, even after two fields, but a fourth field or a missing last
    // ";" leaves the record open.
    const Row rows[] = {{"-S(1;2;3;", 3, true}, {"-S(1;2;3; ", 0, true}, {"-S(1;2;3;x", 3, false},
                        {"-S(1;2;3", 3, false}, {"-S(1;2)", 2, true},     {"-S(1;2;3;4;", 4, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.line);
        RecordFields f(QString::fromLatin1(row.line), u"-S(");
        // The number of reads varies from none to one past the third field, so the answer may not
        // depend on where the reader stands when endetOhneKlammer is called.
        for (int i = 0; i < row.lesen; ++i)
            f.nextInt();
        f.endetOhneKlammer(3);
        EXPECT_EQ(f.geschlossen(), row.geschlossen);
    }
}
