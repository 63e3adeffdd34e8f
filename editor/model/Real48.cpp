#include "Real48.h"

#include "Rounding.h"

#include <cmath>

namespace {
constexpr int Bias = 129;
constexpr int FractionBits = 39;
constexpr uint64_t FractionMask = (uint64_t(1) << FractionBits) - 1;
constexpr uint64_t SignBit = uint64_t(1) << FractionBits;

Real48 make(int exponent, uint64_t fraction, bool negative)
{
    std::array<uint8_t, 6> bytes{};
    bytes[0] = static_cast<uint8_t>(exponent);
    const uint64_t low = (fraction & FractionMask) | (negative ? SignBit : 0);
    for (int i = 0; i < 5; ++i)
        bytes[1 + i] = static_cast<uint8_t>(low >> (8 * i));
    return Real48::fromBytes(bytes);
}
} // namespace

Real48 Real48::fromBytes(const std::array<uint8_t, 6> &bytes)
{
    Real48 value;
    value.m_bytes = bytes;
    return value;
}

Real48 Real48::fromDouble(double value)
{
    if (value == 0.0 || std::isnan(value))
        return {};
    const bool negative = value < 0;
    if (std::isinf(value))
        return make(255, FractionMask, negative);
    int power = 0;
    const double mantissa = std::frexp(std::fabs(value), &power); // [0.5, 1)
    int exponent = power - 1 + Bias;
    auto fraction = static_cast<uint64_t>(qvx::Rounding::halfEven(std::ldexp(2 * mantissa - 1, FractionBits)));
    // A fraction just below 1 can round up to 2^39, which no longer fits; it becomes 0 in the next
    // power of two. The range checks must follow, since this step can lift the exponent from 255
    // to 256.
    if (fraction > FractionMask) {
        fraction = 0;
        ++exponent;
    }
    if (exponent < 1)
        return {};
    if (exponent > 255)
        return make(255, FractionMask, negative);
    return make(exponent, fraction, negative);
}

double Real48::toDouble() const
{
    // The other five bytes are ignored here, even a sign bit.
    if (m_bytes[0] == 0)
        return 0.0;
    uint64_t low = 0;
    for (int i = 0; i < 5; ++i)
        low |= uint64_t(m_bytes[1 + i]) << (8 * i);
    const double magnitude =
        std::ldexp(1.0 + std::ldexp(double(low & FractionMask), -FractionBits), m_bytes[0] - Bias);
    return (low & SignBit) ? -magnitude : magnitude;
}
