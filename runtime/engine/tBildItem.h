#pragma once

#include "TZeichenblatt.h"
#include "Ttaste.h"

#include <cstdint>
#include <memory>

namespace qvx::rt {

// One loaded picture with its soft keys and drawing sheet.
class tBildItem {
public:
    uint16_t Bildnummer = 0;
    uint32_t hgfarbe = 0;  // background colour ($00BBGGRR)
    ttasten FuSTasten{};   // all zero until the picture's key records fill them
    bool BildUserAccess = false;
    int32_t BildUserLevel = 0;
    std::unique_ptr<TZeichenblatt> blatt;  // owned; none until the picture reader makes it
};

} // namespace qvx::rt
