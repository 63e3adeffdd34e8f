#pragma once

#include <QString>

#include <cstdint>

namespace qvx::rt {

// One text of the runtime: its number in the language files (extension RLF)
// and its built-in German text (UTF-8).
struct LaufzeitText {
    uint32_t nummer;
    const char *standard;

    QString standardText() const { return QString::fromUtf8(standard); }
};

// The built-in table, one constant per entry of LaufzeitTexte.inc, named by
// its number: LaufzeitTexte::T20001 and so on.
#define LAUFZEITTEXT(nummer_, text_)                                      \
    namespace LaufzeitTexte {                                             \
    inline constexpr LaufzeitText T##nummer_{nummer_, text_};             \
    }
#include "LaufzeitTexte.inc"
#undef LAUFZEITTEXT

namespace LaufzeitTexte {

inline constexpr LaufzeitText alle[] = {
#define LAUFZEITTEXT(nummer_, text_) T##nummer_,
#include "LaufzeitTexte.inc"
#undef LAUFZEITTEXT
};

// The table entry of this number; nullptr when the table has none.
const LaufzeitText *finden(uint32_t nummer);

} // namespace LaufzeitTexte

} // namespace qvx::rt
