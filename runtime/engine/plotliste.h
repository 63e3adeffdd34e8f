#pragma once

#include <array>

namespace qvx::rt {

class TzObj;

// The trend registry of the whole project: 50 slots, each a trend object of
// some picture or empty. Stand-in until the trend plot exists: it keeps the
// objects; the sampling (plotliste_aktualisieren) does nothing yet.
constexpr int PlotlisteSlots = 50;

void plotliste_loeschen();
// Puts the object into the first empty slot; nothing when all are taken.
void plotliste_eintragen(TzObj *objekt);
void plotliste_aktualisieren();
const std::array<TzObj *, PlotlisteSlots> &plotliste();

} // namespace qvx::rt
