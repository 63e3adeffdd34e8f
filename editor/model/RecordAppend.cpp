#include "RecordAppend.h"

#include "FloatText.h" // platform

#include <algorithm>
#include <charconv>

namespace {
// Plain ASCII characters widened straight into the line's own buffer.
void asciiAnhaengen(QString &zeile, const char *text, qsizetype laenge)
{
    const qsizetype alt = zeile.size();
    zeile.resize(alt + laenge);
    char16_t *out = reinterpret_cast<char16_t *>(zeile.data()) + alt;
    for (qsizetype i = 0; i < laenge; ++i)
        out[i] = char16_t(static_cast<unsigned char>(text[i]));
}
} // namespace

namespace RecordCodec {

void addpara_float(QString &zeile, double fl)
{
    char buffer[qvx::FloatText::CompactBuffer];
    asciiAnhaengen(zeile, buffer, qvx::FloatText::compact(fl, 8, buffer));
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
    // Written as bytes side by side, widened into the line once.
    constexpr qsizetype Block = 32;
    char puffer[Block * (qvx::FloatText::CompactBuffer + 1)];
    while (!werte.empty()) {
        const size_t anzahl = std::min(werte.size(), size_t(Block));
        char *o = puffer;
        for (const double wert : werte.first(anzahl)) {
            if (o != puffer)
                *o++ = ';';
            o += qvx::FloatText::compact(wert, 8, o);
        }
        if (werte.size() > anzahl)
            *o++ = ';';
        zeile += QLatin1StringView(puffer, o - puffer);
        werte = werte.subspan(anzahl);
    }
}

void addpara_int(QString &zeile, int32_t i)
{
    char buffer[12];
    asciiAnhaengen(zeile, buffer, std::to_chars(buffer, buffer + sizeof buffer, i).ptr - buffer);
}

} // namespace RecordCodec
