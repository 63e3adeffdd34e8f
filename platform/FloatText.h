#pragma once

#include <QString>
#include <QStringView>

// Numbers as text without regard to the locale: "." is always the decimal point.
namespace qvx::FloatText {

// Fixed-point notation with `decimals` digits after the point (none when 0),
// rounded to the last digit, right-aligned in `width` by blanks, never cut.
QString fixed(double value, int decimals, int width = 0);

// Room a caller gives compact().
constexpr int CompactBuffer = 400;
// Fixed-point notation with `decimals` digits after the point as fixed()
// gives it, then trailing zeros and a bare point dropped ("2.5", "3"), into
// `out` (CompactBuffer characters); returns the length. No allocation.
int compact(double value, int decimals, char *out);

struct Parsed {
    double value = 0.0;
    bool any = false;    // at least one digit was read
    bool whole = false;  // the text held nothing but the number (blanks around it allowed)
    qsizetype length = 0;  // characters read: blanks, the number, blanks after it
};
// Reads a decimal number from the front: leading blanks, optional sign,
// digits, optional "." and digits, optional exponent. Empty text gives 0.
Parsed parse(QStringView text);

} // namespace qvx::FloatText
