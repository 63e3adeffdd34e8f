/*
 * Converts text between UTF-16, Windows-1252 and code page 437 by table lookups. Text in "OEM"
 * form is still a QString: each character's Windows-1252 byte is the code page 437 code. ansiToOem
 * first lets shownInCp437 swap out what the glyphs lack and then recodes by kAnsiToOem; oemToAnsi
 * reads the same table backwards. One test, shownAsItIs, decides which characters stay, both for
 * the text and for the parts of a look-alike. The functions share constant tables and keep no
 * state.
 */
#include "CodePage.h"

#include <algorithm>
#include <array>

namespace qvx::CodePage {

namespace {

// Indexed by the byte minus 0x80: byte 0x82 is entry 2, U+201A. The table is searched the other
// way too, so a value must not occur twice, or a byte would not survive the round trip.
constexpr std::array<char16_t, 32> kWin1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::array<char16_t, 32> kCp437Low = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr std::array<char16_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The target conversion: character and the code page 437 code it is written as.
// It follows code page 437 except for "£" (9B, not 9C) and "×" and "ø", which
// take the places of two symbols that Windows-1252 lacks; the fonts hold
// these three characters at these places.
struct OemPair {
    char16_t ch;
    uchar code;
};
// Searched in both directions, so each character and each code stands here once. The characters
// all have a Windows-1252 byte, which oemToAnsi relies on to give back what ansiToOem recoded.
constexpr OemPair kAnsiToOem[] = {
    {u'Ç', 0x80}, {u'ü', 0x81}, {u'é', 0x82}, {u'â', 0x83}, {u'ä', 0x84}, {u'à', 0x85}, {u'å', 0x86},
    {u'ç', 0x87}, {u'ê', 0x88}, {u'ë', 0x89}, {u'è', 0x8A}, {u'ï', 0x8B}, {u'î', 0x8C},
    {u'Ä', 0x8E}, {u'Å', 0x8F}, {u'É', 0x90}, {u'æ', 0x91}, {u'Æ', 0x92}, {u'ô', 0x93}, {u'ö', 0x94},
    {u'ò', 0x95}, {u'û', 0x96}, {u'ù', 0x97}, {u'ÿ', 0x98}, {u'Ö', 0x99}, {u'Ü', 0x9A},
    {u'£', 0x9B}, {u'¥', 0x9D}, {u'×', 0x9E}, {u'ƒ', 0x9F},
    {u'á', 0xA0}, {u'í', 0xA1}, {u'ó', 0xA2}, {u'ú', 0xA3}, {u'ñ', 0xA4}, {u'Ñ', 0xA5}, {u'ª', 0xA6},
    {u'º', 0xA7}, {u'¿', 0xA8},
    {u'¬', 0xAA}, {u'½', 0xAB}, {u'¼', 0xAC}, {u'¡', 0xAD}, {u'«', 0xAE}, {u'»', 0xAF},
    {u'ß', 0xE1}, {u'ø', 0xED}, {u'±', 0xF1}, {u'°', 0xF8}, {u'·', 0xFA},
    {u'µ', 0xE6}, {u'²', 0xFD}, {u'ì', 0x8D}, {u'÷', 0xF6}, {u'\u00A0', 0xFF}};

int oemCodeOf(QChar ch)
{
    for (const OemPair &p : kAnsiToOem) {
        if (p.ch == ch.unicode())
            return p.code;
    }
    return -1;
}

int ansiCharOfOem(uchar code)
{
    // 9C is the "£" of the published code page and has no pair in the table, which writes "£" as
    // 9B. Both codes therefore read back as "£".
    if (code == 0x9C)
        return u'£';
    for (const OemPair &p : kAnsiToOem) {
        if (p.code == code)
            return p.ch;
    }
    return -1;
}

// Look-alikes for characters the code page 437 glyphs lack.
struct LookAlike {
    char16_t ch;
    const char *text;
};
// Read as Latin-1, so "\xB7" is the middle dot, which the conversion table holds. The replacements
// must consist of characters that shownAsItIs accepts, since they are not checked again. "¾" needs
// its entry: its decomposition contains U+2044, which Windows-1252 lacks and shownAsItIs would let
// through.
constexpr LookAlike kLookAlikes[] = {
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"}, {0x2212, "-"},
    {0x00AF, "-"}, {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""}, {0x00A8, "\""},
    {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"}, {0x00B4, "'"}, {0x2032, "'"},
    {0x2039, "<"}, {0x203A, ">"}, {0x2026, "..."}, {0x2022, "\xB7"}, {0x2020, "+"}, {0x2021, "+"},
    {0x02C6, "^"}, {0x02DC, "~"}, {0x00A6, "|"}, {0x00B8, ","}, {0x00A2, "c"}, {0x00BE, "3/4"},
    {0x00A9, "(C)"}, {0x00AE, "(R)"}, {0x2122, "TM"}, {0x0152, "OE"}, {0x0153, "oe"}, {0x00D8, "O"},
    {0x00D0, "D"}, {0x00F0, "d"}, {0x00DE, "Th"}, {0x00FE, "th"},
};

// A character the target conversion writes as it stands or by its table.
// One that Windows-1252 lacks stays too: no target file can hold it, and
// their writers refuse it by name.
bool shownAsItIs(QChar ch)
{
    return ch.unicode() < 0x80 || oemCodeOf(ch) >= 0 || unicodeToWindows1252(ch) < 0;
}

// The look-alike of a character that code page 437 lacks; "?" when there is none.
QString lookAlike(QChar ch)
{
    for (const LookAlike &l : kLookAlikes) {
        if (l.ch == ch.unicode())
            return QString::fromLatin1(l.text);
    }
    // A letter with marks as its letter, a wide or raised form as its plain one.
    QString plain;
    // "À" decomposes into "A" and U+0300; the mark is dropped and "A" is left. The table has to be
    // searched first: U+00A8 decomposes into a blank and a mark, and would end up as a blank
    // instead of a quote.
    for (QChar part : ch.decomposition()) {
        if (part.category() != QChar::Mark_NonSpacing)
            plain += part;
    }
    // The test for emptiness is needed because all_of is true for no characters: "€" has no
    // decomposition and must become "?", not vanish.
    const bool shown = !plain.isEmpty() && std::all_of(plain.begin(), plain.end(), [](QChar c) {
        return c.unicode() >= 0x20 && shownAsItIs(c);
    });
    return shown ? plain : QStringLiteral("?");
}

} // namespace

QChar windows1252ToUnicode(uchar byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kWin1252High[byte - 0x80]);
    return QChar(byte);
}

int unicodeToWindows1252(QChar ch)
{
    const char16_t u = ch.unicode();
    // U+0080 to U+009F are left to the table, as most of them are no Windows-1252 characters:
    // U+0081 is found there as byte 0x81, but U+0080 gives -1 because byte 0x80 is "€".
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kWin1252High[i] == u)
            return 0x80 + i;
    }
    return -1;
}

