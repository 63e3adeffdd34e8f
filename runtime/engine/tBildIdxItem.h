#pragma once

#include <cstdint>

namespace qvx::rt {

// One "-(Picture;" record of the project file.
struct tBildIdxItem {
    uint16_t Bildnummer = 0;
    int32_t Index = 0;  // position of the loaded picture in tProjekt::Bilder
};

} // namespace qvx::rt
