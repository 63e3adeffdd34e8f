#include "Rounding.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace qvx::Rounding {

int64_t halfEven(double value)
{
    // Below 2^52, adding and taking away 2^52 rounds to the nearest whole
    // number, halves to even (the processor's rounding, which nothing here changes).
    if (std::fabs(value) < 0x1p52) {
        const double rund = value < 0 ? (value - 0x1p52) + 0x1p52 : (value + 0x1p52) - 0x1p52;
        return static_cast<int64_t>(rund);
    }
    if (std::isnan(value))
        return 0;
    if (value >= 9.2233720368547758e18)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    const double whole = std::floor(value);
    const double rest = value - whole;
    auto result = static_cast<int64_t>(whole);
    if (rest > 0.5 || (rest == 0.5 && (result & 1) != 0))
        ++result;
    return result;
}

int32_t halfEven32(double value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(halfEven(value))));
}

} // namespace qvx::Rounding
