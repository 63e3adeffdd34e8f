/*
 * Holds the registered trends in fixed slots and, on each update, passes them their PLC values and
 * ticks their samplers.
 */
#include "plotliste.h"

#include "VariableAccess.h"
#include "tplotobj.h"
#include "udeclare.h"

#include <algorithm>

namespace qvx::rt {

namespace {
// Plain pointers without ownership: the slots must be cleared before a registered trend is
// destroyed, or the next update would follow a dangling pointer.
std::array<tplotobj *, PlotlisteSlots> eintraege{};

double wert(const VariableAccess *variablen, int32_t nr)
{
    return variablen && nr >= 0 ? text_zu_real(variablen->getvardata(nr)) : 0.0;
}
} // namespace

void plotliste_loeschen()
{
    eintraege.fill(nullptr);
}

bool plotliste_eintragen(TzObj *objekt)
{
    auto *trend = dynamic_cast<tplotobj *>(objekt);
    const auto frei = std::find(eintraege.begin(), eintraege.end(), nullptr);
    if (!trend || frei == eintraege.end())
        return false;
    *frei = trend;
    return true;
}

void plotliste_aktualisieren(const VariableAccess *variablen)
{
    for (tplotobj *trend : eintraege) {
        if (!trend)
            continue;
        // Both values are set before the tick, so the sampler works with those of this round.
        trend->setstatusvariable(wert(variablen, trend->sadr));
        trend->setwertvariable(wert(variablen, trend->wadr));
        trend->Update_Values_timer();
    }
}

const std::array<tplotobj *, PlotlisteSlots> &plotliste()
{
    return eintraege;
}

} // namespace qvx::rt
