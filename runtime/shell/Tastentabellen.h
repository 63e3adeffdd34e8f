#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qvx::rt {

// The panel's key tables, on virtual-key codes: which bit of the key words
// to the PLC a key sets, the key code it hands to input objects and lists,
// the name it is journalled under, and the soft-key code it selects.
namespace Tastentabellen {

// The layer of a key event; Alt wins over Ctrl and Ctrl over Shift.
enum class Ebene { Keine = 0, Shift = 1, Ctrl = 2, Alt = 3 };
Ebene ebene(bool shift, bool ctrl, bool alt);

// One bit of the key words tasten1..tasten4 (`wort` 1..4); wort 0: none.
struct Tastenbit {
    int wort = 0;
    uint16_t maske = 0;
    bool operator==(const Tastenbit &) const = default;
};

// Virtual keys of the tables.
enum Vk : int {
    VkBack = 8, VkReturn = 13, VkShift = 16, VkControl = 17, VkMenu = 18, VkPause = 19, VkEscape = 27,
    VkHome = 36, VkLeft = 37, VkUp = 38, VkRight = 39, VkDown = 40, VkPrint = 42, VkSnapshot = 44,
    VkDelete = 46, VkLWin = 91, VkApps = 93, VkAdd = 107, VkF1 = 112, VkF12 = 123, VkScroll = 145,
    VkInfo = 501,
};

// Key codes handed on.
enum Code : uint16_t {
    CodeWindows = 303, CodeMenue = 304, CodeEntf = 305, CodeHome = 306, CodeShift = 307, CodeAlt = 308,
    CodeCtrl = 309, CodeHoch = 324, CodeLinks = 325, CodeRechts = 326, CodeRunter = 327, CodeEsc = 328,
    CodeEnter = 329, CodeRueck = 360,
};

// A special key of the key-down table.
struct Sondertaste {
    const char *name;
    Tastenbit bit;
    uint16_t code;
};
std::optional<Sondertaste> sondertaste(int vk);

// A digit, minus or point key (only while the keyboard emulation is off):
// its key code, its bit in tasten2 and the character codes of its layers.
struct Zifferntaste {
    const char *name;
    uint16_t code;
    uint16_t bit;
    std::array<uint16_t, 3> ebenen;  // Shift, Ctrl, Alt
};
std::optional<Zifferntaste> zifferntaste(int vk);

// A function key F1..F16 or soft key S1..S12, by the key as it stands after
// the digit table: name, bit, key code (0: unchanged) and its soft-key code.
struct Funktionstaste {
    QString name;
    Tastenbit bit;
    uint16_t code;
    int softkey;
};
std::optional<Funktionstaste> funktionstaste(int vk, Ebene ebene);

// The bits a released virtual key clears.
std::vector<Tastenbit> loslassbits(int vk);

} // namespace Tastentabellen

} // namespace qvx::rt
