/*
 * Tests the conversion between double and the six-byte Real48 format, whose first byte is the
 * exponent and whose last byte carries the sign in its top bit. Known pairs are checked both ways,
 * then the precision of a round trip, the rounding of ties and the ends of the range. Results are
 * compared exactly wherever the value fits the format.
 */
#include "Real48.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace qvx;

namespace {
struct Row {
    const char *name;
    double value;
    Real48::Bytes bytes;
};
const Row KnownValues[] = {
    {"zero", 0.0, {0x00, 0, 0, 0, 0, 0x00}},
    {"one", 1.0, {0x81, 0, 0, 0, 0, 0x00}},
    {"minus one", -1.0, {0x81, 0, 0, 0, 0, 0x80}},
    {"half", 0.5, {0x80, 0, 0, 0, 0, 0x00}},
    {"two", 2.0, {0x82, 0, 0, 0, 0, 0x00}},
    {"ten", 10.0, {0x84, 0, 0, 0, 0, 0x20}},
    {"minus 1.5", -1.5, {0x81, 0, 0, 0, 0, 0xC0}},
    {"one tenth", 0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    {"1000", 1000.0, {0x8A, 0, 0, 0, 0, 0x7A}},
};
} // namespace

TEST(Real48, KnownValuesInBothDirections)
{
    for (const Row &row : KnownValues) {
        EXPECT_EQ(Real48::fromDouble(row.value), row.bytes) << row.name;
        // 0.1 has no finite binary fraction, so the stored value differs from the double. The
        // error stays below 0.1 * 2^-39, about 1.8e-13, well within the tolerance.
        if (row.value == 0.1) {
            EXPECT_NEAR(Real48::toDouble(row.bytes), row.value, 1e-12) << row.name;
        } else {
            EXPECT_EQ(Real48::toDouble(row.bytes), row.value) << row.name;
        }
    }
}

TEST(Real48, ExponentZeroIsZeroWhateverTheFraction)
{
    // The exponent byte alone decides: a set sign bit and a full fraction do not matter.
    EXPECT_EQ(Real48::toDouble(Real48::Bytes{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0.0);
}

TEST(Real48, RoundTripKeepsThirtyNineBits)
{
    const double values[] = {3.14159265358979, -2.718281828, 123456.789, 1e-30, -1e30, 65535.0, 0.001};
    for (double v : values) {
        const double back = Real48::toDouble(Real48::fromDouble(v));
        // The bound is relative to the value. Rounding to the nearest of 39 fraction bits errs by
        // at most 2^-40 of it, half of what is allowed.
        EXPECT_LE(std::fabs(back - v), std::fabs(v) * std::ldexp(1.0, -39)) << v;
    }
}

TEST(Real48, FractionRoundsHalvesToEven)
{
    // 1 + 2^-40 lies halfway between 1 and 1 + 2^-39: the even neighbour is 1.
    EXPECT_EQ(Real48::fromDouble(1.0 + std::ldexp(1.0, -40)), Real48::fromDouble(1.0));
    // 1 + 3 * 2^-40 lies halfway between odd 1 + 2^-39 and even 1 + 2^-38.
    EXPECT_EQ(Real48::toDouble(Real48::fromDouble(1.0 + 3 * std::ldexp(1.0, -40))), 1.0 + std::ldexp(1.0, -38));
    // A carry out of the fraction raises the exponent.
    EXPECT_EQ(Real48::fromDouble(2.0 - std::ldexp(1.0, -45)), Real48::fromDouble(2.0));
}

TEST(Real48, OutOfRangeValuesSaturateOrVanish)
{
    const Real48::Bytes largest{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(Real48::fromDouble(1e300), largest);
    EXPECT_EQ(Real48::fromDouble(std::numeric_limits<double>::infinity()), largest);
    EXPECT_EQ(Real48::toDouble(largest), Real48::maxValue());
    Real48::Bytes smallestNegative = largest;
    // Only the sign bit changes, 0x7F to 0xFF, so the magnitude stays the largest one.
    smallestNegative[5] = 0xFF;
    EXPECT_EQ(Real48::fromDouble(-std::numeric_limits<double>::infinity()), smallestNegative);
    // Too small a value, NaN and negative zero all become six zero bytes, so neither NaN nor the
    // sign of zero survives a round trip.
    EXPECT_EQ(Real48::fromDouble(1e-300), Real48::Bytes{});
    EXPECT_EQ(Real48::fromDouble(std::nan("")), Real48::Bytes{});
    EXPECT_EQ(Real48::fromDouble(-0.0), Real48::Bytes{});
    // The lowest exponent byte that is not zero. One has 0x81, which is 128 steps higher, hence
    // 2^-128.
    EXPECT_EQ(Real48::toDouble(Real48::Bytes{0x01, 0, 0, 0, 0, 0}), std::ldexp(1.0, -128));
}
