/*
 * Fits 64-bit byte counts onto an int gauge by dividing maximum and positions by one factor.
 */
#include "GaugeScale.h"

#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace GaugeScale {

int64_t setMaximum(QProgressBar *gauge, int64_t maximum)
{
    const int64_t limit = std::numeric_limits<int>::max();
    // 5000000000 bytes give 2 + 1 = 3, so the maximum becomes 1666666666.
    const int64_t scale = maximum > limit ? maximum / limit + 1 : 1;
    gauge->setMaximum(int(std::max<int64_t>(0, maximum / scale)));
    return scale;
}

void setValue(QProgressBar *gauge, int64_t value, int64_t scale)
{
    gauge->setValue(int(std::clamp<int64_t>(value / scale, 0, gauge->maximum())));
}

} // namespace GaugeScale
