#pragma once

#include <cstdint>

namespace qvx::rt {

// Declared for read blocks; the address master keeps its blocks in its own tables.
struct tBlockItem {
    uint16_t AdrHi = 0;
    uint16_t AdrLo = 0;
    uint16_t laenge = 0;
};

} // namespace qvx::rt
