/*
 * Checks the number helpers against fixed tables and the standard library: rounding halves to
 * even, reading whole numbers, writing and reading floating-point text, and colours packed into an
 * integer. In FloatText, plain() takes simple numbers quickly and returns length 0 for those it
 * leaves to parse(), while plainFields() does the same for a run of fields ending in semicolons.
 * Doubles are compared by their bits where the sign of a zero counts, because -0.0 == 0.0 is true.
 * The random generators have fixed seeds, so a failing run can be repeated.
 */
#include "ColorValue.h"
#include "FloatText.h"
#include "Real48.h"
#include "Rounding.h"
#include "WholeNumber.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

using namespace qvx;

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    struct Row { double in; int64_t out; };
    // Adding 0.5 and cutting off would fail for 0.49999999999999994, since that sum already rounds
    // to 1. The values near 4503599627370496 (2^52) lie where doubles run out of fraction bits:
    // 4503599627370495.5 is the last half below it and goes up to the even neighbour. Values
    // beyond int64_t stop at its limits.
    const Row rows[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {6.5, 6},
                        {7.0, 7}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {-7.6, -8}, {1e30, INT64_MAX},
                        {0.49999999999999994, 0}, {-0.0, 0}, {4503599627370495.5, 4503599627370496},
                        {-4503599627370494.5, -4503599627370494}, {4503599627370497.0, 4503599627370497},
                        {-1e30, INT64_MIN}};
    for (const Row &row : rows)
        EXPECT_EQ(Rounding::halfEven(row.in), row.out) << row.in;
    EXPECT_EQ(Rounding::halfEven(std::nan("")), 0);
    // 4294967297 is 2^32 + 1; the 32-bit form keeps the low 32 bits, here 1, and doesn't stop at
    // the limit as halfEven does.
    EXPECT_EQ(Rounding::halfEven32(4294967297.0), 1);
    std::mt19937_64 zufall(5);
    std::uniform_real_distribution<double> werte(-1e6, 1e6);
    for (int k = 0; k < 10000; ++k) {
        // Even k puts the value exactly on a half, which a random draw would hardly ever hit.
        const double wert = k % 2 ? werte(zufall) : std::round(werte(zufall)) + 0.5;
        // nearbyint follows the current rounding mode, which is to nearest even unless a program
        // changes it.
        ASSERT_EQ(Rounding::halfEven(wert), int64_t(std::nearbyint(wert))) << wert;
    }
}

