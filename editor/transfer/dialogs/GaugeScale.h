#pragma once

#include <cstdint>

class QProgressBar;

// Byte counts on a gauge that holds int: counts above its range are divided
// by a common factor.
namespace GaugeScale {

// Sets the maximum and returns the factor to use for the positions.
int64_t setMaximum(QProgressBar *gauge, int64_t maximum);
void setValue(QProgressBar *gauge, int64_t value, int64_t scale);

} // namespace GaugeScale
