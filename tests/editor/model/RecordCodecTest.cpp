/*
 * Pins down the text form of record fields by running tables of inputs through the codec's free
 * functions. A record line is cut into raw fields by `nextpara`, and a raw field is then decoded
 * by the reader for its kind; the `setpara` functions go the other way. In the tables, a plain
 * reader and its `try` counterpart must deliver the same value, and the `try` form also reports
 * whether the field was well formed. Round trips tie writers and readers together. The tests share
 * no state, so they can run in any order.
 */
#include "RecordCodec.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <limits>

using namespace RecordCodec;

namespace {
QString u(const char *utf8) { return QString::fromUtf8(utf8); }
} // namespace

// `nextpara` removes the first field and its terminator from the string it is given and returns
// the field undecoded, quotes and escapes included. Both `;` and `)` end a field, but only outside
// quotes. A doubled quote leaves the quoted state unchanged, so in the worked example the `)`
// after `/a"` is the first one that counts.
TEST(RecordCodec, NextparaCutsFieldsFromTheFront)
{
    struct Row { const char *name; const char *line; QStringList fields; const char *rest; };
    const Row rows[] = {
        {"quoted separator", "\"a;b\";7)", {"\"a;b\"", "7"}, ""},
        {"worked example", "3;\"Tank 1//2 \"\"voll\"\"/d/a\")", {"3", "\"Tank 1//2 \"\"voll\"\"/d/a\""}, ""},
        {"parenthesis ends a field", "a)b", {"a"}, "b"},
        {"blanks are kept", " 7 ;x", {" 7 "}, "x"},
        {"quoted parenthesis", "\"a)\";\"b\"", {"\"a)\"", "\"b\""}, ""},
        {"empty fields", ";;", {"", ""}, ""},
        {"unclosed quote takes the rest", "\"a;b)c", {"\"a;b)c"}, ""},
        {"settings record ends with ;", "1;2;", {"1", "2"}, ""},
    };
    for (const Row &row : rows) {
        QString st = QString::fromUtf8(row.line);
        // Each call continues on what the previous one left in `st`, so the order of `fields` is
        // the order in the line.
        for (const QString &field : row.fields)
            EXPECT_EQ(nextpara(st), field) << row.name;
        EXPECT_EQ(st, QLatin1String(row.rest)) << row.name;
    }
    // Reading past the end of a record keeps giving empty fields, however often it is repeated.
    QString empty;
    EXPECT_EQ(nextpara(empty), QString());
    EXPECT_EQ(nextpara(empty), QString());
}