TEST(WholeNumber, OnlyASignAndDigitsAreAWholeNumber)
{
    struct Row { const char *text; std::optional<int32_t> wert; };
    // Blanks around the number and a plus sign are accepted. One past INT32_MAX gives no value
    // instead of wrapping, eleven digits are refused even though their value is just 1, and the
    // typographic minus U+2212 is no sign.
    const Row rows[] = {{"0", 0},          {"25", 25},        {" 7 ", 7},           {"+3", 3},
                        {"-1", -1},        {"007", 7},        {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
                        {"2147483648", {}}, {"0.5", {}},      {"0.4", {}},          {"5e-1", {}},
                        {"4.5", {}},       {"5.5", {}},       {"1x", {}},           {"", {}},
                        {"-", {}},         {"+-1", {}},       {"1 2", {}},          {"\u22121", {}},
                        {"00000000001", {}}};
    for (const Row &row : rows)
        EXPECT_EQ(WholeNumber::parse(QString::fromUtf8(row.text)), row.wert) << row.text;
}

TEST(WholeNumber, InARangeOnlyItsNumbers)
{
    struct Row { const char *text; std::optional<int32_t> wert; };
    // Both bounds belong to the range: 0 and 25 pass, -1 and 26 don't.
    const Row rows[] = {{"0", 0}, {"25", 25}, {"26", {}}, {"-1", {}}, {"12", 12}, {"0.5", {}}};
    for (const Row &row : rows)
        EXPECT_EQ(WholeNumber::parse(QString::fromUtf8(row.text), 0, 25), row.wert) << row.text;
}

TEST(FloatText, FixedIsLocaleFreeAndNeverCut)
{
    // German writes a decimal comma, so a point in the results shows that the default locale is
    // ignored.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(FloatText::fixed(3.14159, 2, 8), "    3.14");
    // The width is a minimum: four characters don't fit into 2 and are still written in full.
    EXPECT_EQ(FloatText::fixed(3.14159, 2, 2), "3.14");
    EXPECT_EQ(FloatText::fixed(12, 0, 3), " 12");
    EXPECT_EQ(FloatText::fixed(0.123456789, 8), "0.12345679");
    EXPECT_EQ(FloatText::fixed(-0.5, 1), "-0.5");
    // The default locale holds for the whole process, so it is set back for the tests that follow.
    QLocale::setDefault(QLocale::c());
}

TEST(FloatText, CompactDropsTrailingZerosAndABarePoint)
{
    struct Row { double value; int decimals; const char *text; };
    // Zeros are dropped only behind a decimal point, so 100 and 120 keep theirs. NaN is written as
    // 0.
    const Row rows[] = {{2.5, 8, "2.5"},     {3, 8, "3"},          {100, 8, "100"},    {-0.125, 8, "-0.125"},
                        {1e-9, 8, "0"},      {0.123456789, 8, "0.12345679"}, {120, 0, "120"},
                        {std::nan(""), 8, "0"}, {-1e20, 2, "-100000000000000000000"}};
    // compact() writes into the caller's buffer and returns the length, from which the string is
    // built.
    char puffer[FloatText::CompactBuffer];
    for (const Row &row : rows)
        EXPECT_EQ(std::string(puffer, size_t(FloatText::compact(row.value, row.decimals, puffer))), row.text)
            << row.value;
}

TEST(FloatText, ParseReadsTheNumberAtTheFront)
{
    struct Row { const char *text; double value; bool any; bool whole; };
    // The flag any tells that a number was found, whole that nothing was left after it: "1e" gives
    // 1 with a stray e, so any is true and whole is false. Numbers too large or too small become
    // infinity or 0 and still count as read.
    const Row rows[] = {{"", 0, false, false},       {"7", 7, true, true},      {" 7", 7, true, true},
                        {"7.0", 7, true, true},     {"-3.25", -3.25, true, true}, {"+2", 2, true, true},
                        {"1e3", 1000, true, true},  {"1e", 1, true, false},    {"2.5x", 2.5, true, false},
                        {"abc", 0, false, false},   {".5", 0.5, true, true},   {"5.", 5, true, true},
                        {"-", 0, false, false},     {"1e999", HUGE_VAL, true, true}, {"1e-999", 0, true, true}};
    for (const Row &row : rows) {
        const auto parsed = FloatText::parse(QString::fromLatin1(row.text));
        EXPECT_EQ(parsed.value, row.value) << row.text;
        EXPECT_EQ(parsed.any, row.any) << row.text;
        EXPECT_EQ(parsed.whole, row.whole) << row.text;
    }
}

TEST(FloatText, PlainReadsOnlyTheSimpleNumbersAtTheFront)
{
    struct Row { const char *text; qsizetype length; double value; };
    // The length is the number of characters taken, without the semicolon: 11 for "95.20804206;".
    // Where it is 0 the value isn't checked. "7 ;" is refused because of the blank after the
    // digit, while "3x" gives its 3.
    const Row rows[] = {
        {"95.20804206;", 11, 95.20804206}, {"-12.5)", 5, -12.5},  {"7", 1, 7},
        {".5;", 2, 0.5},                   {"5.;", 2, 5},         {"-0", 2, -0.0},
        {"0000000000000000042.5", 0, 0}, // twenty digits with the leading zeros: parse() reads it
        {"000000000000000042.5", 20, 42.5},  // nineteen
        {"3x", 1, 3}, {"-0.00000000;", 11, -0.0}, {"1234567.12345678;", 16, 1234567.12345678},
        {"12345678.5;", 10, 12345678.5}, {"0.123456789;", 11, 0.123456789},
        // Left to parse(): exponents, signs, blanks, no digits, too many digits, beyond 2^53.
        {"1e3", 0, 0}, {"2.5E1", 0, 0}, {"+2", 0, 0}, {" 7", 0, 0}, {"7 ;", 0, 0}, {"-", 0, 0},
        {"", 0, 0}, {".", 0, 0}, {"12345678901234567890", 0, 0}, {"9007199254740993", 0, 0},
    };
    // Each alone and with a long record after it (read eight characters at a time then).
    for (const QString &danach : {QString(), QStringLiteral(";12345678;12345678;1)")}) {
        for (const Row &row : rows) {
            double value = 0;
            const QString text = QString::fromLatin1(row.text) + danach;
            EXPECT_EQ(FloatText::plain(text, value), row.length) << row.text;
            if (row.length > 0) {
                EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(row.value)) << row.text;
            }
        }
    }
}

