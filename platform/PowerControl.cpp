#include "PowerControl.h"

#include "LinuxPowerControl.h"
#include "ServiceSlot.h"

namespace qvx {

namespace {
ServiceSlot<PowerControl> slot;
}

PowerControl &PowerControl::instance()
{
    static LinuxPowerControl real;
    return slot.get(real);
}

PowerControl *PowerControl::setInstance(PowerControl *control)
{
    return slot.set(control);
}

} // namespace qvx
