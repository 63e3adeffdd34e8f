#pragma once

#include <array>
#include <cstdint>

namespace qvx::rt {

// One soft key of a picture.
struct Ttaste {
    int32_t TastenIndex = 0;  // the key code itself
    bool PWEbeneEnabled = false;
    int32_t PasswortEbene = 0;
    int32_t FunkCode = 0;
    int32_t FunkValue = 0;
    bool FunkMinMaxEnabled = false;
    int32_t FunkCountStep = 0;
    int32_t FunkCountMin = 0;
    int32_t FunkCountMax = 0;
    bool FunkCountStop = false;
    bool FunkEinrast = false;
};

// The soft keys of a picture, indexed 0..256 by key code.
using ttasten = std::array<Ttaste, 257>;

} // namespace qvx::rt
