/*
 * Checks how TFeldLeser turns semicolon-separated fields closed by a parenthesis into numbers, and
 * how it notes damage. One shared table drives two tests, and each row gets fresh readers, because
 * damage once noted stays with a reader even after later good reads. A second field holding 1
 * follows the integer under test, which shows that a bad field is consumed and does not shift the
 * next read.
 */
#include "TFeldLeser.h"

#include <gtest/gtest.h>

using qvx::rt::TFeldLeser;

namespace {

struct Fall {
    const char *name;
    const char *feld;
    // ganzzahl rounds to this value, so "2.5" and "1.75" both give 2. The first test compares it
    // only when fehlerfrei is set.
    int32_t ganz;
    double zahl;
    bool fehlerfrei;
    bool ganzGeschrieben;  // a whole number as written (ganzeZahl takes it)
};

const Fall faelle[] = {
    {"plain", "5", 5, 5, true, true},
    {"negative", "-12", -12, -12, true, true},
    {"leading zeros", "007", 7, 7, true, true},
    {"nine digits", "123456789", 123456789, 123456789, true, true},
    {"ten digits", "2147483647", 2147483647, 2147483647, true, true},
    {"negative nine digits", "-987654321", -987654321, -987654321, true, true},
    {"blanks around", " 42 ", 42, 42, true, true},
    {"half rounds to even", "2.5", 2, 2.5, true, false},
    {"fraction", "1.75", 2, 1.75, true, false},
    {"exponent", "1e3", 1000, 1000, true, false},
    {"out of range", "3000000000", 0, 3e9, false, false},
    {"no number", "abc", 0, 0, false, false},
    {"a lone minus", "-", 0, 0, false, false},
    {"a negative fraction", "-0.4", 0, -0.4, true, false},
    {"an exponent below one", "5e-1", 0, 0.5, true, false},
    {"a sign before", "+3", 3, 3, true, true},
};

} // namespace

TEST(TFeldLeser, WholeAndRealNumbersReadAsTheConversionsSayAndDamageIsNoted)
{
    for (const Fall &f : faelle) {
        TFeldLeser ganz(QStringLiteral("%1;1)").arg(QLatin1String(f.feld)));
        const int32_t wert = ganz.ganzzahl("a");
        if (f.fehlerfrei) {
            EXPECT_EQ(wert, f.ganz) << f.name;
        }
        EXPECT_EQ(ganz.ganzzahl("b"), 1) << f.name;
        EXPECT_EQ(ganz.fehlerfrei(), f.fehlerfrei) << f.name << ": " << ganz.fehler().toStdString();

        TFeldLeser real(QStringLiteral("%1)").arg(QLatin1String(f.feld)));
        const double z = real.zahl("a");
        // The out-of-range row is left out of the comparison, while "abc" and "-" must still come
        // back as 0.
        if (f.name != std::string_view("out of range")) {
            EXPECT_DOUBLE_EQ(z, f.zahl) << f.name;
        }
    }
}

// Fields that must be whole as written take no fraction, exponent or
// suffix: a level of "0.5" is damage, never level 0.
TEST(TFeldLeser, AWholeNumberAsWrittenRefusesFractionsAndExponents)
{
    for (const Fall &f : faelle) {
        TFeldLeser leser(QStringLiteral("%1;1)").arg(QLatin1String(f.feld)));
        const int32_t wert = leser.ganzeZahl("a", INT32_MIN, INT32_MAX);
        // A refused field gives 0: "2.5" is expected as 0 here although ganzzahl makes 2 of it.
        // The full int32_t range is open, so it is refused for its spelling.
        EXPECT_EQ(wert, f.ganzGeschrieben ? f.ganz : 0) << f.name;
        EXPECT_EQ(leser.ganzeZahl("b", INT32_MIN, INT32_MAX), 1) << f.name;
        EXPECT_EQ(leser.fehlerfrei(), f.ganzGeschrieben) << f.name << ": " << leser.fehler().toStdString();
    }
}

TEST(TFeldLeser, AWholeNumberOutOfItsRangeIsDamage)
{
    struct Fall {
        const char *feld;
        bool gut;
    };
    // Both ends belong to the range: 0 and 25 pass, -1 and 26 do not.
    const Fall faelle[] = {{"0", true}, {"25", true}, {"-1", false}, {"26", false}, {" 7 ", true}, {"4.5", false}};
    for (const Fall &f : faelle) {
        TFeldLeser leser(QStringLiteral("%1)").arg(QLatin1String(f.feld)));
        const int32_t wert = leser.ganzeZahl("Ebene", 0, 25);
        EXPECT_EQ(leser.fehlerfrei(), f.gut) << f.feld;
        if (!f.gut) {
            EXPECT_EQ(wert, 0) << f.feld;
            EXPECT_TRUE(leser.fehler().contains(QStringLiteral("is not a whole number from 0 to 25"))) << leser.fehler().toStdString();
        }
    }
}

TEST(TFeldLeser, AMissingNumberIsZeroAndNoted)
{
    TFeldLeser f(QStringLiteral("7)"));
    EXPECT_EQ(f.ganzzahl("a"), 7);
    EXPECT_EQ(f.ganzzahl("b"), 0);
    EXPECT_FALSE(f.fehlerfrei());
    EXPECT_TRUE(f.fehler().contains(QStringLiteral("missing"))) << f.fehler().toStdString();
    // A fresh reader, so that the error found below can only come from zahl.
    TFeldLeser g(QStringLiteral("7)"));
    g.zahl("a");
    EXPECT_EQ(g.zahl("b"), 0.0);
    EXPECT_FALSE(g.fehlerfrei());
}
