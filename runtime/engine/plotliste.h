#pragma once

#include <array>

namespace qvx::rt {

class TzObj;
class VariableAccess;
class tplotobj;

// The trend registry of the whole project: 50 slots, each a trend object of
// some picture or empty. The main form's 500 ms timer feeds and ticks every
// registered trend, whether its picture is shown or not.
constexpr int PlotlisteSlots = 50;

void plotliste_loeschen();
// Puts a trend object into the first empty slot. False when all slots are
// taken (or the object is no trend): it is drawn but never samples.
bool plotliste_eintragen(TzObj *objekt);
// For every registered trend in slot order: the value of its status
// variable, then of its value variable, then one tick of its sampler.
// Without variables (none yet) every value reads 0.
void plotliste_aktualisieren(const VariableAccess *variablen);
const std::array<tplotobj *, PlotlisteSlots> &plotliste();

} // namespace qvx::rt
