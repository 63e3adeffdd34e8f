#pragma once

#include <QString>

namespace qvx::rt {

// The variable types shared with the editor's variable records.
enum tVarTyp : int {
    VtNoType = 0,
    Vt16Bits = 1,
    VtInteger = 2,
    VtWord = 3,
    VtLongint = 4,
    VtHex = 5,
    VtAscii = 6,
    VtBcd = 7,
    VtS5Timer = 8,
    VtS5Counter = 9,
    VtSingle = 10,
    VtReal48 = 11,
    VtDouble = 12,
};
constexpr int VarTypCount = 13;

// "No Type", "16Bits", ... "Double"; an empty text for other numbers.
QString varTypName(int typ);
// PLC words the type's value takes (ASCII: 0, its length is the variable's).
int varTypWords(int typ);

} // namespace qvx::rt
