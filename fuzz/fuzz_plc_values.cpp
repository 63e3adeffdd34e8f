// Feeds arbitrary PLC words and operator texts through the conversions of
// every variable type: whatever the PLC sends or the operator types gives a
// text or words, never a crash, and never touches words beyond the variable.
#include "VarConversion.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace qvx::rt;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 6)
        return 0;
    tVarItem var;
    var.vartyp = static_cast<uint8_t>(data[0] % 16);
    var.laenge = data[1];
    var.EnMask = data[2] & 1;
    var.Normir = data[2] & 2;
    var.BitMask = static_cast<uint16_t>(data[3] << 8 | data[4]);
    PlcByteOrder order;
    order.SPSChangeByteInWord = data[5] & 1;
    order.SPSChangeWordInLong = data[5] & 2;
    order.SPSChangeCharInWord = data[5] & 4;
    order.SPSSingleWordAlign = data[5] & 8;
    const size_t extraWords = (data[2] >> 2) % 8;  // words beyond the variable's length
    data += 6;
    size -= 6;

    // The words: up to 256, the rest of the input is the operator's text.
    const size_t wordBytes = std::min<size_t>(size / 2 * 2, 2 * (extraWords + var.laenge));
    std::array<uint16_t, 260> words{};
    const int count = static_cast<int>(std::min<size_t>(wordBytes / 2, 256));
    for (int k = 0; k < count; ++k)
        words[k] = static_cast<uint16_t>(data[2 * k] << 8 | data[2 * k + 1]);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + wordBytes),
                                            static_cast<qsizetype>(size - wordBytes));

    const QString shown = VarConversion::toText(var, words.data(), count, order);
    check(shown.size() <= 400);
    const std::array<uint16_t, 260> guard = words;
    VarConversion::fromText(var, text, words.data(), count, order);
    for (size_t k = static_cast<size_t>(count); k < words.size(); ++k)
        check(words[k] == guard[k]);
    VarConversion::fromText(var, shown, words.data(), count, order);
    return 0;
}