TEST(FloatText, EdgeValuesFormatAndParseAsTheStandardLibrary)
{
    struct Row { const char *name; double value; int decimals; const char *text; };
    // 0.001953125 is 2^-9 and exact in binary, so at eight decimals it is a true tie: the digit
    // before the final 5 is an even 2 and stays. In 0.005859375 that digit is an odd 7 and becomes
    // 8.
    const Row rows[] = {
        {"negative", -45.25, 8, "-45.25"},
        {"negative rounding to zero keeps its sign", -1e-9, 8, "-0"},
        {"negative zero", -0.0, 8, "-0"},
        {"half below the last digit goes to even, down", 0.001953125, 8, "0.00195312"},
        {"half below the last digit goes to even, up", 0.005859375, 8, "0.00585938"},
        {"half at zero decimals goes to even", 2.5, 0, "2"},
        {"odd half at zero decimals goes up", 3.5, 0, "4"},
        {"just below a half", 0.124999999, 8, "0.125"},
        {"nine carrying into the whole part", 0.999999999, 8, "1"},
        {"tiny exponent", 1.5e-300, 8, "0"},
        {"large exponent", 1e17, 2, "100000000000000000"},
        {"beyond 2^52 after scaling", 123456789.123456789, 8, "123456789.12345679"},
        {"six-byte real", Real48::toDouble(Real48::fromDouble(0.1)), 8, "0.1"},
        {"largest six-byte real", Real48::maxValue(), 0, "170141183460314489226776631181521715200"},
    };
    char puffer[FloatText::CompactBuffer];
    for (const Row &row : rows) {
        EXPECT_EQ(std::string(puffer, size_t(FloatText::compact(row.value, row.decimals, puffer))), row.text) << row.name;
        const auto parsed = FloatText::parse(QString::fromLatin1(row.text));
        double reference = 0;
        // The text is already rounded, so reading it need not give row.value back; the reference
        // is what from_chars makes of the same text.
        std::from_chars(row.text, row.text + std::strlen(row.text), reference);
        EXPECT_EQ(std::bit_cast<uint64_t>(parsed.value), std::bit_cast<uint64_t>(reference)) << row.name;
    }
    struct Text { const char *name; const char *text; double value; };
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one,
    // 9007199254740992.
    const Text texts[] = {
        {"exponent", "1.5e3", 1500},       {"negative exponent", "-25E-2", -0.25},
        {"exponent beyond the exact powers", "3e30", 3e30},
        {"digits beyond 2^53", "9007199254740993", 9007199254740992.0},
        {"more than nineteen digits", "12345678901234567890123", 1.2345678901234568e22},
        {"many fraction digits", "0.1000000000000000055511151231257827", 0.1},
        {"leading zeros", "0000.00012", 0.00012},
        {"more than nineteen leading zeros", "0000000000000000000000000042.5", 42.5},
        {"small value after many zeros", "0.0000000000000000000001234", 1.234e-22},
        {"negative zero", "-0.000", -0.0},
        {"long exponent", "1e0000000000003", 1000},
    };
    for (const Text &t : texts) {
        const double value = FloatText::parse(QString::fromLatin1(t.text)).value;
        EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(t.value)) << t.name;
    }
}

