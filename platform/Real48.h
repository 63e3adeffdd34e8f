#pragma once

#include <array>
#include <cstdint>

// The 6-byte real: byte 0 is the exponent with bias 129 (0 means the value 0),
// bytes 1 to 5 hold the 39-bit fraction below an implied leading 1, least
// significant byte first, and the top bit of byte 5 is the sign.
// Value = sign * 2^(exponent - 129) * 1.fraction.
namespace qvx::Real48 {

using Bytes = std::array<uint8_t, 6>;

// Every bit pattern has a value; an exponent byte of 0 gives 0 whatever the rest holds.
double toDouble(const uint8_t *bytes);
inline double toDouble(const Bytes &bytes) { return toDouble(bytes.data()); }

// The nearest 6-byte real (the fraction rounds halves to even). NaN and values
// too small for the format give 0; infinities and values too large saturate at
// the largest magnitude of their sign.
Bytes fromDouble(double value);
void fromDouble(double value, uint8_t *bytes);

// The largest magnitude the format holds: (2 - 2^-39) * 2^126.
double maxValue();

} // namespace qvx::Real48
