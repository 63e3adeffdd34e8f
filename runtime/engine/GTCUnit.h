#pragma once

// The runtime's time base: the 64-bit millisecond tick on which every wait
// and time-out is measured, and the process's table of software timers.

#include "SoftwareTimerTable.h"

#include <cstdint>

namespace qvx::rt {

// Milliseconds since an arbitrary start; never goes back.
uint64_t GetTick64();

// The table of the run. At first use it holds five timers: 1 of 12000 ms,
// 2 of 200 ms, 3 of 1000 ms, 4 of 2500 ms and 5 of 10000 ms.
SoftwareTimerTable &swtimer();

void swtimer_alle_loeschen();
int swtimer_anlegen();
void swtimer_setzen(int n, int32_t ms);
void swtimer_neustart(int n);
bool swtimer_abgelaufen(int n, bool loeschen);
// Called every 100 ms by the main form.
void swtimer_tick();

} // namespace qvx::rt
