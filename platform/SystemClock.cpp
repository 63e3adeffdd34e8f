#include "SystemClock.h"

#include "LinuxSystemClock.h"
#include "ServiceSlot.h"

#include <QDateTime>

namespace qvx {

namespace {
ServiceSlot<SystemClock> slot;
}

QDateTime SystemClock::localTime() const
{
    return QDateTime::currentDateTime();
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