// The writer wraps the text in quotes, doubles `"` and `/`, and turns CR into `/d` and LF into
// `/a`. Other control characters pass unchanged. `;` and `)` need no escape because the
// surrounding quotes already hide them from `nextpara`.
TEST(RecordCodec, SetparaStringQuotesAndEscapes)
{
    struct Row { const char *name; QString text; QString field; };
    const Row rows[] = {
        {"plain", "Tank 1", "\"Tank 1\""},
        {"empty", "", "\"\""},
        {"quote doubled", "a\"b", "\"a\"\"b\""},
        {"slash doubled", "1/2", "\"1//2\""},
        {"CR LF", "a\r\nb", "\"a/d/ab\""},
        {"tab raw", "a\tb", "\"a\tb\""},
        {"other control raw", QString("a") + QChar(1), QString("\"a") + QChar(1) + "\""},
        {"separators untouched", "a;b)c", "\"a;b)c\""},
        {"worked example", "Tank 1/2 \"voll\"\r\n", "\"Tank 1//2 \"\"voll\"\"/d/a\""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(Setpara_string(row.text), row.field) << row.name;
}

// Escapes are resolved from left to right, and a consumed pair is not looked at again: `//d`
// becomes `/d`, not a slash and a CR. In `///` the first two give one slash and the last, having
// no partner, stays. Unknown escapes remain as text and still count as well formed; a lone quote
// inside does not.
TEST(RecordCodec, GetparaStringDecodesAndChecks)
{
    struct Row { const char *name; QString field; QString text; bool wellFormed; };
    const Row rows[] = {
        {"two quotes", "\"\"", "", true},
        {"empty field", "", "", true},
        {"one character", "\"", "", false},
        {"unknown escape stays", "\"/x\"", "/x", true},
        {"doubled slash then d", "\"//d\"", "/d", true},
        {"CR", "\"/d\"", "\r", true},
        {"LF", "\"/a\"", "\n", true},
        {"upper case letter is no escape", "\"/D\"", "/D", true},
        {"slash at the very end", "\"a/\"", "a/", true},
        {"three slashes", "\"///\"", "//", true},
        {"doubled quote", "\"a\"\"b\"", "a\"b", true},
        {"lone quote is dropped", "\"a\"b\"", "ab", false},
        {"tab raw", "\"a\tb\"", "a\tb", true},
        {"umlauts", u("\"Größe\""), u("Größe"), true},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(getpara_string(row.field), row.text) << row.name;
        // Starting from a wrong value shows that the out parameter is written in every case, even
        // for an empty text or a result of false.
        QString checked = "stale";
        EXPECT_EQ(tryGetpara_string(row.field, checked), row.wellFormed) << row.name;
        EXPECT_EQ(checked, row.text) << row.name;
    }
}

// The plain reader strips the first and last character without looking at them, so `abc` becomes
// `b`. The checked reader refuses the field and hands it back whole. The clef takes two UTF-16
// units, so cutting one unit off the end would leave half a character.
TEST(RecordCodec, AnUnquotedFieldLosesBothEndsButTheCheckedReaderKeepsItWhole)
{
    const QString clef = QStringLiteral("Name \U0001D11E");
    for (const QString &field : {QStringLiteral("abc"), clef}) {
        QString checked;
        EXPECT_FALSE(tryGetpara_string(field, checked));
        EXPECT_EQ(checked, field);
    }
    EXPECT_EQ(getpara_string(u"abc"), "b");
}

TEST(RecordCodec, TextsSurviveWriteAndRead)
{
    const QString texts[] = {"",         ";",     ")",    "\"",     "/",      "\r\n",   "a\tb", "/d",
                             "//a",      "\"\"",  "a;b)c\"d/e\r\nf", u("Übergröße ½"), QString(QChar(0x4E2D)),
                             QStringLiteral("\U0001D11E"), QStringLiteral("Ende \U0001D11E")};
    for (const QString &text : texts) {
        const QString field = Setpara_string(text);
        // The extra field shows where the first one ended: if a separator inside the text were
        // taken for the end, the second call would not return 7.
        QString line = field + ";7)";
        EXPECT_EQ(nextpara(line), field) << text.toStdString();
        EXPECT_EQ(nextpara(line), "7") << text.toStdString();
        QString back;
        EXPECT_TRUE(tryGetpara_string(field, back)) << text.toStdString();
        EXPECT_EQ(back, text);
    }
}

// Numbers are written without an exponent, rounded to eight decimals and stripped of trailing
// zeros. So 0.123456789 ends in 79, while 12.000000004 loses its whole fraction. NaN is written as
// 0.
TEST(RecordCodec, FloatTexts)
{
    struct Row { double value; const char *text; };
    const Row rows[] = {{2.5, "2.5"},          {100, "100"},         {0.1, "0.1"},   {-3.25, "-3.25"},
                        {0.123456789, "0.12345679"}, {0.000000001, "0"}, {-0.5, "-0.5"}, {0, "0"},
                        {1e20, "100000000000000000000"}, {12.000000004, "12"}, {1000.5, "1000.5"}};
    for (const Row &row : rows)
        EXPECT_EQ(setpara_float(row.value), QLatin1String(row.text)) << row.value;
    EXPECT_EQ(setpara_float(std::nan("")), "0");
}

// A blank field is a well-formed zero. With trailing characters the leading number is still
// delivered, as 2.5 from `2.5x`, but the result is false; an overflow delivers infinity and false.
TEST(RecordCodec, FloatReading)
{
    struct Row { const char *field; double value; bool wellFormed; };
    const Row rows[] = {{"", 0, true},          {"   ", 0, true},      {" 2.5", 2.5, true}, {"-3.25", -3.25, true},
                        {"1e3", 1000, true},    {"100", 100, true},    {"2.5x", 2.5, false}, {"abc", 0, false},
                        {"1e999", HUGE_VAL, false}, {"0.12345679", 0.12345679, true}};
    for (const Row &row : rows) {
        EXPECT_EQ(getpara_float(row.field), row.value) << row.field;
        double checked = -1;
        EXPECT_EQ(tryGetpara_float(row.field, checked), row.wellFormed) << row.field;
        EXPECT_EQ(checked, row.value) << row.field;
    }
}

// Fractions are accepted and halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. Values
// outside the 32-bit range are reported as malformed but still deliver their low 32 bits, so
// 4294967297, which is 2^32 + 1, gives 1.
TEST(RecordCodec, Integers)
{
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    struct Row { const char *field; int32_t value; bool wellFormed; };
    const Row rows[] = {{"7", 7, true},          {" 7", 7, true},           {"7.0", 7, true},
                        {"6.5", 6, true},        {"2.5", 2, true},          {"3.5", 4, true},
                        {"-2.5", -2, true},      {"", 0, true},             {"-2147483648", Min, true},
                        {"2147483647", Max, true}, {"2147483648", Min, false}, {"4294967297", 1, false},
                        {"x", 0, false},         {"7;", 7, false}};
    for (const Row &row : rows) {
        EXPECT_EQ(getpara_int(row.field), row.value) << row.field;
        int32_t checked = -1;
        EXPECT_EQ(tryGetpara_int(row.field, checked), row.wellFormed) << row.field;
        EXPECT_EQ(checked, row.value) << row.field;
    }
    EXPECT_EQ(setpara_int(0), "0");
    EXPECT_EQ(setpara_int(-5), "-5");
    EXPECT_EQ(setpara_int(Min), "-2147483648");
    EXPECT_EQ(setpara_int(Max), "2147483647");
}

// Case and surrounding blanks are ignored, but a tab is not trimmed. An empty field is a
// well-formed false, whereas `1` is malformed and reads as false.
TEST(RecordCodec, Booleans)
{
    EXPECT_EQ(setpara_bool(true), "True");
    EXPECT_EQ(setpara_bool(false), "False");
    struct Row { const char *field; bool value; bool wellFormed; };
    const Row rows[] = {{"True", true, true},   {" true ", true, true},  {"TRUE", true, true},
                        {"False", false, true}, {"", false, true},       {"1", false, false},
                        {"yes", false, false},  {"\ttrue", false, false}, {"Truex", false, false}};
    for (const Row &row : rows) {
        EXPECT_EQ(getpara_bool(row.field), row.value) << row.field;
        bool checked = !row.value;
        EXPECT_EQ(tryGetpara_bool(row.field, checked), row.wellFormed) << row.field;
        EXPECT_EQ(checked, row.value) << row.field;
    }
}

// Types 1 and 3 write high and low byte as three digits each: 3114 = 12 * 256 + 42 gives
// `012,042`. Type 3 doubles the low part, hence `012,084` and up to 510. The sectioned form keeps
// only the low 16 bits, so 70000 becomes 4464 and thus `017,112`; the other types tested print the
// full number.
TEST(RecordCodec, AddressesByControllerType)
{
    struct Row { int32_t adr; uint16_t typ; const char *text; };
    const Row rows[] = {{3114, 0, "3114"},     {3114, 1, "012,042"},  {3114, 3, "012,084"}, {3114, 2, "3114"},
                        {3114, 7, "3114"},     {0, 1, "000,000"},     {65535, 1, "255,255"}, {65535, 3, "255,510"},
                        {70000, 1, "017,112"}, {70000, 0, "70000"},   {-1, 0, "-1"}};
    for (const Row &row : rows)
        EXPECT_EQ(setpara_Adresse(row.adr, row.typ), QLatin1String(row.text)) << row.adr << " type " << row.typ;
    // The project form leaves the low byte of type 3 undoubled.
    EXPECT_EQ(setpara_AdresseProjekt(3114, 3), "012,042");
    EXPECT_EQ(setpara_AdresseProjekt(3114, 1), "012,042");
    EXPECT_EQ(setpara_AdresseProjekt(3114, 0), "3114");
}

// The reader gets no type, so `012,084` is simply 12 * 256 + 84 = 3156. Results wrap to 16 bits:
// `256,0` gives 0 and passes, while a plain 70000 gives 4464 and is refused. With a comma, both
// parts must be whole numbers; blanks may precede a part but not follow it.
TEST(RecordCodec, AddressReading)
{
    struct Row { const char *field; uint16_t value; bool wellFormed; };
    const Row rows[] = {
        {"012,042", 3114, true}, {"012,084", 3156, true}, {"1,2", 258, true},   {"3114", 3114, true},
        {"", 0, true},           {"65535", 65535, true},  {"256,0", 0, true},   {" 12, 42", 3114, true},
        {"a,b", 0, false},       {"1,", 0, false},        {",2", 0, false},     {"1.5,2", 0, false},
        {"1,2,3", 0, false},     {"12 ,42", 0, false},    {"-1,2", 0, false},   {"99999999999,1", 0, false},
        {"70000", 4464, false},  {"-1", 65535, false},    {"x", 0, false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(getpara_Adresse(row.field), row.value) << row.field;
        uint16_t checked = 1;
        EXPECT_EQ(tryGetpara_Adresse(row.field, checked), row.wellFormed) << row.field;
        EXPECT_EQ(checked, row.value) << row.field;
    }
    // Only the first 5000 characters after the comma count.
    EXPECT_EQ(getpara_Adresse("1," + QString(4999, '0') + "2x"), 258);
}

// The split is at the first comma, so the low part of `1,2,3` is `2,3`, which is no number and
// counts as zero: 1 * 256 + 0 = 256. Without a comma the leniency does not apply, and `x` is
// refused.
TEST(RecordCodec, OldSectionedAddressCountsAPartThatIsNotANumberAsZero)
{
    struct Row { const char *field; uint16_t value; bool wellFormed; };
    const Row rows[] = {
        {"x,5", 5, true},     {"1,x", 256, true},   {"a,b", 0, true},    {",2", 2, true},
        {"1,", 256, true},    {"1.5,2", 2, true},   {"12 ,42", 42, true}, {"1,2,3", 256, true},
        {"012,042", 3114, true}, {"3114", 3114, true}, {"", 0, true},    {"x", 0, false},
        {"70000", 4464, false},
    };
    for (const Row &row : rows) {
        uint16_t value = 1;
        EXPECT_EQ(tryGetpara_AdresseAlt(row.field, value), row.wellFormed) << row.field;
        EXPECT_EQ(value, row.value) << row.field;
    }
    // The current record format stays strict.
    uint16_t strict = 1;
    EXPECT_FALSE(tryGetpara_Adresse("x,5", strict));
}

// Holds for addresses that fit into 16 bits; the values sit around the byte borders, where a
// mix-up of high and low part would show.
TEST(RecordCodec, ProjectFormOfEveryTypeReadsBackTheAddress)
{
    const int32_t addresses[] = {0, 1, 42, 255, 256, 3114, 32768, 65280, 65535};
    for (uint16_t typ : {0, 1, 2, 3, 4, 5, 1000}) {
        for (int32_t adr : addresses) {
            uint16_t back = 0;
            EXPECT_TRUE(tryGetpara_Adresse(setpara_AdresseProjekt(adr, typ), back)) << adr << " type " << typ;
            EXPECT_EQ(back, adr) << adr << " type " << typ;
            // Type 3 is left out because its two forms differ in the low part.
            if (typ != 3) {
                EXPECT_EQ(setpara_AdresseProjekt(adr, typ), setpara_Adresse(adr, typ));
            }
        }
    }
    // The target form of type 3 keeps the doubled low byte.
    EXPECT_EQ(getpara_Adresse(setpara_Adresse(3114, 3)), 3156);
}

// Checks only that nothing is thrown, not what is returned. The loop also relies on `nextpara`
// shortening a non-empty string on each call; otherwise it would not end.
TEST(RecordCodec, GarbageNeverThrows)
{
    const QString garbage[] = {QString(QChar(0)), "\"\"\"", ",,,", "1e99999999999999999999", "-", ".", "/",
                               QString(100000, '"'), QString(100000, '9') + "," + QString(100000, '9'),
                               QString(QChar(0xD800)), "--1", "1e", "nan", "inf"};
    for (const QString &field : garbage) {
        EXPECT_NO_THROW({
            QString st = field;
            while (!st.isEmpty())
                nextpara(st);
            getpara_float(field);
            getpara_int(field);
            getpara_bool(field);
            getpara_string(field);
            getpara_Adresse(field);
        });
    }
}
