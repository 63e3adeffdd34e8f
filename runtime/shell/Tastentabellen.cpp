/*
 * Holds the constant key tables and the lookups that search them by virtual key. A lookup returns
 * a copy of the first match, or nullopt when the key is not in its table, and no state is kept
 * between calls. The layer from ebene() affects just the soft-key number of a function key.
 * loslassbits() combines the three lookups with a release-only range, so table changes reach press
 * and release alike.
 */
#include "Tastentabellen.h"

namespace qvx::rt::Tastentabellen {

namespace {

struct SonderEintrag {
    int vk;
    Sondertaste taste;
};

// An entry's bit is key word and mask; {} means no bit, code 0 that nothing is handed on. Two keys
// may share a bit, as Pause and Scroll do, and the release of either then clears it.
constexpr SonderEintrag Sondertasten[] = {
    {VkBack, {"BackSpace-Key", {}, CodeRueck}},
    {VkReturn, {"CR-Key", {3, 0x0002}, CodeEnter}},
    {VkShift, {"SHIFT-Key", {1, 0x1000}, CodeShift}},
    {VkControl, {"CTRL-Key", {1, 0x2000}, CodeCtrl}},
    {VkMenu, {"ALT-Key", {1, 0x4000}, CodeAlt}},
    {VkPause, {"Setup-Key", {2, 0x1000}, 0}},
    {VkScroll, {"Setup-Key", {2, 0x1000}, 0}},
    {VkEscape, {"ESC-Key", {3, 0x0001}, CodeEsc}},
    {VkHome, {"HOME-Key", {3, 0x1000}, CodeHome}},
    {VkLeft, {"CLeft-Key", {3, 0x0020}, CodeLinks}},
    {VkUp, {"CUp-Key", {3, 0x0004}, CodeHoch}},
    {VkRight, {"CRight-Key", {3, 0x0010}, CodeRechts}},
    {VkDown, {"CDown-Key", {3, 0x0008}, CodeRunter}},
    {VkPrint, {"Info-Key", {2, 0x4000}, 0}},
    {VkInfo, {"Info-Key", {2, 0x4000}, 0}},
    {VkDelete, {"DEL-Key", {2, 0x2000}, CodeEntf}},
    {VkLWin, {"Windows-Key", {3, 0x0400}, CodeWindows}},
    {VkApps, {"MENUE-Key", {3, 0x0800}, CodeMenue}},
};

struct ZiffernEintrag {
    int vk[3];
    Zifferntaste taste;
};

// Each row holds up to three virtual keys, the name, the code without a layer, the mask in word 2
// and the codes in the three layers.
constexpr ZiffernEintrag Zifferntasten[] = {
    {{48, 96}, {"\"0\"-Key", 319, 0x0001, {58, 41, 40}}},
    {{49, 97}, {"\"1\"-Key", 316, 0x0002, {83, 85, 84}}},
    {{50, 98}, {"\"2\"-Key", 317, 0x0004, {86, 88, 87}}},
    {{51, 99}, {"\"3\"-Key", 318, 0x0008, {89, 92, 90}}},
    {{52, 100}, {"\"4\"-Key", 313, 0x0010, {74, 76, 75}}},
    {{53, 101}, {"\"5\"-Key", 314, 0x0020, {77, 79, 78}}},
    {{54, 102}, {"\"6\"-Key", 315, 0x0040, {80, 82, 81}}},
    {{55, 103}, {"\"7\"-Key", 310, 0x0080, {65, 67, 66}}},
    {{56, 104}, {"\"8\"-Key", 311, 0x0100, {68, 70, 69}}},
    {{57, 105}, {"\"9\"-Key", 312, 0x0200, {71, 73, 72}}},
    {{109, 189, 191}, {"'-''-Key", 322, 0x0800, {32, 42, 43}}},
    // The comma key of the main keyboard is the decimal point too.
    {{110, 190, 188}, {"'.''-Key", 320, 0x0400, {46, 46, 46}}},
};

// A block of function keys: first virtual key, count, bits from `erstesBit`
// of key word `wort`, first key code (0: unchanged), first soft-key code by layer.
struct Funktionsblock {
    int vk, anzahl;
    const char *name;
    int ersteNummer;
    int wort, erstesBit;
    uint16_t code;
    std::array<int, 4> softkey;
};

// The soft-key ranges of the layers must not overlap: F1 to F12 take 1 to 12, 13 to 24, 25 to 36
// and 37 to 48, and F13 goes on at 49.
constexpr Funktionsblock Funktionsbloecke[] = {
    {VkF1, 12, "F", 1, 1, 0, 330, {1, 13, 25, 37}},
    {77, 4, "F", 13, 3, 6, 342, {49, 69, 89, 109}},
    {65, 12, "S", 1, 4, 4, 0, {129, 161, 193, 225}},
};

struct Loslassbereich {
    int von, bis;
    Tastenbit bit;
};

// Keys that only release a bit (the others release what they set).
constexpr Loslassbereich NurLoslassen[] = {
    {43, 45, {2, 0x4000}},
};

} // namespace

// One layer applies at a time, Alt before Ctrl before Shift: Shift and Ctrl together give Ctrl.
Ebene ebene(bool shift, bool ctrl, bool alt)
{
    if (alt)
        return Ebene::Alt;
    if (ctrl)
        return Ebene::Ctrl;
    return shift ? Ebene::Shift : Ebene::Keine;
}

std::optional<Sondertaste> sondertaste(int vk)
{
    for (const SonderEintrag &e : Sondertasten) {
        if (e.vk == vk)
            return e.taste;
    }
    return std::nullopt;
}

std::optional<Zifferntaste> zifferntaste(int vk)
{
    for (const ZiffernEintrag &e : Zifferntasten) {
        for (int k : e.vk) {
            // Unused slots of a row are 0; without the first test, key 0 would be found as the "0"
            // key.
            if (k != 0 && k == vk)
                return e.taste;
        }
    }
    return std::nullopt;
}

std::optional<Funktionstaste> funktionstaste(int vk, Ebene ebene)
{
    for (const Funktionsblock &b : Funktionsbloecke) {
        const int i = vk - b.vk;
        if (i < 0 || i >= b.anzahl)
            continue;
        // Example: key 79 without a layer is i = 2 in the second block, so F15 with bit 8 (0x0100)
        // of word 3, code 344 and soft key 51.
        Funktionstaste t;
        t.name = QStringLiteral("%1%2-Key").arg(QLatin1String(b.name)).arg(b.ersteNummer + i);
        // The mask has 16 bits, so erstesBit + i must not exceed 15; S12 reaches that with 4 + 11.
        t.bit = {b.wort, uint16_t(1u << (b.erstesBit + i))};
        t.code = b.code == 0 ? 0 : uint16_t(b.code + i);
        t.softkey = b.softkey[size_t(ebene)] + i;
        return t;
    }
    return std::nullopt;
}

std::vector<Tastenbit> loslassbits(int vk)
{
    std::vector<Tastenbit> bits;
    if (const auto s = sondertaste(vk); s && s->bit.wort != 0)
        bits.push_back(s->bit);
    if (const auto z = zifferntaste(vk))
        bits.push_back({2, z->bit});
    // The layer does not matter here, since a function key has the same bit in each of them.
    if (const auto f = funktionstaste(vk, Ebene::Keine))
        bits.push_back(f->bit);
    // Both ends count: key 44 yields {2, 0x4000}, the bit that the Info keys set. An unknown key
    // gives an empty list.
    for (const Loslassbereich &b : NurLoslassen) {
        if (vk >= b.von && vk <= b.bis)
            bits.push_back(b.bit);
    }
    return bits;
}

} // namespace qvx::rt::Tastentabellen
