#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

namespace qvx {

// A whole number as the editor and the runtime write it: an optional sign
// and decimal digits, blanks around it allowed, in 32 bits. "0.5", "5e-1",
// "4.5", "1x" and "" are none, so no reader rounds them to a value.
class WholeNumber {
public:
    static std::optional<int32_t> parse(QStringView text);
    // The same, and only a number in min..max.
    static std::optional<int32_t> parse(QStringView text, int32_t min, int32_t max);
};

} // namespace qvx
