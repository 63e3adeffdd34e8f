/*
 * Keeps periodic timers that tick() counts down and that users poll through a mark. A number n
 * stands for array entry n - 1, and the mutex guards each access to the entries. The mark stays
 * set until it is cleared, so several periods that pass between two polls are seen as one.
 */
#include "SoftwareTimerTable.h"

namespace qvx::rt {

void SoftwareTimerTable::alleLoeschen()
{
    const std::lock_guard lock(m_mutex);
    m_eintraege.fill(Eintrag{});
}

int SoftwareTimerTable::anlegen()
{
    const std::lock_guard lock(m_mutex);
    for (int i = 0; i < Anzahl; ++i) {
        if (!m_eintraege[i].aktiv) {
            m_eintraege[i].aktiv = true;
            return i + 1;
        }
    }
    return 0;
}

void SoftwareTimerTable::setzen(int n, int32_t ms)
{
    if (!gueltig(n))
        return;
    const std::lock_guard lock(m_mutex);
    Eintrag &e = m_eintraege[n - 1];
    // Whole ticks only: 250 ms gives 2 ticks, and 0 to 99 ms gives 0, which makes an allocated
    // timer elapse at each tick.
    e.reload = ms / 100;
    e.rest = e.reload;
    e.abgelaufen = false;
}

void SoftwareTimerTable::neustart(int n)
{
    if (!gueltig(n))
        return;
    const std::lock_guard lock(m_mutex);
    Eintrag &e = m_eintraege[n - 1];
    e.rest = e.reload;
    e.abgelaufen = false;
}

bool SoftwareTimerTable::abgelaufen(int n, bool loeschen)
{
    if (!gueltig(n))
        return false;
    const std::lock_guard lock(m_mutex);
    Eintrag &e = m_eintraege[n - 1];
    // Read and cleared under one lock, so a tick from the other thread cannot set the mark in
    // between and have it lost.
    const bool war = e.abgelaufen;
    if (loeschen)
        e.abgelaufen = false;
    return war;
}

void SoftwareTimerTable::tick()
{
    const std::lock_guard lock(m_mutex);
    for (Eintrag &e : m_eintraege) {
        if (!e.aktiv)
            continue;
        if (e.rest > 0)
            --e.rest;
        // Reloading at once makes the timer periodic: with reload 3, rest goes 3, 2, 1 and the
        // third tick sets the mark and starts again at 3.
        if (e.rest == 0) {
            e.rest = e.reload;
            e.abgelaufen = true;
        }
    }
}

SoftwareTimerTable::Eintrag SoftwareTimerTable::eintrag(int n) const
{
    if (!gueltig(n))
        return {};
    const std::lock_guard lock(m_mutex);
    return m_eintraege[n - 1];
}

} // namespace qvx::rt
