#pragma once

#include "GTCUnit.h"
#include "PlcImage.h"

#include <random>

namespace qvx::rt {

// The little process the demo driver plays in the read image: a tank that
// fills and drains, motor and valve bits, three level ramps, a triangle,
// counters, a sine and cosine, and a picture request every 12 seconds. The
// words are taken as native 16-bit values. The slow parts follow the
// software timers 1 (12 s), 3 (1 s), 4 (2.5 s) and 5 (10 s).
class DemoSimulation {
public:
    static constexpr int Timer12s = 1;
    static constexpr int Timer1s = 3;
    static constexpr int Timer2500ms = 4;
    static constexpr int Timer10s = 5;

    explicit DemoSimulation(SoftwareTimerTable &timers = swtimer());

    // The start values, set when the demo connects.
    static void startwerte(PlcImage &L);
    // Demo_Simulation: one step.
    void Demo_Simulation(PlcImage &L);

private:
    void bildanforderung(PlcImage &L);
    static void tank(PlcImage &L);
    static void antriebe(PlcImage &L);
    static void rampen(PlcImage &L);
    void zaehler(PlcImage &L);
    static void winkel(PlcImage &L);
    void uhren(PlcImage &L);
    static void schrittzaehler(PlcImage &L);
    int zufall();

    SoftwareTimerTable &m_timers;
    std::minstd_rand m_zufall;
};

} // namespace qvx::rt
