#pragma once

#include <array>
#include <cstdint>
#include <mutex>

namespace qvx::rt {

// A table of 100 software timers, numbered 1 to 100, that count in ticks of
// 100 ms and are polled by their users. The main thread ticks and allocates;
// the communication thread may poll and clear at the same time.
class SoftwareTimerTable {
public:
    static constexpr int Anzahl = 100;

    struct Eintrag {
        bool aktiv = false;       // the number is allocated
        int32_t rest = 0;         // ticks until it elapses
        int32_t reload = 0;       // ticks per period
        bool abgelaufen = false;  // elapsed since last cleared
    };

    void alleLoeschen();
    // The first free number, now allocated; 0 when all are taken.
    int anlegen();
    // Period of ms div 100 ticks, restarted; numbers outside 1..100 are ignored.
    void setzen(int n, int32_t ms);
    void neustart(int n);
    // Whether timer n has elapsed; clears the mark when `loeschen` is set.
    bool abgelaufen(int n, bool loeschen);
    void tick();
    // A copy of entry n (an empty entry for numbers outside 1..100).
    Eintrag eintrag(int n) const;

private:
    static bool gueltig(int n) { return n >= 1 && n <= Anzahl; }

    mutable std::mutex m_mutex;
    std::array<Eintrag, Anzahl> m_eintraege{};
};

} // namespace qvx::rt
