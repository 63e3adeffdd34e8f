/*
 * Supplies the millisecond tick and one shared timer table, to which the swtimer_ functions pass
 * their calls.
 */
#include "GTCUnit.h"

#include <chrono>

namespace qvx::rt {

uint64_t GetTick64()
{
    // The steady clock is unaffected by setting the system time, so running waits keep their
    // length.
    const auto seit = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(seit).count());
}

SoftwareTimerTable &swtimer()
{
    // The static initialiser runs once, so the starting timers are created a single time, in the
    // order listed, before any caller sees the table.
    static SoftwareTimerTable &tabelle = [] () -> SoftwareTimerTable & {
        static SoftwareTimerTable t;
        for (const int32_t ms : {12000, 200, 1000, 2500, 10000})
            t.setzen(t.anlegen(), ms);
        return t;
    }();
    return tabelle;
}

void swtimer_alle_loeschen()
{
    swtimer().alleLoeschen();
}

int swtimer_anlegen()
{
    return swtimer().anlegen();
}

void swtimer_setzen(int n, int32_t ms)
{
    swtimer().setzen(n, ms);
}

void swtimer_neustart(int n)
{
    swtimer().neustart(n);
}

bool swtimer_abgelaufen(int n, bool loeschen)
{
    return swtimer().abgelaufen(n, loeschen);
}

void swtimer_tick()
{
    swtimer().tick();
}

} // namespace qvx::rt
