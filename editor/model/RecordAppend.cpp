#include "RecordAppend.h"

#include "FloatText.h" // platform

#include <charconv>

namespace RecordCodec {

void addpara_float(QString &zeile, double fl)
{
    char buffer[qvx::FloatText::CompactBuffer];
    zeile += QLatin1StringView(buffer, qvx::FloatText::compact(fl, 8, buffer));
}

void addpara_string(QString &zeile, const QString &st)
{
    // Every character takes at most two; the quotes two more.
    const qsizetype alt = zeile.size();
    zeile.resize(alt + 2 * st.size() + 2);
    QChar *out = zeile.data() + alt;
    *out++ = QLatin1Char('"');
    for (const QChar ch : st) {
        if (ch == QLatin1Char('\n')) {
            *out++ = QLatin1Char('/');
            *out++ = QLatin1Char('a');
        } else if (ch == QLatin1Char('\r')) {
            *out++ = QLatin1Char('/');
            *out++ = QLatin1Char('d');
        } else {
            if (ch == QLatin1Char('"') || ch == QLatin1Char('/'))
                *out++ = ch;
            *out++ = ch;
        }
    }
    *out++ = QLatin1Char('"');
    zeile.truncate(out - zeile.constData());
}

void addpara_int(QString &zeile, int32_t i)
{
    char buffer[12];
    zeile += QLatin1StringView(buffer, std::to_chars(buffer, buffer + sizeof buffer, i).ptr - buffer);
}

} // namespace RecordCodec
