#include "DesktopShell.h"

#include "LinuxDesktopShell.h"
#include "ServiceSlot.h"

namespace qvx {

namespace {
ServiceSlot<DesktopShell> slot;
}

DesktopShell &DesktopShell::instance()
{
    static LinuxDesktopShell real;
    return slot.get(real);
}

DesktopShell *DesktopShell::setInstance(DesktopShell *shell)
{
    return slot.set(shell);
}

} // namespace qvx
