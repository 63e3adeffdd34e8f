/*
 * Runs tables of cases through VarConversion, which turns the 16-bit words of a PLC variable into
 * display text and back. A row describes a variable by a VarShape and its byte and word order by
 * OrderBits; variableOf and orderOf build from these what the converter takes. Read rows compare
 * the text, write rows start from given words and compare the words left afterwards. Further tests
 * cover a write followed by a read, the numeric range of a type and the packing of mask bits.
 */
#include "VarConversion.h"
#include "tVarTyp.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

using namespace qvx::rt;

namespace {

// Order switches of a row.
enum OrderBits : unsigned { None = 0, ByteInWord = 1, WordInLong = 2, CharInWord = 4, SingleAlign = 8 };

PlcByteOrder orderOf(unsigned bits)
{
    PlcByteOrder order;
    order.SPSChangeByteInWord = bits & ByteInWord;
    order.SPSChangeWordInLong = bits & WordInLong;
    order.SPSChangeCharInWord = bits & CharInWord;
    order.SPSSingleWordAlign = bits & SingleAlign;
    return order;
}

// The defaults let a row name just what differs from one unmasked word: {VtHex, 1, 0x000F} is one
// word with a mask that is not packed. Rows fill the fields by position, so their order must not
// change.
struct VarShape {
    int typ;
    int laenge = 1;
    uint16_t mask = 0;  // 0: no mask
    bool normir = false;
};

// EnMask follows from the mask, so a row cannot ask for an enabled mask of 0. Type and length are
// narrowed to 8 bits and must stay below 256.
tVarItem variableOf(const VarShape &shape)
{
    tVarItem var;
    var.vartyp = static_cast<uint8_t>(shape.typ);
    var.laenge = static_cast<uint8_t>(shape.laenge);
    var.EnMask = shape.mask != 0;
    var.BitMask = shape.mask;
    var.Normir = shape.normir;
    return var;
}

// The text is compared whole, with leading blanks and NUL characters. 16-bit values are padded to
// five places and Longint to ten, but a longer number is kept in full, as -32768 shows.
struct ReadRow {
    const char *name;
    VarShape var;
    unsigned order;
    // May hold fewer words than the variable's length; the size of this vector is the word count
    // given to the converter.
    std::vector<uint16_t> words;
    QString text;
};

// Text taken from a plain literal ends at its first NUL, so expected texts join this in. It must
// stand before ReadRows, because both are built at run time in order of definition.
const QString Nul(QChar(0));

// 0x1234 under mask 0x0F00 leaves 0x0200, shown as 512; packing moves the mask bits together at
// the bottom and gives 2. Scattered bits close up too: under 0x8001, bit 15 becomes bit 1. BCD
// weighs each nibble by its decimal place with no limit of 9, so 0x00A0 is 10 * 10 = 100. A lone
// word 5 is the high half of a Longint, 5 * 65536 = 327680. For Single, the two order switches
// cancel each other.
const ReadRow ReadRows[] = {
    {"no type", {VtNoType}, None, {0x1234}, "0"},
    {"unknown type", {13}, None, {0x1234}, "0"},
    {"16Bits", {Vt16Bits}, None, {7}, "    7"},
    {"16Bits full", {Vt16Bits}, None, {0xFFFF}, "65535"},
    {"16Bits masked", {Vt16Bits, 1, 0x0F00}, None, {0x1234}, "  512"},
    {"16Bits masked packed", {Vt16Bits, 1, 0x0F00, true}, None, {0x1234}, "    2"},
    {"16Bits packed nibble", {Vt16Bits, 1, 0x00F0, true}, None, {0x0050}, "    5"},
    {"16Bits packed scattered", {Vt16Bits, 1, 0x8001, true}, None, {0x8000}, "    2"},
    {"Word", {VtWord}, None, {40000}, "40000"},
    {"Hex shows decimal", {VtHex}, None, {0x00FF}, "  255"},
    {"Hex masked", {VtHex, 1, 0x000F}, None, {0x00FF}, "   15"},
    {"Integer negative", {VtInteger}, None, {0xFFFF}, "   -1"},
    {"Integer smallest is not cut", {VtInteger}, None, {0x8000}, "-32768"},
    {"Integer ignores the mask", {VtInteger, 1, 0x00FF}, None, {0x0100}, "  256"},
    {"Longint high half first", {VtLongint, 2}, None, {1, 0}, "     65536"},
    {"Longint low half first", {VtLongint, 2}, WordInLong, {1, 0}, "         1"},
    {"Longint negative", {VtLongint, 2}, None, {0xFFFF, 0xFFFE}, "        -2"},
    {"Longint largest", {VtLongint, 2}, None, {0x7FFF, 0xFFFF}, "2147483647"},
    {"Longint standard peer", {VtLongint, 2}, None, {0x0001, 0xE240}, "    123456"},
    {"ASCII high byte first", {VtAscii, 2}, None, {0x4142, 0x4300}, "ABC" + Nul},
    {"ASCII low byte first", {VtAscii, 2}, CharInWord, {0x4142, 0x4300}, "BA" + Nul + "C"},
    {"ASCII upper half of Latin-1", {VtAscii, 1}, None, {0xE4FC}, QString::fromUtf8("äü")},
    {"BCD", {VtBcd}, None, {0x1234}, " 1234"},
    {"BCD nibble above 9", {VtBcd}, None, {0x00A0}, "  100"},
    {"S5Timer raw", {VtS5Timer}, None, {0x2123}, " 8483"},
    {"S5Counter raw", {VtS5Counter}, None, {0xFFFF}, "65535"},
    {"Single high half first", {VtSingle, 2}, None, {0x3FC0, 0x0000}, "1.5000000000"},
    {"Single standard peer", {VtSingle, 2}, None, {0x41AC, 0x0000}, "21.5000000000"},
    {"Single word in long", {VtSingle, 2}, WordInLong, {0x0000, 0x3FC0}, "1.5000000000"},
    {"Single word align", {VtSingle, 2}, SingleAlign, {0x0000, 0x3FC0}, "1.5000000000"},
    {"Single both switches", {VtSingle, 2}, WordInLong | SingleAlign, {0x3FC0, 0x0000}, "1.5000000000"},
    {"Single negative", {VtSingle, 2}, None, {0xC120, 0x0000}, "-10.0000000000"},
    {"Single NaN", {VtSingle, 2}, None, {0x7FC0, 0x0000}, "0.0000000000"},
    {"Single infinity", {VtSingle, 2}, None, {0x7F80, 0x0000}, "0.0000000000"},
    {"Real48 one", {VtReal48, 3}, None, {0x0000, 0x0000, 0x0081}, "1.0000000000"},
    {"Real48 minus ten", {VtReal48, 3}, None, {0xA000, 0x0000, 0x0084}, "-10.0000000000"},
    {"Real48 one tenth", {VtReal48, 3}, None, {0x4CCC, 0xCCCC, 0xCD7D}, "0.1000000000"},
    {"Real48 zero exponent", {VtReal48, 3}, None, {0x7FFF, 0xFFFF, 0xFF00}, "0.0000000000"},
    {"Double", {VtDouble, 4}, None, {0x4004, 0, 0, 0}, "2.5000000000"},
    {"Double ignores the switches", {VtDouble, 4}, WordInLong | SingleAlign, {0x4004, 0, 0, 0}, "2.5000000000"},
    {"Double NaN", {VtDouble, 4}, None, {0x7FF8, 0, 0, 0}, "0.0000000000"},
    {"missing words count as 0", {VtLongint, 2}, None, {5}, "    327680"},
};

// The words in before matter under a mask, since the bits outside it survive the write. Their
// number is also the room the converter gets, and after must have as many.
struct WriteRow {
    const char *name;
    VarShape var;
    unsigned order;
    std::vector<uint16_t> before;
    QString text;
    std::vector<uint16_t> after;
};

// 70000 is 0x11170, of which 0x1170 fits. Under mask 0x0F00 an unpacked 1280 (0x0500) turns 0x1234
// into 0x1534, while 5 has no bit inside the mask and just clears the nibble. BCD 12345 leaves 12
// thousands in the top nibble, hence 0xC345. Real48 keeps its sign in the top bit of the first
// word and its exponent in the low byte of the third: -10 is 1.25 * 2^3, with 0x84 - 0x81 = 3.
const WriteRow WriteRows[] = {
    {"no type changes nothing", {VtNoType}, None, {0x1234}, "5", {0x1234}},
    {"16Bits", {Vt16Bits}, None, {0}, "1234", {0x04D2}},
    {"16Bits keeps the low 16 bits", {Vt16Bits}, None, {0}, "70000", {0x1170}},
    {"16Bits masked", {Vt16Bits, 1, 0x0F00}, None, {0x1234}, "1280", {0x1534}},
    {"16Bits masked drops bits outside", {Vt16Bits, 1, 0x0F00}, None, {0x1234}, "5", {0x1034}},
    {"16Bits masked spread", {Vt16Bits, 1, 0x0F00, true}, None, {0x1234}, "5", {0x1534}},
    {"Word packed 0x00F0", {VtWord, 1, 0x00F0, true}, None, {0x1234}, "5", {0x1254}},
    {"16Bits packed 0x00F0", {Vt16Bits, 1, 0x00F0, true}, None, {0x1234}, "5", {0x1254}},
    {"16Bits spread scattered", {Vt16Bits, 1, 0x8001, true}, None, {0x0000}, "2", {0x8000}},
    {"Hex", {VtHex}, None, {0}, "255", {0x00FF}},
    {"Word", {VtWord}, None, {0}, "40000", {40000}},
    {"Integer negative", {VtInteger}, None, {0}, "-1", {0xFFFF}},
    {"Integer rounds halves to even", {VtInteger}, None, {0}, "2.5", {2}},
    {"Integer ignores the mask", {VtInteger, 1, 0x00FF}, None, {0x1200}, "256", {0x0100}},
    {"Longint high half first", {VtLongint, 2}, None, {0, 0}, "65536", {0x0001, 0x0000}},
    {"Longint low half first", {VtLongint, 2}, WordInLong, {0, 0}, "65536", {0x0000, 0x0001}},
    {"Longint negative", {VtLongint, 2}, None, {0, 0}, "-2", {0xFFFF, 0xFFFE}},
    {"ASCII pads with 0", {VtAscii, 3}, None, {0xFFFF, 0xFFFF, 0xFFFF}, "AB", {0x4142, 0, 0}},
    {"ASCII low byte first", {VtAscii, 3}, CharInWord, {0, 0, 0}, "AB", {0x4241, 0, 0}},
    {"ASCII odd length", {VtAscii, 2}, None, {0, 0}, "ABC", {0x4142, 0x4300}},
    {"ASCII cut to its words", {VtAscii, 2}, None, {0, 0}, "ABCDEFGH", {0x4142, 0x4344}},
    {"ASCII low byte of the character", {VtAscii, 1}, None, {0}, QString::fromUtf8("äü"), {0xE4FC}},
    {"BCD", {VtBcd}, None, {0}, "1234", {0x1234}},
    {"BCD above 9999", {VtBcd}, None, {0}, "12345", {0xC345}},
    {"S5Timer raw", {VtS5Timer}, None, {0}, "8483", {0x2123}},
    {"S5Counter raw", {VtS5Counter}, None, {0}, "65535", {0xFFFF}},
    {"Single high half first", {VtSingle, 2}, None, {0, 0}, "1.5", {0x3FC0, 0x0000}},
    {"Single word in long", {VtSingle, 2}, WordInLong, {0, 0}, "1.5", {0x0000, 0x3FC0}},
    {"Single word align", {VtSingle, 2}, SingleAlign, {0, 0}, "1.5", {0x0000, 0x3FC0}},
    {"Single both switches", {VtSingle, 2}, WordInLong | SingleAlign, {0, 0}, "1.5", {0x3FC0, 0x0000}},
    {"Single too large saturates", {VtSingle, 2}, None, {0, 0}, "1e40", {0x7F7F, 0xFFFF}},
    {"Real48", {VtReal48, 3}, None, {0, 0, 0}, "-10", {0xA000, 0x0000, 0x0084}},
    {"Real48 one tenth", {VtReal48, 3}, None, {0, 0, 0}, "0.1", {0x4CCC, 0xCCCC, 0xCD7D}},
    {"Double", {VtDouble, 4}, None, {0, 0, 0, 0}, "2.5", {0x4004, 0, 0, 0}},
    {"Double ignores the switches", {VtDouble, 4}, WordInLong, {0, 0, 0, 0}, "-2", {0xC000, 0, 0, 0}},
    {"Double with too few words", {VtDouble, 2}, None, {0, 0}, "2.5", {0x4004, 0}},
};

} // namespace