QString fromWindows1252(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    // One byte gives exactly one QChar, so the size is known beforehand and the loop fills the
    // whole uninitialized text.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *ziel = text.data();
    for (char c : bytes)
        *ziel++ = windows1252ToUnicode(static_cast<uchar>(c));
    return text;
}

namespace {

// The length of the valid UTF-8 sequence at `at`, 0 when none starts there.
qsizetype utf8Length(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&bytes](qsizetype i) { return static_cast<uchar>(bytes[i]); };
    const uchar lead = byte(at);
    qsizetype length = 0;
    // These limits hold for the second byte alone, the one that lead bytes E0, ED, F0 and F4
    // restrict further; later bytes are checked against the plain 80 to BF.
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    // The length is compared first, so a sequence cut off at the end of `bytes` returns 0 before a
    // byte past the end is read.
    if (at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

} // namespace

QString fromUtf8OrWindows1252(QByteArrayView bytes, bool *hadOther)
{
    QString text;
    text.reserve(bytes.size());
    bool other = false;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const uchar byte = static_cast<uchar>(bytes[at]);
        if (byte < 0x80) {
            text += QChar(byte);
            ++at;
        } else if (const qsizetype length = utf8Length(bytes, at)) {
            text += QString::fromUtf8(bytes.sliced(at, length));
            at += length;
        } else {
            // Only this one byte is consumed, and the next one gets a fresh chance to start a
            // sequence. The bytes C3 A9 E9 become "éé": the first two are valid UTF-8, while E9
            // would need two more bytes and is read as Windows-1252.
            text += windows1252ToUnicode(byte);
            other = true;
            ++at;
        }
    }
    if (hadOther)
        *hadOther = other;
    return text;
}

QByteArray toWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text) {
        const int b = unicodeToWindows1252(ch);
        bytes.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}

QString shownInCp437(const QString &text)
{
    if (std::all_of(text.begin(), text.end(), shownAsItIs))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        // The result can be longer than the text, as "…" becomes three dots, so positions in one
        // do not carry over to the other.
        if (shownAsItIs(ch))
            out += ch;
        else
            out += lookAlike(ch);
    }
    return out;
}

QString ansiToOem(const QString &text)
{
    // Must run on a text once only: "ü" has the code 81 and becomes U+0081, for which a second
    // pass would find no look-alike and put "?". "é" with the code 82 becomes U+201A, the
    // character of that Windows-1252 byte.
    QString out = shownInCp437(text);
    for (QChar &ch : out) {
        const int code = oemCodeOf(ch);
        if (code >= 0)
            ch = windows1252ToUnicode(static_cast<uchar>(code));
    }
    return out;
}

QString oemToAnsi(const QString &text)
{
    QString out = text;
    for (QChar &ch : out) {
        const int byte = unicodeToWindows1252(ch);
        // Skips ASCII and also the -1 of characters that Windows-1252 lacks, which must not reach
        // the cast below: it would turn -1 into the code FF.
        if (byte < 0x80)
            continue;
        const int ansi = ansiCharOfOem(static_cast<uchar>(byte));
        if (ansi >= 0)
            ch = QChar(ansi);
    }
    return out;
}

QChar glyphCharacter(uchar code)
{
    // The conversion table goes first because it differs from the published page: 9E is "×" here,
    // where cp437ToUnicode gives U+20A7.
    const int ansi = ansiCharOfOem(code);
    return ansi >= 0 ? QChar(ansi) : cp437ToUnicode(code);
}

QChar cp437ToUnicode(uchar byte)
{
    if (byte < 0x20)
        return QChar(kCp437Low[byte]);
    // Has to precede the ASCII case below, which would return the control character U+007F.
    if (byte == 0x7F)
        return QChar(0x2302);
    if (byte < 0x80)
        return QChar(byte);
    return QChar(kCp437High[byte - 0x80]);
}

} // namespace qvx::CodePage
