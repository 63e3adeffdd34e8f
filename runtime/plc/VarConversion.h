#pragma once

#include "PlcByteOrder.h"
#include "Wertebereich.h"
#include "tVarItem.h"

#include <QString>
#include <cstdint>
#include <optional>

// A variable's words to text and text to words, for each of the 13 variable
// types. Words are in value order (as tAdrItem::value holds them), the
// variable's first word first.
namespace qvx::rt::VarConversion {

// Words the conversion reads or writes: the type's size, for ASCII `laenge`.
int wordsOf(const tVarItem &var);

// The value as text: unsigned and BCD values in width 5, Integer width 5,
// Longint width 10, reals width 10 with 10 decimals, ASCII two characters per
// word; "0" for type 0 and unknown types. Words missing from `words` count as 0.
QString toText(const tVarItem &var, const uint16_t *words, int count, const PlcByteOrder &order);

// The text converted into the words (which hold the old value for masks).
// Words beyond `count` are not written; type 0 and unknown types change nothing.
void fromText(const tVarItem &var, const QString &text, uint16_t *words, int count, const PlcByteOrder &order);

// The values an entry may give the variable: the type's range (for a packed
// mask what its bits hold); none for ASCII, type 0 and unknown types.
std::optional<Wertebereich> wertebereich(const tVarItem &var);

// The bits of `word` under `mask`, highest first, packed into the low bits.
uint16_t packMasked(uint16_t word, uint16_t mask);
// The inverse: the low bits of `value`, lowest first, spread onto the mask's ones.
uint16_t spreadMasked(uint16_t value, uint16_t mask);

} // namespace qvx::rt::VarConversion
