#pragma once

#include "TargetRecords.h"

#include <array>
#include <cstdint>

namespace qvx::rt {

// The transfer block to the PLC, 21 words.
struct t_wblock {
    uint16_t bildist = 0;
    uint16_t Histstate = 0;
    uint16_t tasten1 = 0;
    uint16_t tasten2 = 0;
    uint16_t tasten3 = 0;
    uint16_t tasten4 = 0;
    std::array<uint16_t, 15> stoerback{};

    static constexpr int Words = TargetRecords::TransWriteWords;
    // The words in block order.
    std::array<uint16_t, Words> words() const
    {
        std::array<uint16_t, Words> w{bildist, Histstate, tasten1, tasten2, tasten3, tasten4};
        for (int i = 0; i < 15; ++i)
            w[6 + i] = stoerback[i];
        return w;
    }
    bool operator==(const t_wblock &) const = default;
};

} // namespace qvx::rt
