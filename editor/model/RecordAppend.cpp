#include "RecordAppend.h"

#include "FloatText.h" // platform

#include <algorithm>
#include <charconv>
#include <iterator>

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
    // Up to the first character that is written otherwise, the text stands as it is.
    const auto besonders = std::find_if(st.begin(), st.end(), [](QChar ch) {
        return ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QLatin1Char('"') || ch == QLatin1Char('/');
    });
    out = std::copy(st.begin(), besonders, out);
    for (const QChar ch : QStringView(st).sliced(besonders - st.begin())) {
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

void addparas_float(QString &zeile, std::span<const double> werte)
{
    // Written as bytes side by side, widened into the line once the buffer is full.
    char puffer[16 * qvx::FloatText::CompactBuffer];
    char *o = puffer;
    for (size_t i = 0; i < werte.size(); ++i) {
        if (std::end(puffer) - o <= qvx::FloatText::CompactBuffer) {
            zeile += QLatin1StringView(puffer, o - puffer);
            o = puffer;
        }
        if (i > 0)
            *o++ = ';';
        o += qvx::FloatText::compact(werte[i], 8, o);
    }
    zeile += QLatin1StringView(puffer, o - puffer);
}

void addpara_int(QString &zeile, int32_t i)
{
    char buffer[12];
    zeile += QLatin1StringView(buffer, std::to_chars(buffer, buffer + sizeof buffer, i).ptr - buffer);
}

} // namespace RecordCodec
