#include "ColorValue.h"
#include "FloatText.h"
#include "Rounding.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <string>

using namespace qvx;

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    struct Row { double in; int64_t out; };
    const Row rows[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {6.5, 6},
                        {7.0, 7}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {-7.6, -8}, {1e30, INT64_MAX}};
    for (const Row &row : rows)
        EXPECT_EQ(Rounding::halfEven(row.in), row.out) << row.in;
    EXPECT_EQ(Rounding::halfEven(std::nan("")), 0);
    EXPECT_EQ(Rounding::halfEven32(4294967297.0), 1);
}

TEST(FloatText, FixedIsLocaleFreeAndNeverCut)
{
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(FloatText::fixed(3.14159, 2, 8), "    3.14");
    EXPECT_EQ(FloatText::fixed(3.14159, 2, 2), "3.14");
    EXPECT_EQ(FloatText::fixed(12, 0, 3), " 12");
    EXPECT_EQ(FloatText::fixed(0.123456789, 8), "0.12345679");
    EXPECT_EQ(FloatText::fixed(-0.5, 1), "-0.5");
    QLocale::setDefault(QLocale::c());
}

TEST(FloatText, CompactDropsTrailingZerosAndABarePoint)
{
    struct Row { double value; int decimals; const char *text; };
    const Row rows[] = {{2.5, 8, "2.5"},     {3, 8, "3"},          {100, 8, "100"},    {-0.125, 8, "-0.125"},
                        {1e-9, 8, "0"},      {0.123456789, 8, "0.12345679"}, {120, 0, "120"},
                        {std::nan(""), 8, "0"}, {-1e20, 2, "-100000000000000000000"}};
    char puffer[FloatText::CompactBuffer];
    for (const Row &row : rows)
        EXPECT_EQ(std::string(puffer, size_t(FloatText::compact(row.value, row.decimals, puffer))), row.text)
            << row.value;
}

TEST(FloatText, ParseReadsTheNumberAtTheFront)
{
    struct Row { const char *text; double value; bool any; bool whole; };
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

TEST(ColorValue, BlueLivesInTheHighByte)
{
    EXPECT_EQ(ColorValue::fromRgb(1, 2, 3), 0x030201u);
    EXPECT_EQ(ColorValue::toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorValue::fromQColor(QColor(0, 0, 255)), 0xFF0000u);
    EXPECT_EQ(ColorValue::fromQColor(ColorValue::toQColor(0x123456)), 0x123456u);
}
