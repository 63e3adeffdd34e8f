/*
 * Runs software timers by polling: advance() turns the time since construction into a number of
 * due ticks, and tick() counts the active entries down. Handles are the array index plus one, so
 * that 0 can mean none was free.
 */
#include "DownloaderTimers.h"

DownloaderTimers::DownloaderTimers()
    : m_start(std::chrono::steady_clock::now())
{
}

void DownloaderTimers::clear()
{
    m_entries = {};
}

int DownloaderTimers::GetTimerHandle()
{
    for (int i = 0; i < Count; ++i) {
        if (!m_entries[size_t(i)].active) {
            m_entries[size_t(i)] = Entry {true, 0, 0, false};
            return i + 1;
        }
    }
    return 0;
}

void DownloaderTimers::FreeTimerHandle(int nr)
{
    if (nr >= 1 && nr <= Count)
        m_entries[size_t(nr - 1)].active = false;
}

void DownloaderTimers::SetTimerValue(int nr, int wert)
{
    if (nr < 1 || nr > Count)
        return;
    Entry &entry = m_entries[size_t(nr - 1)];
    entry.count = entry.reload = uint16_t(wert / IntervalMs + 1);
    entry.zero = false;
}

bool DownloaderTimers::zeroFlag(int nr) const
{
    if (nr < 1 || nr > Count)
        return true;
    return m_entries[size_t(nr - 1)].zero;
}

void DownloaderTimers::advance()
{
    const auto elapsed = std::chrono::steady_clock::now() - m_start;
    const int64_t due = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / IntervalMs;
    // Late calls catch up: 170 ms after the start, three ticks are due.
    while (m_ticks < due) {
        ++m_ticks;
        tick();
    }
}

void DownloaderTimers::tick()
{
    for (Entry &entry : m_entries) {
        if (!entry.active)
            continue;
        // The flag goes up on the tick that finds the count already at 0, so a count of 11 takes
        // 12 ticks. It stays up over later reloads.
        if (entry.count == 0)
            entry.zero = true;
        if (entry.count > 0)
            --entry.count;
        else
            entry.count = entry.reload;
    }
}
