/*
 * Maps a Qt key event to a virtual-key code. Digits, letters and function keys are computed from
 * their ranges, the rest is looked up in two tables, the keypad's before the general one.
 */
#include "VirtuelleTaste.h"

#include <QKeyEvent>

namespace qvx::rt {

namespace {

struct Eintrag {
    int qt;
    int vk;
};

constexpr Eintrag Tasten[] = {
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},     {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},      {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},    {Qt::Key_Alt, 18},
    {Qt::Key_AltGr, 18},      {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},   {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},      {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34},   {Qt::Key_End, 35},
    {Qt::Key_Home, 36},       {Qt::Key_Left, 37},        {Qt::Key_Up, 38},         {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},       {Qt::Key_Select, 41},      {Qt::Key_Printer, 42},    {Qt::Key_Execute, 43},
    {Qt::Key_Print, 44},      {Qt::Key_Insert, 45},      {Qt::Key_Delete, 46},     {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91},       {Qt::Key_Super_L, 91},     {Qt::Key_Super_R, 92},    {Qt::Key_Menu, 93},
    {Qt::Key_ScrollLock, 145}, {Qt::Key_Plus, 187},      {Qt::Key_Comma, 188},     {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},    {Qt::Key_Slash, 191},
    // Shift + digit on the US layout.
    {Qt::Key_ParenRight, 48}, {Qt::Key_Exclam, 49},      {Qt::Key_At, 50},         {Qt::Key_NumberSign, 51},
    {Qt::Key_Dollar, 52},     {Qt::Key_Percent, 53},     {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},   {Qt::Key_ParenLeft, 57},
};

// Asked only for events with the keypad modifier: an asterisk from there is 106, while the general
// table makes it 56, the 8 key.
constexpr Eintrag Ziffernblock[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

// The first match wins. 0 means not found, so no entry may have 0 as its virtual key.
int suchen(const Eintrag *von, const Eintrag *bis, int qt)
{
    for (const Eintrag *e = von; e != bis; ++e) {
        if (e->qt == qt)
            return e->vk;
    }
    return 0;
}

} // namespace

int virtuelleTaste(const QKeyEvent &event)
{
    const int qt = event.key();
    const bool block = event.modifiers().testFlag(Qt::KeypadModifier);
    // Digit 7 gives 55 on the main keys and 103 on the keypad.
    if (qt >= Qt::Key_0 && qt <= Qt::Key_9)
        return (block ? 96 : 48) + (qt - Qt::Key_0);
    // A keypad key without an entry here goes on to the general table, so the keypad's Enter gives
    // 13 like Return.
    if (block) {
        if (const int vk = suchen(std::begin(Ziffernblock), std::end(Ziffernblock), qt))
            return vk;
    }
    if (qt >= Qt::Key_A && qt <= Qt::Key_Z)
        return 65 + (qt - Qt::Key_A);
    // F1 gives 112 and F12 gives 123.
    if (qt >= Qt::Key_F1 && qt <= Qt::Key_F24)
        return 112 + (qt - Qt::Key_F1);
    return suchen(std::begin(Tasten), std::end(Tasten), qt);
}

} // namespace qvx::rt