TEST(VarConversion, WordsToTextForEveryType)
{
    for (const ReadRow &row : ReadRows) {
        const tVarItem var = variableOf(row.var);
        EXPECT_EQ(VarConversion::toText(var, row.words.data(), static_cast<int>(row.words.size()), orderOf(row.order)),
                  row.text)
            << row.name;
    }
}

TEST(VarConversion, TextToWordsForEveryType)
{
    for (const WriteRow &row : WriteRows) {
        const tVarItem var = variableOf(row.var);
        std::vector<uint16_t> words = row.before;
        VarConversion::fromText(var, row.text, words.data(), static_cast<int>(words.size()), orderOf(row.order));
        EXPECT_EQ(words, row.after) << row.name;
    }
}

// Both texts are compared as numbers, so padding and trailing zeros do not count. The fractions
// are exact in binary, which is why no tolerance is needed. 171 is 0xAB and just fits the eight
// bits of mask 0x0FF0.
TEST(VarConversion, TextWrittenReadsBackTheSame)
{
    struct Row { VarShape var; unsigned order; const char *text; };
    const Row rows[] = {{{Vt16Bits}, None, "12345"},           {{VtInteger}, None, "-1234"},
                        {{VtLongint, 2}, WordInLong, "-123456789"}, {{VtBcd}, None, "9876"},
                        {{VtSingle, 2}, SingleAlign, "0.25"},   {{VtReal48, 3}, None, "-1234.5"},
                        {{VtDouble, 4}, None, "-3.0625"}, {{Vt16Bits, 1, 0x0FF0, true}, None, "171"}};
    for (const Row &row : rows) {
        const tVarItem var = variableOf(row.var);
        std::vector<uint16_t> words(4, 0);
        VarConversion::fromText(var, row.text, words.data(), 4, orderOf(row.order));
        const QString back = VarConversion::toText(var, words.data(), 4, orderOf(row.order)).trimmed();
        EXPECT_EQ(back.toDouble(), QString::fromLatin1(row.text).toDouble()) << row.text << " gave " << back.toStdString();
    }
}

