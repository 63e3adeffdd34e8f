#pragma once

#include "TSettings.h"

#include <cstdint>

namespace qvx::rt {

class tProjekt;

// What the communication thread needs of the project and the settings, as a
// copy it owns: the thread never reads the main thread's objects.
struct PlcLinkConfig {
    bool loaded = false;               // the project is loaded; before, steps only wait
    int32_t SPSTreiberKennung = 0;     // driver id
    int32_t SPSSteuerungsTyp = 0;      // 1: addresses in the data-block and data-word form
    TSettings settings;                // port values, time-outs, station, flow logging

    static PlcLinkConfig aus(const tProjekt &projekt, const TSettings &settings);
};

} // namespace qvx::rt
