#pragma once

#include <cstdint>

namespace qvx::rt {

// One PLC variable of the project; element i of tProjekt::Variablen is variable i + 1.
struct tVarItem {
    uint16_t nummer = 0;  // position of the first word in tProjekt::Adressen
    uint16_t AdrHi = 0;   // PLC address of the first word
    uint16_t AdrLo = 0;
    uint8_t vartyp = 0;   // tVarTyp
    uint8_t laenge = 0;   // words
    uint8_t bindung = 0;  // kept, not used
    bool EnMask = false;  // BitMask applies
    uint16_t BitMask = 0;
    bool Normir = false;  // masked bits are packed to the low end
};

} // namespace qvx::rt
