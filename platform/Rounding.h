#pragma once

#include <cstdint>

// Float to integer conversion as the system does it everywhere: halves go to
// the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). NaN gives 0; values
// beyond the 64-bit range saturate.
namespace qvx::Rounding {

int64_t halfEven(double value);
// The low 32 bits of halfEven, as a signed integer.
int32_t halfEven32(double value);

} // namespace qvx::Rounding
