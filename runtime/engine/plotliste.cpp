#include "plotliste.h"

#include <algorithm>

namespace qvx::rt {

namespace {
std::array<TzObj *, PlotlisteSlots> slots{};
}

void plotliste_loeschen()
{
    slots.fill(nullptr);
}

void plotliste_eintragen(TzObj *objekt)
{
    const auto frei = std::find(slots.begin(), slots.end(), nullptr);
    if (objekt && frei != slots.end())
        *frei = objekt;
}

void plotliste_aktualisieren()
{
}

const std::array<TzObj *, PlotlisteSlots> &plotliste()
{
    return slots;
}

} // namespace qvx::rt
