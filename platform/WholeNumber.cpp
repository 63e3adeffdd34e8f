/*
 * Turns text into a 32-bit number or nothing, never a partial result. Blanks are trimmed, one sign
 * is taken off, the digits are gathered in 64 bits, and the range is checked last.
 */
#include "WholeNumber.h"

namespace qvx {

namespace {
bool blank(QChar ch)
{
    // Null characters count as blanks, so text padded with them still parses.
    return ch.isSpace() || ch.isNull();
}

QStringView ohneRand(QStringView text)
{
    while (!text.isEmpty() && blank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}
} // namespace

std::optional<int32_t> WholeNumber::parse(QStringView text)
{
    QStringView digits = ohneRand(text);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative || digits.startsWith(QLatin1Char('+')))
        digits = digits.sliced(1);
    // Ten digits at most keep the sum far inside 64 bits; leading zeros count, so "00000000001" is
    // refused.
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    int64_t value = 0;
    for (const QChar ch : digits) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (ch.unicode() - '0');
    }
    if (negative)
        value = -value;
    // Checked after the sign is applied: -2147483648 passes, 2147483648 does not.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> WholeNumber::parse(QStringView text, int32_t min, int32_t max)
{
    const std::optional<int32_t> value = parse(text);
    if (!value || *value < min || *value > max)
        return std::nullopt;
    return value;
}

} // namespace qvx
