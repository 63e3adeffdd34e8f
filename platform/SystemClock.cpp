#include "SystemClock.h"

#include "LinuxSystemClock.h"
#include "ServiceSlot.h"

namespace qvx {

namespace {
ServiceSlot<SystemClock> slot;
}

SystemClock &SystemClock::instance()
{
    static LinuxSystemClock real;
    return slot.get(real);
}

SystemClock *SystemClock::setInstance(SystemClock *clock)
{
    return slot.set(clock);
}

} // namespace qvx