// What the words of each type hold; each whole limit written reads back unchanged.
TEST(VarConversion, TheRangeOfEveryType)
{
    struct Row {
        const char *name;
        VarShape var;
        double min, max;
        bool whole;
    };
    // A packed mask narrows the range to 2^n - 1 for n mask bits: 15 for four, 3 for the two of
    // 0x8001. An unpacked mask leaves the range at 0 to 65535.
    const Row rows[] = {
        {"16Bits", {Vt16Bits}, 0, 65535, true},
        {"16Bits masked", {Vt16Bits, 1, 0x0F00}, 0, 65535, true},
        {"16Bits four packed bits", {Vt16Bits, 1, 0x0F00, true}, 0, 15, true},
        {"Hex scattered packed bits", {VtHex, 1, 0x8001, true}, 0, 3, true},
        {"Word", {VtWord}, 0, 65535, true},
        {"Word four packed bits", {VtWord, 1, 0x00F0, true}, 0, 15, true},
        {"Word masked, not packed", {VtWord, 1, 0x00F0}, 0, 65535, true},
        {"Integer", {VtInteger}, -32768, 32767, true},
        {"Longint", {VtLongint, 2}, -2147483648.0, 2147483647.0, true},
        {"BCD", {VtBcd}, 0, 9999, true},
        {"S5Timer", {VtS5Timer}, 0, 65535, true},
        {"S5Counter", {VtS5Counter}, 0, 65535, true},
        {"Single", {VtSingle, 2}, -FLT_MAX, FLT_MAX, false},
        {"Double", {VtDouble, 4}, -DBL_MAX, DBL_MAX, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const tVarItem var = variableOf(row.var);
        const std::optional<Wertebereich> range = VarConversion::wertebereich(var);
        // The range is dereferenced below, so a type without one must end the test here.
        ASSERT_TRUE(range);
        EXPECT_EQ(range->min, row.min);
        EXPECT_EQ(range->max, row.max);
        EXPECT_EQ(range->ganzzahlig, row.whole);
        // Under 0x0F00, for instance, a written 65535 would read back as 3840.
        if (!row.whole || (row.var.mask && !row.var.normir))
            continue;  // an unpacked mask keeps only its own bits
        for (double limit : {row.min, row.max}) {
            std::vector<uint16_t> words(2, 0);
            // Written with format 'f' and no decimals, because the default of six significant
            // digits would turn 2147483647 into exponent form.
            const QString text = QString::number(limit, 'f', 0);
            VarConversion::fromText(var, text, words.data(), 2, orderOf(None));
            EXPECT_EQ(VarConversion::toText(var, words.data(), 2, orderOf(None)).trimmed(), text);
        }
    }
    // The exponent byte ends at 255, so the largest Real48 lies just below 2^127, about 1.7e38;
    // the check uses a round bound beneath it.
    EXPECT_GT(VarConversion::wertebereich(variableOf({VtReal48, 3}))->max, 1e38);
    // Text and types without a conversion have no numeric range, which shows as an empty optional.
    for (int typ : {int(VtAscii), int(VtNoType), 13})
        EXPECT_FALSE(VarConversion::wertebereich(variableOf({typ}))) << typ;
}

// Spreading keeps only as many low bits as the mask has, so packing returns the value cut to that
// width. With the two bits of 0x8001, the value 5 comes back as 1; masks of four or more bits
// return all sixteen values unchanged.
TEST(VarConversion, MaskPackingAndSpreadingAreInverse)
{
    for (uint16_t mask : {uint16_t(0x0F00), uint16_t(0xA5A5), uint16_t(0x8001), uint16_t(0xFFFF)}) {
        for (uint16_t value = 0; value < 16; ++value)
            EXPECT_EQ(VarConversion::packMasked(VarConversion::spreadMasked(value, mask), mask),
                      value & ((1u << __builtin_popcount(mask)) - 1))
                << mask << " " << value;
    }
}
