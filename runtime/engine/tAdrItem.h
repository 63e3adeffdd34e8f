#pragma once

#include <cstdint>

namespace qvx::rt {

// One PLC word that a variable or a fixed area uses, with its last value.
struct tAdrItem {
    uint16_t AdrHi = 0;
    uint16_t AdrLo = 0;
    uint16_t value = 0;  // bytes in value order
    int8_t state = 0;    // 1: in use and read
};

} // namespace qvx::rt
