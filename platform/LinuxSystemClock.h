#pragma once

#include "SystemClock.h"

namespace qvx {

// Sets the system clock with clock_settime(CLOCK_REALTIME). This needs the
// CAP_SYS_TIME capability (root has it); without it the error says so.
class LinuxSystemClock : public SystemClock {
public:
    bool setLocalTime(const QDateTime &localTime, ClockError *error) override;
};

} // namespace qvx
