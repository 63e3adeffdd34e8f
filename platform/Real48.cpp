/*
 * Converts between double and the 6-byte real by splitting a value into exponent, fraction and
 * sign. Zero, saturated and ordinary results are all packed by the same function, which expects a
 * fraction below 2^39 so that the sign bit stays free.
 */
#include "Real48.h"

#include "Rounding.h"

#include <cmath>

namespace qvx::Real48 {

namespace {
constexpr int Bias = 129;
constexpr int FractionBits = 39;
constexpr uint64_t FractionLimit = uint64_t(1) << FractionBits;

void store(uint8_t exponent, uint64_t fraction, bool negative, uint8_t *bytes)
{
    bytes[0] = exponent;
    for (int i = 1; i <= 5; ++i) {
        bytes[i] = static_cast<uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
    if (negative)
        bytes[5] |= 0x80;
}
} // namespace

double toDouble(const uint8_t *bytes)
{
    if (bytes[0] == 0)
        return 0.0;
    uint64_t fraction = bytes[5] & 0x7F;
    for (int i = 4; i >= 1; --i)
        fraction = fraction << 8 | bytes[i];
    // Exponent byte 130 with 0x40 in byte 5 and zeros between gives fraction 2^38, so 1.5 * 2^1 =
    // 3.0.
    const double magnitude = std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -FractionBits),
                                        bytes[0] - Bias);
    return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

void fromDouble(double value, uint8_t *bytes)
{
    const bool negative = std::signbit(value) && value != 0.0;
    if (std::isnan(value) || value == 0.0) {
        store(0, 0, false, bytes);
        return;
    }
    if (std::isinf(value)) {
        store(255, FractionLimit - 1, negative, bytes);
        return;
    }
    int power = 0;
    const double mantissa = std::frexp(std::fabs(value), &power); // 0.5 <= mantissa < 1
    // frexp's mantissa is half of the 1.fraction form, hence the -1: 3.0 is 0.75 * 2^2, giving
    // exponent 130 and fraction 0.5 * 2^39.
    int exponent = power - 1 + Bias;
    auto fraction = static_cast<uint64_t>(Rounding::halfEven(std::ldexp(2.0 * mantissa - 1.0, FractionBits)));
    // Rounding up can reach 2^39, which means 2.0: the fraction restarts at 0 one exponent higher.
    // This comes before the range check because it can lift 255 to 256.
    if (fraction >= FractionLimit) {
        fraction = 0;
        ++exponent;
    }
    if (exponent > 255)
        store(255, FractionLimit - 1, negative, bytes);
    else if (exponent < 1)
        store(0, 0, false, bytes);
    else
        store(static_cast<uint8_t>(exponent), fraction, negative, bytes);
}

Bytes fromDouble(double value)
{
    Bytes bytes{};
    fromDouble(value, bytes.data());
    return bytes;
}

double maxValue()
{
    return std::ldexp(2.0 - std::ldexp(1.0, -FractionBits), 255 - Bias);
}

} // namespace qvx::Real48
