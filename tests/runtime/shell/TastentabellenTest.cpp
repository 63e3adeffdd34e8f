// The key tables on virtual-key codes and the one table from Qt's keys to them.
#include "Tastentabellen.h"
#include "VirtuelleTaste.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace qvx::rt;
using namespace qvx::rt::Tastentabellen;

// Pins the fixed numbers the panel's keyboard handling rests on, with tables of cases that run
// without a window or a PLC. The last test turns a QKeyEvent into a virtual-key code; the others
// feed such codes straight into the lookups for function, digit and special keys and for the bits
// a release clears. A lookup answers with an empty result for a code it has no row for, so the
// tests check for a hit before reading its fields. No state passes from one test to the next.
TEST(Tastentabellen, FunctionAndSoftKeysByLayer)
{
    const struct {
        const char *name;
        int vk;
        Ebene ebene;
        const char *taste;
        // Word number first, then the mask in that word. The layer leaves it alone: 65 gives {4,
        // 0x0010} with and without Shift.
        Tastenbit bit;
        uint16_t code;
        // Here the layer counts, with a step that differs by group: 12 for F1 to F12 (F12 is 12,
        // with Shift 24, with Alt 48), 20 for F13 to F16 (49, with Alt 109) and 32 for the S keys
        // (129, with Shift 161).
        int softkey;
    } faelle[] = {
        {"F1", 112, Ebene::Keine, "F1-Key", {1, 0x0001}, 330, 1},
        {"Shift F12", 123, Ebene::Shift, "F12-Key", {1, 0x0800}, 341, 24},
        {"Ctrl F1", 112, Ebene::Ctrl, "F1-Key", {1, 0x0001}, 330, 25},
        {"Alt F12", 123, Ebene::Alt, "F12-Key", {1, 0x0800}, 341, 48},
        {"F13", 77, Ebene::Keine, "F13-Key", {3, 0x0040}, 342, 49},
        {"Shift F16", 80, Ebene::Shift, "F16-Key", {3, 0x0200}, 345, 72},
        {"Alt F13", 77, Ebene::Alt, "F13-Key", {3, 0x0040}, 342, 109},
        {"S1", 65, Ebene::Keine, "S1-Key", {4, 0x0010}, 0, 129},
        {"Shift S1 (Shift + 7)", 65, Ebene::Shift, "S1-Key", {4, 0x0010}, 0, 161},
        {"Ctrl S12", 76, Ebene::Ctrl, "S12-Key", {4, 0x8000}, 0, 204},
        {"Alt S12", 76, Ebene::Alt, "S12-Key", {4, 0x8000}, 0, 236},
    };
    for (const auto &f : faelle) {
        const auto t = funktionstaste(f.vk, f.ebene);
        ASSERT_TRUE(t) << f.name;
        EXPECT_EQ(t->name, QLatin1String(f.taste)) << f.name;
        EXPECT_EQ(t->bit, f.bit) << f.name;
        EXPECT_EQ(t->code, f.code) << f.name;
        EXPECT_EQ(t->softkey, f.softkey) << f.name;
    }
    // 81 lies just past F16 at 80, and 124 just past F12 at 123, so both probe the upper edge of a
    // range.
    EXPECT_FALSE(funktionstaste(81, Ebene::Keine)) << "Q is no soft key";
    EXPECT_FALSE(funktionstaste(124, Ebene::Keine)) << "the keyboard's own F13";
}

