#pragma once

#include <QString>
#include <QStringView>

#include <span>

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

// A plain number at the front of `text`, read as parse() reads it: an
// optional "-", digits, optionally "." and digits, at most 19 digits in all,
// followed by the end or by a character that cannot go on with a number. Its
// length in characters, or 0 when the text does not begin with one.
qsizetype plain(QStringView text, double &value);

struct Fields {
    qsizetype count = 0;   // numbers read
    qsizetype length = 0;  // characters read, the separator after the last number included
};
// Plain numbers (see plain()) at the front of `text`, each followed by ";"
// or ")", into `values`: up to values.size() of them, up to the first field
// that is no plain number, and none after a ")".
Fields plainFields(QStringView text, std::span<double> values);

} // namespace qvx::FloatText
