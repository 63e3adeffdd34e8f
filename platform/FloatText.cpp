#include "FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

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

namespace {

bool ziffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype ziffernEnde(QStringView text, qsizetype i)
{
    while (i < text.size() && ziffer(text[i]))
        ++i;
    return i;
}

// The number's characters are plain ASCII: one narrowing copy, on the stack
// for the usual lengths.
double zahlLesen(QStringView zahl)
{
    constexpr qsizetype Puffer = 64;
    char kurz[Puffer];
    std::string lang;
    char *begin = kurz;
    if (zahl.size() > Puffer) {
        lang.resize(size_t(zahl.size()));
        begin = lang.data();
    }
    for (qsizetype k = 0; k < zahl.size(); ++k)
        begin[k] = static_cast<char>(zahl[k].unicode());
    char *const end = begin + zahl.size();
    const bool negativ = *begin == '-';
    if (*begin == '+')
        ++begin;
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        const bool underflow = std::string_view(begin, size_t(end - begin)).find("e-") != std::string_view::npos;
        value = underflow ? 0.0 : (negativ ? -HUGE_VAL : HUGE_VAL);
    }
    return value;
}

} // namespace

int compact(double value, int decimals, char *out)
{
    decimals = std::clamp(decimals, 0, 30);
    if (!std::isfinite(value))
        value = 0.0;
    char *end = std::to_chars(out, out + CompactBuffer, value, std::chars_format::fixed, decimals).ptr;
    if (decimals > 0) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    return int(end - out);
}

Parsed parse(QStringView text)
{
    Parsed parsed;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    const qsizetype anfang = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype j = ziffernEnde(text, i);
    qsizetype mantissaDigits = j - i;
    i = j;
    if (i < n && text[i] == QLatin1Char('.')) {
        j = ziffernEnde(text, i + 1);
        mantissaDigits += j - i - 1;
        i = j;
    }
    if (mantissaDigits == 0)
        return parsed;
    parsed.any = true;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype e = i + 1;
        if (e < n && (text[e] == QLatin1Char('+') || text[e] == QLatin1Char('-')))
            ++e;
        j = ziffernEnde(text, e);
        if (j > e)
            i = j;
    }
    parsed.value = zahlLesen(text.mid(anfang, i - anfang));
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    parsed.whole = (i == n);
    return parsed;
}

} // namespace qvx::FloatText
