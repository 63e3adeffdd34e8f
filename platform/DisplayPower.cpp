#include "DisplayPower.h"

#include "LinuxDisplayPower.h"
#include "ServiceSlot.h"

namespace qvx {

namespace {
ServiceSlot<DisplayPower> slot;
}

DisplayPower &DisplayPower::instance()
{
    static LinuxDisplayPower real;
    return slot.get(real);
}

DisplayPower *DisplayPower::setInstance(DisplayPower *power)
{
    return slot.set(power);
}

} // namespace qvx