TEST(Tastentabellen, LayersDigitsAndSpecialKeys)
{
    // The arguments are Shift, Ctrl, Alt. With several held, Alt wins over Ctrl and Ctrl over
    // Shift.
    EXPECT_EQ(ebene(true, true, false), Ebene::Ctrl);
    EXPECT_EQ(ebene(true, true, true), Ebene::Alt);
    EXPECT_EQ(ebene(true, false, false), Ebene::Shift);

    const auto sieben = zifferntaste(55);
    ASSERT_TRUE(sieben);
    EXPECT_EQ(sieben->code, 310);
    EXPECT_EQ(sieben->bit, 0x0080);
    // The entry is itself a virtual-key code, the one funktionstaste resolves to S1-Key.
    EXPECT_EQ(sieben->ebenen[0], 65) << "Shift + 7 is S1";
    EXPECT_EQ(zifferntaste(103)->code, 310) << "keypad 7";
    EXPECT_EQ(zifferntaste(191)->code, 322);
    EXPECT_EQ(zifferntaste(188)->code, 320) << "the comma key is the decimal point";
    EXPECT_FALSE(zifferntaste(107)) << "keypad + has no row";

    const auto enter = sondertaste(13);
    ASSERT_TRUE(enter);
    EXPECT_EQ(QLatin1String(enter->name), QLatin1String("CR-Key"));
    EXPECT_EQ(enter->bit, (Tastenbit{3, 0x0002}));
    EXPECT_EQ(enter->code, 329);
    EXPECT_EQ(sondertaste(145)->bit, (Tastenbit{2, 0x1000})) << "Scroll lock is the Setup key";
    // The key does have a row; word 0 marks it as one without a bit.
    EXPECT_EQ(sondertaste(8)->bit.wort, 0) << "Backspace sets no bit";
}

TEST(Tastentabellen, AReleaseClearsTheBitsOfItsKey)
{
    const struct {
        const char *name;
        int vk;
        // Empty for a key that clears nothing, as with keypad + at 107.
        std::vector<Tastenbit> bits;
    } faelle[] = {
        {"F1", 112, {{1, 0x0001}}},
        {"minus 191", 191, {{2, 0x0800}}},
        {"point 190", 190, {{2, 0x0400}}},
        {"comma 188, a point too", 188, {{2, 0x0400}}},
        {"Print", 44, {{2, 0x4000}}},
        {"Info button", 501, {{2, 0x4000}}},
        {"Scroll lock", 145, {{2, 0x1000}}},
        {"Delete", 46, {{2, 0x2000}}},
        {"digit 7", 55, {{2, 0x0080}}},
        {"A is S1", 65, {{4, 0x0010}}},
        {"Pause, the other Setup key", 19, {{2, 0x1000}}},
        {"keypad +", 107, {}},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(loslassbits(f.vk), f.bits) << f.name;
}

TEST(VirtuelleTaste, QtKeysToVirtualKeys)
{
    const struct {
        const char *name;
        int taste;
        // Tells keypad from main keys: Qt::Key_7 is 55 alone but 103 with KeypadModifier, and the
        // comma 188 or 110.
        Qt::KeyboardModifiers mod;
        int vk;
    } faelle[] = {
        {"F1", Qt::Key_F1, Qt::NoModifier, 112},
        {"F12", Qt::Key_F12, Qt::NoModifier, 123},
        {"7", Qt::Key_7, Qt::NoModifier, 55},
        {"Shift 7 as typed", Qt::Key_7, Qt::ShiftModifier, 55},
        {"Shift 7 on the US layout", Qt::Key_Ampersand, Qt::ShiftModifier, 55},
        {"keypad 7", Qt::Key_7, Qt::KeypadModifier, 103},
        {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, 107},
        {"keypad -", Qt::Key_Minus, Qt::KeypadModifier, 109},
        {"keypad point", Qt::Key_Period, Qt::KeypadModifier, 110},
        {"keypad comma (German layout)", Qt::Key_Comma, Qt::KeypadModifier, 110},
        {"comma", Qt::Key_Comma, Qt::NoModifier, 188},
        {"minus", Qt::Key_Minus, Qt::NoModifier, 189},
        {"slash", Qt::Key_Slash, Qt::NoModifier, 191},
        {"letter", Qt::Key_A, Qt::NoModifier, 65},
        {"Print", Qt::Key_Print, Qt::NoModifier, 44},
        {"Pause", Qt::Key_Pause, Qt::NoModifier, 19},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, 27},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 13},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, 46},
        {"Windows", Qt::Key_Meta, Qt::NoModifier, 91},
        {"Menu", Qt::Key_Menu, Qt::NoModifier, 93},
        {"unknown", Qt::Key_VolumeUp, Qt::NoModifier, 0},
    };
    for (const auto &f : faelle) {
        // Carries no native key codes, so the result must come from Qt's key and the modifiers; a
        // key without a counterpart gives 0.
        const QKeyEvent e(QEvent::KeyPress, f.taste, f.mod);
        EXPECT_EQ(virtuelleTaste(e), f.vk) << f.name;
    }
}
