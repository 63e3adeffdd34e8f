#include "DisplayModes.h"

#include "ScreenDisplayModes.h"
#include "ServiceSlot.h"

namespace qvx {

namespace {
ServiceSlot<DisplayModes> slot;
}

DisplayModes &DisplayModes::instance()
{
    static ScreenDisplayModes real;
    return slot.get(real);
}

DisplayModes *DisplayModes::setInstance(DisplayModes *modes)
{
    return slot.set(modes);
}

} // namespace qvx
