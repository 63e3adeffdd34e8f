#include "FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qvx::FloatText {

namespace {

constexpr double Zehnerpotenz[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int GroessteExaktePotenz = 22;

// |value| * 10^decimals rounded to the nearest whole number, when that can be
// decided exactly: the product below 2^52, split into its rounded double and
// its exact error (fma). False for a tie and for larger products.
bool skaliertRunden(double betrag, int decimals, uint64_t &ganz)
{
    if (decimals > GroessteExaktePotenz)
        return false;
    const double faktor = Zehnerpotenz[decimals];
    const double produkt = betrag * faktor;
    if (!(produkt < 0x1p52))
        return false;
    const double fehler = std::fma(betrag, faktor, -produkt);
    // Below 2^52, adding and taking away 2^52 rounds to the nearest whole number.
    const double naechste = (produkt + 0x1p52) - 0x1p52;
    const double rest = (produkt - naechste) + fehler;
    if (rest == 0.5 || rest == -0.5)
        return false;
    ganz = uint64_t(naechste) + (rest > 0.5 ? 1 : 0) - (rest < -0.5 ? 1 : 0);
    return true;
}

constexpr char Paare[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                         "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                         "8081828384858687888990919293949596979899";

constexpr uint64_t Zehner64[] = {1u,
                                 10u,
                                 100u,
                                 1000u,
                                 10000u,
                                 100000u,
                                 1000000u,
                                 10000000u,
                                 100000000u,
                                 1000000000u,
                                 10000000000u,
                                 100000000000u,
                                 1000000000000u,
                                 10000000000000u,
                                 100000000000000u,
                                 1000000000000000u,
                                 10000000000000000u,
                                 100000000000000000u,
                                 1000000000000000000u,
                                 10000000000000000000u};

// How many digits `zahl` has; 1 for 0.
int ziffernAnzahl(uint64_t zahl)
{
    int n = 1;
    while (n < 20 && zahl >= Zehner64[n])
        ++n;
    return n;
}

void paar(char *p, uint32_t zwei)
{
    std::memcpy(p, Paare + zwei * 2, 2);
}

// `zahl` (below 10^8) as exactly eight digits at `p`, in two independent halves.
void achtStellen(uint32_t zahl, char *p)
{
    const uint32_t hoch = zahl / 10000, tief = zahl % 10000;
    paar(p, hoch / 100);
    paar(p + 2, hoch % 100);
    paar(p + 4, tief / 100);
    paar(p + 6, tief % 100);
}

// `zahl` (below 10^anzahl) as exactly `anzahl` digits, leading zeros
// included, ending at `ende`.
void rechtsbuendig(uint64_t zahl, char *ende, int anzahl)
{
    for (; anzahl >= 8; anzahl -= 8) {
        ende -= 8;
        achtStellen(uint32_t(zahl % 100000000u), ende);
        zahl /= 100000000u;
    }
    auto rest = uint32_t(zahl);
    for (; anzahl >= 2; anzahl -= 2) {
        ende -= 2;
        paar(ende, rest % 100);
        rest /= 100;
    }
    if (anzahl == 1)
        ende[-1] = char('0' + rest);
}

// `ganz` / 10^stellen in fixed notation with `stellen` (0 to 30) digits
// after the point, none and no point for 0, a "-" in front when `negativ`.
int ausGanzzahl(uint64_t ganz, int stellen, bool negativ, char *out)
{
    const bool teilbar = stellen < 20;
    const uint64_t vor = teilbar ? ganz / Zehner64[stellen] : 0;
    const uint64_t nach = teilbar ? ganz % Zehner64[stellen] : ganz;
    char *o = out;
    if (negativ)
        *o++ = '-';
    const int vorne = ziffernAnzahl(vor);
    rechtsbuendig(vor, o + vorne, vorne);
    o += vorne;
    if (stellen > 0) {
        *o++ = '.';
        rechtsbuendig(nach, o + stellen, stellen);
        o += stellen;
    }
    return int(o - out);
}

// `ganz` / 10^stellen (stellen from 0 to 22) as compact() writes it. Up to
// eight decimals, the usual case, the part after the point is written as
// eight digits at once and its trailing zeros are left out afterwards.
int kompaktAusGanzzahl(uint64_t ganz, int stellen, bool negativ, char *out)
{
    if (stellen > 8) {
        for (; stellen > 0 && ganz % 10 == 0; --stellen)
            ganz /= 10;
        return ausGanzzahl(ganz, stellen, negativ, out);
    }
    // A constant divisor for the writer's eight decimals: no division instruction.
    const uint64_t vor = stellen == 8 ? ganz / 100000000u : ganz / Zehner64[stellen];
    const auto nach = uint32_t(ganz - vor * Zehner64[stellen]) * uint32_t(Zehner64[8 - stellen]);
    char *o = out;
    if (negativ)
        *o++ = '-';
    if (vor < 10) {
        *o++ = char('0' + vor);
    } else if (vor < 100) {
        paar(o, uint32_t(vor));
        o += 2;
    } else if (vor < 1000) {
        *o++ = char('0' + vor / 100);
        paar(o, uint32_t(vor % 100));
        o += 2;
    } else {
        const int vorne = ziffernAnzahl(vor);
        rechtsbuendig(vor, o + vorne, vorne);
        o += vorne;
    }
    if (nach != 0) {
        *o++ = '.';
        achtStellen(nach, o);
        int hinten = 8;
        while (o[hinten - 1] == '0')
            --hinten;
        o += hinten;
    }
    return int(o - out);
}

// What std::to_chars writes in fixed notation with `decimals` digits (0 to
// 30) for a finite value, without its general path where the exact decimal
// expansion is not needed.
int festkommaEndlich(double value, int decimals, char *out)
{
    uint64_t ganz = 0;
    if (!skaliertRunden(std::fabs(value), decimals, ganz))
        return int(std::to_chars(out, out + CompactBuffer, value, std::chars_format::fixed, decimals).ptr - out);
    return ausGanzzahl(ganz, decimals, std::signbit(value), out);
}

int festkomma(double value, int decimals, char *out)
{
    return festkommaEndlich(std::isfinite(value) ? value : 0.0, decimals, out);
}

// The digits read so far as a whole number, while they fit.
struct Mantisse {
    uint64_t wert = 0;
    qsizetype stellen = 0;
    // More than 19 digits (leading zeros counted): the whole number may have wrapped.
    bool zuLang() const { return stellen > 19; }
};

// Walks over the characters of a number.
struct Leser {
    const char16_t *p;
    const char16_t *const ende;

    bool ist(char16_t c) const { return p != ende && *p == c; }
    void blanks()
    {
        while (ist(u' '))
            ++p;
    }
    // Digits, taken into `m`; how many there were.
    qsizetype ziffern(Mantisse &m)
    {
        const char16_t *const anfang = p;
        uint64_t wert = m.wert;
        for (; p != ende; ++p) {
            const unsigned d = unsigned(*p) - u'0';
            if (d > 9)
                break;
            wert = wert * 10 + d;
        }
        m.wert = wert;
        m.stellen += p - anfang;
        return p - anfang;
    }
    // An exponent's digits after its sign; false when there are none.
    // `kurz` says whether there were at most five of them, read into `exponent`.
    bool exponent(bool negativ, int &exponent, bool &kurz)
    {
        Mantisse m;
        const qsizetype anzahl = ziffern(m);
        kurz = anzahl <= 5;
        exponent = kurz ? (negativ ? -int(m.wert) : int(m.wert)) : 0;
        return anzahl > 0;
    }
};

// The value when one rounding gives it: the digits below 2^53 and a power of
// ten that is exact as a double, so the result is the one from_chars gives.
bool schnellWert(const Mantisse &m, int zehnerExponent, bool negativ, double &value)
{
    if (m.zuLang())
        return false;
    double betrag = 0.0;
    if (m.wert != 0) {
        if (m.wert > (uint64_t(1) << 53) || zehnerExponent < -GroessteExaktePotenz
            || zehnerExponent > GroessteExaktePotenz)
            return false;
        betrag = zehnerExponent < 0 ? double(m.wert) / Zehnerpotenz[-zehnerExponent]
                                    : double(m.wert) * Zehnerpotenz[zehnerExponent];
    }
    value = negativ ? -betrag : betrag;
    return true;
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

// The digits of a plain number at `l.p` (see plain()), what follows them
// not looked at; false, with `l.p` anywhere, when there are none.
// Inlined into both callers: one of them reads many numbers in a row.
[[gnu::always_inline]] inline bool schlichteZahl(Leser &l, double &value)
{
    const bool negativ = l.ist(u'-');
    l.p += negativ;
    Mantisse mantisse;
    qsizetype nachkomma = 0;
    l.ziffern(mantisse);
    if (l.ist(u'.')) {
        ++l.p;
        nachkomma = l.ziffern(mantisse);
    }
    if (mantisse.stellen == 0 || mantisse.zuLang() || mantisse.wert > (uint64_t(1) << 53))
        return false;
    const double betrag = double(mantisse.wert) / Zehnerpotenz[nachkomma];
    value = negativ ? -betrag : betrag;
    return true;
}

} // namespace

qsizetype plain(QStringView text, double &value)
{
    Leser l{text.utf16(), text.utf16() + text.size()};
    if (!schlichteZahl(l, value))
        return 0;
    // An exponent or blanks after it: parse() reads the rest.
    if (l.p != l.ende && (*l.p == u'e' || *l.p == u'E' || *l.p == u' '))
        return 0;
    return l.p - text.utf16();
}

Fields plainFields(QStringView text, std::span<double> values)
{
    Fields fields;
    Leser l{text.utf16(), text.utf16() + text.size()};
    while (size_t(fields.count) < values.size()) {
        double value = 0.0;
        if (!schlichteZahl(l, value) || l.p == l.ende || (*l.p != u';' && *l.p != u')'))
            break;
        values[size_t(fields.count++)] = value;
        fields.length = ++l.p - text.utf16();
        if (l.p[-1] == u')')
            break;
    }
    return fields;
}

int compact(double value, int decimals, char *out)
{
    decimals = std::clamp(decimals, 0, 30);
    if (!std::isfinite(value))
        value = 0.0;
    uint64_t ganz = 0;
    if (skaliertRunden(std::fabs(value), decimals, ganz))
        return kompaktAusGanzzahl(ganz, decimals, std::signbit(value), out);
    char *end = out + festkomma(value, decimals, out);
    if (decimals > 0) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    return int(end - out);
}

QString fixed(double value, int decimals, int width)
{
    char buffer[CompactBuffer];
    const int laenge = festkomma(value, std::clamp(decimals, 0, 30), buffer);
    QString text = QString::fromLatin1(buffer, laenge);
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char(' ')));
    return text;
}

Parsed parse(QStringView text)
{
    Parsed parsed;
    if (const qsizetype laenge = plain(text, parsed.value)) {
        parsed.any = true;
        parsed.length = laenge;
        parsed.whole = laenge == text.size();
        return parsed;
    }
    Leser l{text.utf16(), text.utf16() + text.size()};
    l.blanks();
    const char16_t *const anfang = l.p;
    const bool negativ = l.ist(u'-');
    if (negativ || l.ist(u'+'))
        ++l.p;
    Mantisse mantisse;
    qsizetype mantissaDigits = l.ziffern(mantisse);
    qsizetype nachkomma = 0;
    if (l.ist(u'.')) {
        ++l.p;
        nachkomma = l.ziffern(mantisse);
        mantissaDigits += nachkomma;
    }
    if (mantissaDigits == 0)
        return parsed;
    parsed.any = true;
    int exponent = 0;
    bool exponentKurz = true;
    if (l.ist(u'e') || l.ist(u'E')) {
        const char16_t *const e = l.p++;
        const bool minus = l.ist(u'-');
        if (minus || l.ist(u'+'))
            ++l.p;
        if (!l.exponent(minus, exponent, exponentKurz))
            l.p = e;
    }
    const bool schnell = exponentKurz && nachkomma <= GroessteExaktePotenz
                      && schnellWert(mantisse, exponent - int(nachkomma), negativ, parsed.value);
    if (!schnell)
        parsed.value = zahlLesen(QStringView(anfang, l.p));
    l.blanks();
    parsed.length = l.p - text.utf16();
    parsed.whole = l.p == l.ende;
    return parsed;
}

} // namespace qvx::FloatText
