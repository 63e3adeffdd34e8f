#pragma once

#include <cstdint>

namespace qvx::rt {

// One entry of the active-alarm list as its callers see it: the alarm number,
// whether the alarm bit is still set and whether the entry is acknowledged.
struct tActiveAlarmObj {
    int32_t Nummer = -1;
    bool Aktiv = false;
    bool Quittiert = false;
};

} // namespace qvx::rt
