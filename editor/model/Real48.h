#pragma once

#include <array>
#include <cstdint>

// The 6-byte real of old projects and of the bar graph and trend plot limits:
// byte 0 the exponent with bias 129 (0 means the value 0), bytes 1 to 5 the
// 39-bit fraction below an implied leading 1, least significant byte first,
// and the top bit of byte 5 the sign.
class Real48 {
public:
    Real48() = default;
    static Real48 fromBytes(const std::array<uint8_t, 6> &bytes);
    // The nearest 6-byte value; the fraction rounds half to even. Values too
    // small for the format give 0, values too large (and infinities) the
    // largest value of their sign, NaN gives 0.
    static Real48 fromDouble(double value);

    double toDouble() const;
    const std::array<uint8_t, 6> &bytes() const { return m_bytes; }

    bool operator==(const Real48 &other) const = default;

private:
    std::array<uint8_t, 6> m_bytes{};
};
