#pragma once

#include <array>
#include <cstdint>

namespace qvx::rt {

// One read block: `Anzahl` words from (AdrHi, AdrLo).
struct PlcBlock {
    uint8_t aktiv = 0;    // 1: block in use
    uint8_t reserve = 0;
    uint16_t AdrLo = 0;
    uint16_t AdrHi = 0;
    uint16_t Anzahl = 0;
    bool operator==(const PlcBlock &) const = default;
};

// The read-block table (Blocktabelle): entry 0 is never filled, blocks occupy 1 to 99.
constexpr int BlockTableEntries = 100;
using PlcBlockTable = std::array<PlcBlock, BlockTableEntries>;

} // namespace qvx::rt