// Every value written with 0 to 10 decimals as std::to_chars writes it, and
// every text read as std::from_chars reads it, for values of all sizes.
TEST(FloatText, AgreesWithTheStandardLibraryOnManyValues)
{
    std::mt19937_64 zufall(23);
    std::uniform_real_distribution<double> mantisse(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 12), stellen(0, 10);
    char ours[FloatText::CompactBuffer];
    char theirs[FloatText::CompactBuffer];
    QString liste;  // the fixed texts as fields of one record
    std::vector<double> erwartet;
    for (int k = 0; k < 200000; ++k) {
        double value = mantisse(zufall) * std::pow(10.0, exponent(zufall));
        const int decimals = stellen(zufall);
        // Here k % 8 is either 0 or 4, so the last term is -4e-17 or 0: slightly below the
        // computed value, or right on it.
        if (k % 4 == 0)  // values that stand on a half or a few units beside it
            value = (std::round(value * 1e4) + 0.5) / std::pow(2.0, decimals % 6) + (k % 8 - 4) * 1e-17;
        // Six bytes can't hold the full mantissa of a double, so the value comes back rounded to
        // fewer bits.
        if (k % 5 == 0)
            value = Real48::toDouble(Real48::fromDouble(value));
        const auto ende = std::to_chars(theirs, theirs + sizeof theirs, value, std::chars_format::fixed, decimals).ptr;
        std::string expected(theirs, ende);
        // to_chars writes all the decimals asked for, compact() drops the closing zeros: "2.500"
        // becomes "2.5", and "3.000" becomes "3." and then "3". With 0 decimals nothing may be
        // removed, or "120" would turn into "12".
        if (decimals > 0) {
            expected.erase(expected.find_last_not_of('0') + 1);
            if (expected.back() == '.')
                expected.pop_back();
        }
        ASSERT_EQ(std::string(ours, size_t(FloatText::compact(value, decimals, ours))), expected) << value;
        // One field in the list for one number in erwartet: the block reading below relies on both
        // having the same order and count.
        liste += QString::fromStdString(expected) + QLatin1Char(';');
        erwartet.push_back(0);
        std::from_chars(expected.data(), expected.data() + expected.size(), erwartet.back());
        const auto general = std::to_chars(theirs, theirs + sizeof theirs, value).ptr;
        // Reads two texts for the value: the rounded one and the shortest exact one, which may
        // have an exponent.
        for (const std::string &text : {expected, std::string(theirs, general)}) {
            double reference = 0;
            std::from_chars(text.data(), text.data() + text.size(), reference);
            const QString ours = QString::fromStdString(text);
            ASSERT_EQ(std::bit_cast<uint64_t>(FloatText::parse(ours).value), std::bit_cast<uint64_t>(reference))
                << text;
            double plain = 0;
            const qsizetype laenge = FloatText::plain(ours + QLatin1Char(';'), plain);
            if (laenge > 0) {
                ASSERT_EQ(std::bit_cast<uint64_t>(plain), std::bit_cast<uint64_t>(reference)) << text;
            }
            // Either the whole number is taken or none of it; a length in between would mean that
            // plain() stopped inside a number.
            ASSERT_TRUE(laenge == 0 || laenge == ours.size()) << text;
        }
    }
    // Read as a list, in blocks: what plainFields takes agrees, and it
    // stops only at fields it leaves to parse() (too many digits).
    QStringView rest = liste;
    // Fields taken by plainFields and fields passed over; their sum is the index in erwartet of
    // the field at the front of rest.
    size_t gelesen = 0, uebergangen = 0;
    while (gelesen + uebergangen < erwartet.size()) {
        const size_t erster = gelesen + uebergangen;
        double werte[50];
        // The last block is cut to the fields that remain, so a count below the block size means a
        // refused field and not the end of the list.
        const std::span<double> block(werte, std::min<size_t>(50, erwartet.size() - erster));
        const FloatText::Fields felder = FloatText::plainFields(rest, block);
        for (qsizetype i = 0; i < felder.count; ++i)
            ASSERT_EQ(std::bit_cast<uint64_t>(werte[i]), std::bit_cast<uint64_t>(erwartet[erster + size_t(i)]))
                << rest.toString().toStdString().substr(0, 40);
        gelesen += size_t(felder.count);
        // The length has to cover the semicolons too, because rest must begin at the next field.
        rest = rest.sliced(felder.length);
        if (size_t(felder.count) < block.size()) {
            const qsizetype feld = rest.indexOf(u';');
            double wert = 0;
            // plain() must refuse the same field, otherwise the two readers would disagree. The
            // field is then skipped with its semicolon, so the loop moves on even when a block
            // took nothing.
            ASSERT_EQ(FloatText::plain(rest.first(feld), wert), 0) << rest.first(feld).toString().toStdString();
            rest = rest.sliced(feld + 1);
            ++uebergangen;
        }
    }
    // A plainFields that refused everything would pass the checks above, so more than nine fields
    // must be taken for each one passed over.
    EXPECT_GT(gelesen, 9 * uebergangen);
}

TEST(ColorValue, BlueLivesInTheHighByte)
{
    // Red is in the lowest byte, so 1, 2, 3 reads backwards in hexadecimal.
    EXPECT_EQ(ColorValue::fromRgb(1, 2, 3), 0x030201u);
    EXPECT_EQ(ColorValue::toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorValue::fromQColor(QColor(0, 0, 255)), 0xFF0000u);
    // Three different bytes, so channels swapped in just one direction would show.
    EXPECT_EQ(ColorValue::fromQColor(ColorValue::toQColor(0x123456)), 0x123456u);
}
