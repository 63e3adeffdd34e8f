/*
 * Converts between the 16-bit words of a PLC variable and its text, choosing by vartyp. toText()
 * reads through Words, which supplies 0 for missing words, and fromText() mirrors it type by type,
 * so a change to one direction needs the same change in the other. Word order switches apply to
 * Longint and Single, the character switch to ASCII, and masks to the unsigned word types. Nothing
 * is kept between calls; fromText() does need the old word in words[0] when a mask is enabled.
 */
#include "VarConversion.h"

#include "Real48.h"
#include "tVarTyp.h"
#include "udeclare.h"

#include <bit>
#include <cfloat>
#include <cmath>

namespace qvx::rt::VarConversion {

namespace {

constexpr int RealWidth = 10;
constexpr int RealDecimals = 10;
constexpr int AsciiMaxChars = 255;

// The words of the variable, missing ones as 0.
struct Words {
    const uint16_t *words;
    int count;
    uint16_t operator[](int k) const { return k < count ? words[k] : 0; }
};

// "High-Word, Low-Word" (the switch off) puts the high half first; the
// single-precision switch turns that order round for singles.
bool firstWordHigh(int typ, const PlcByteOrder &order)
{
    const bool highFirst = !order.SPSChangeWordInLong;
    // With both switches off, longs and singles start with the high word. SPSSingleWordAlign alone
    // makes singles start with the low word; with both switches on, singles start high and longs
    // low.
    return typ == VtSingle ? highFirst != order.SPSSingleWordAlign : highFirst;
}

uint32_t joinLong(Words w, bool highFirst)
{
    // The words 1 and 2 give 65538 with the high word first and 131073 with the low word first.
    return highFirst ? uint32_t(w[0]) << 16 | w[1] : uint32_t(w[1]) << 16 | w[0];
}

void splitLong(uint32_t value, bool highFirst, uint16_t *words, int count)
{
    const uint16_t high = static_cast<uint16_t>(value >> 16), low = static_cast<uint16_t>(value);
    if (count > 0)
        words[0] = highFirst ? high : low;
    if (count > 1)
        words[1] = highFirst ? low : high;
}

QString realText(double value)
{
    // Infinity and NaN, which any bit pattern from the PLC may produce, are shown as 0.
    return real_zu_text(std::isfinite(value) ? value : 0.0, RealWidth, RealDecimals);
}

Real48::Bytes real48FromWords(Words w)
{
    Real48::Bytes b{};
    for (int k = 0; k < 3; ++k) {
        // The first word holds the highest bytes: 0x1122, 0x3344, 0x5566 fill b[5] down to b[0]
        // with 11 22 33 44 55 66. real48ToWords() must use the same indices.
        b[5 - 2 * k] = static_cast<uint8_t>(w[k] >> 8);
        b[4 - 2 * k] = static_cast<uint8_t>(w[k] & 0xFF);
    }
    return b;
}

void real48ToWords(const Real48::Bytes &b, uint16_t *words, int count)
{
    for (int k = 0; k < 3 && k < count; ++k)
        words[k] = static_cast<uint16_t>(b[5 - 2 * k] << 8 | b[4 - 2 * k]);
}

void doubleToWords(double value, uint16_t *words, int count)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    // The highest 16 bits go first, whatever the byte order settings: 1.0 becomes 0x3FF0, 0, 0, 0.
    for (int k = 0; k < 4 && k < count; ++k)
        words[k] = static_cast<uint16_t>(bits >> (48 - 16 * k));
}

double doubleFromWords(Words w)
{
    uint64_t bits = 0;
    for (int k = 0; k < 4; ++k)
        bits = bits << 16 | w[k];
    return std::bit_cast<double>(bits);
}

float toSingle(double value)
{
    // NaN is tested first because it would pass both comparisons below as false. The limits come
    // before the cast, since converting a double outside the range of float is undefined; 1e39
    // becomes FLT_MAX.
    if (std::isnan(value))
        return 0.0f;
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

QString asciiText(const tVarItem &var, Words w, const PlcByteOrder &order)
{
    QString text;
    for (int k = 0; k < var.laenge; ++k) {
        const uint8_t high = static_cast<uint8_t>(w[k] >> 8), low = static_cast<uint8_t>(w[k] & 0xFF);
        text += QChar(order.SPSChangeCharInWord ? low : high);
        text += QChar(order.SPSChangeCharInWord ? high : low);
    }
    // 128 words give 256 characters, of which the last is cut off.
    return text.left(AsciiMaxChars);
}

void asciiWords(const tVarItem &var, const QString &text, uint16_t *words, int count, const PlcByteOrder &order)
{
    // Characters past the end of the text count as 0, so a shorter text also overwrites the rest
    // of the variable. Only the low byte of a character code is kept.
    auto code = [&](int i) { return i < text.size() ? static_cast<uint8_t>(text[i].unicode() & 0xFF) : uint8_t(0); };
    for (int k = 0; k < var.laenge && k < count; ++k) {
        const uint8_t first = code(2 * k), second = code(2 * k + 1);
        // "AB" becomes 0x4142, or 0x4241 with the switch on.
        words[k] = order.SPSChangeCharInWord ? static_cast<uint16_t>(second << 8 | first)
                                             : static_cast<uint16_t>(first << 8 | second);
    }
}

uint16_t maskedRead(const tVarItem &var, uint16_t word)
{
    if (!var.EnMask)
        return word;
    // Mask 0x00F0 on 0x0A50 leaves 0x0050, shown as 80; with Normir the bits move down and 5 is
    // shown.
    word &= var.BitMask;
    return var.Normir ? packMasked(word, var.BitMask) : word;
}

uint16_t maskedWrite(const tVarItem &var, uint16_t old, uint16_t value)
{
    if (!var.EnMask)
        return value;
    if (var.Normir)
        value = spreadMasked(value, var.BitMask);
    // Bits outside the mask keep their old value: old 0x1234, mask 0x00F0 and entry 5 with Normir
    // give 0x1254.
    return static_cast<uint16_t>((old & ~var.BitMask) | (value & var.BitMask));
}

} // namespace

uint16_t packMasked(uint16_t word, uint16_t mask)
{
    uint16_t packed = 0;
    // Runs from the top so that the highest masked bit ends up highest: mask 0x8001 and word
    // 0x8000 collect 1, then 0, which is 2.
    for (int bit = 15; bit >= 0; --bit) {
        if (mask & (1u << bit))
            packed = static_cast<uint16_t>(packed << 1 | ((word >> bit) & 1u));
    }
    return packed;
}

uint16_t spreadMasked(uint16_t value, uint16_t mask)
{
    uint16_t spread = 0;
    // Runs from the bottom, as each one of the mask takes the lowest bit left: value 2 with mask
    // 0x8001 gives 0x8000. Bits of the value beyond the number of ones are lost.
    for (int bit = 0; bit < 16; ++bit) {
        if (mask & (1u << bit)) {
            if (value & 1u)
                spread = static_cast<uint16_t>(spread | 1u << bit);
            value = static_cast<uint16_t>(value >> 1);
        }
    }
    return spread;
}

int wordsOf(const tVarItem &var)
{
    return var.vartyp == VtAscii ? var.laenge : varTypWords(var.vartyp);
}

QString toText(const tVarItem &var, const uint16_t *words, int count, const PlcByteOrder &order)
{
    const Words w{words, count};
    switch (var.vartyp) {
    case Vt16Bits: case VtWord: case VtHex:
        return wort_zu_text(maskedRead(var, w[0]), 5);
    case VtInteger:
        // The cast brings the sign back: 0xFFFF is shown as -1.
        return int_zu_text_breite(static_cast<int16_t>(w[0]), 5);
    case VtLongint:
        return int_zu_text_breite(static_cast<int32_t>(joinLong(w, firstWordHigh(VtLongint, order))), 10);
    case VtAscii:
        return asciiText(var, w, order);
    case VtBcd:
        return int_zu_text_breite(bcd_zu_int(w[0]), 5);
    case VtS5Timer: case VtS5Counter:
        return wort_zu_text(w[0], 5);
    case VtSingle:
        return realText(std::bit_cast<float>(joinLong(w, firstWordHigh(VtSingle, order))));
    case VtReal48:
        return realText(Real48::toDouble(real48FromWords(w)));
    case VtDouble:
        return realText(doubleFromWords(w));
    default:
        return QStringLiteral("0");
    }
}

std::optional<Wertebereich> wertebereich(const tVarItem &var)
{
    constexpr double Wort = 65535;
    switch (var.vartyp) {
    case Vt16Bits: case VtWord: case VtHex:
        // A packed mask holds as many bits as it has ones.
        if (var.EnMask && var.Normir)
            return Wertebereich{0, double((1u << std::popcount(var.BitMask)) - 1)};
        // A mask without Normir does not narrow the range, because the entry is then a whole word
        // of which maskedWrite() takes the masked bits.
        return Wertebereich{0, Wort};
    case VtS5Timer: case VtS5Counter:
        return Wertebereich{0, Wort};
    case VtInteger:
        return Wertebereich{INT16_MIN, INT16_MAX};
    case VtLongint:
        return Wertebereich{INT32_MIN, INT32_MAX};
    case VtBcd:
        return Wertebereich{0, 9999};
    case VtSingle:
        return Wertebereich{-FLT_MAX, FLT_MAX, false};
    case VtReal48:
        return Wertebereich{-Real48::maxValue(), Real48::maxValue(), false};
    case VtDouble:
        return Wertebereich{-DBL_MAX, DBL_MAX, false};
    default:
        return std::nullopt;
    }
}

void fromText(const tVarItem &var, const QString &text, uint16_t *words, int count, const PlcByteOrder &order)
{
    // The cases below write words[0] without a check of their own, so an empty target has to leave
    // here.
    if (count <= 0 && var.vartyp != VtNoType)
        return;
    switch (var.vartyp) {
    case Vt16Bits: case VtWord: case VtHex:
        words[0] = maskedWrite(var, words[0], static_cast<uint16_t>(text_zu_int(text)));
        break;
    case VtInteger: case VtS5Timer: case VtS5Counter:
        // The low 16 bits are stored, so -1 becomes 0xFFFF; the limits of an entry come from
        // wertebereich() and are not applied here.
        words[0] = static_cast<uint16_t>(text_zu_int(text));
        break;
    case VtLongint:
        splitLong(static_cast<uint32_t>(text_zu_int(text)), firstWordHigh(VtLongint, order), words, count);
        break;
    case VtAscii:
        asciiWords(var, text, words, count, order);
        break;
    case VtBcd:
        words[0] = int_zu_bcd(text_zu_int(text));
        break;
    case VtSingle:
        splitLong(std::bit_cast<uint32_t>(toSingle(text_zu_real(text))), firstWordHigh(VtSingle, order), words, count);
        break;
    case VtReal48:
        real48ToWords(Real48::fromDouble(text_zu_real(text)), words, count);
        break;
    case VtDouble:
        doubleToWords(text_zu_real(text), words, count);
        break;
    default:
        break;
    }
}

} // namespace qvx::rt::VarConversion
