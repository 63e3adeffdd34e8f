#pragma once

#include <array>
#include <chrono>
#include <cstdint>

// The protocol's 25 software timers, counted in ticks of 50 ms. Ticks fall on
// a fixed 50 ms grid of the steady clock, as if a 50 ms timer ran all along:
// a timer set to 500 ms (count 11) runs out after 550 to 600 ms.
class DownloaderTimers {
public:
    static constexpr int Count = 25;
    static constexpr int IntervalMs = 50;

    DownloaderTimers();

    // Clears every timer.
    void clear();
    // Number (1 to 25) of a newly activated timer, or 0 when all are taken.
    int GetTimerHandle();
    void FreeTimerHandle(int nr);
    void SetTimerValue(int nr, int wert);
    // The timer's zero flag, true for a number outside 1 to 25.
    bool zeroFlag(int nr) const;
    // Runs the ticks that fell due since the last call.
    void advance();
    // One tick: the work of the 50 ms timer.
    void tick();

private:
    struct Entry {
        bool active = false;
        uint16_t count = 0;
        uint16_t reload = 0;
        bool zero = false;
    };
    std::array<Entry, Count> m_entries {};
    std::chrono::steady_clock::time_point m_start;
    int64_t m_ticks = 0;
};
