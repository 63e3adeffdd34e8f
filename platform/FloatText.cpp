#include "FloatText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace qvx::FloatText {

QString fixed(double value, int decimals, int width)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 30)
        decimals = 30;
    if (!std::isfinite(value))
        value = 0.0;
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char(' ')));
    return text;
}

Parsed parse(QStringView text)
{
    Parsed parsed;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    std::string number;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        number += static_cast<char>(text[i++].unicode());
    auto digits = [&]() {
        qsizetype count = 0;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            number += static_cast<char>(text[i++].unicode());
            ++count;
        }
        return count;
    };
    qsizetype mantissaDigits = digits();
    if (i < n && text[i] == QLatin1Char('.')) {
        number += '.';
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return parsed;
    parsed.any = true;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        const qsizetype mark = i;
        const size_t kept = number.size();
        number += 'e';
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            number += static_cast<char>(text[i++].unicode());
        if (digits() == 0) {
            i = mark;
            number.resize(kept);
        }
    }
    const char *begin = number.data();
    if (*begin == '+')
        ++begin;
    double value = 0.0;
    const auto result = std::from_chars(begin, number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const bool underflow = number.find("e-") != std::string::npos;
        value = underflow ? 0.0 : (number[0] == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    parsed.value = value;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    parsed.whole = (i == n);
    return parsed;
}

} // namespace qvx::FloatText
