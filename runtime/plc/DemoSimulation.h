#pragma once

#include "GTCUnit.h"
#include "PlcImage.h"

#include <array>
#include <random>

namespace qvx::rt {

// The little process the demo driver plays in the read image: a tank that
// fills and drains, motor and valve bits, three level ramps, a triangle,
// counters, a sine and cosine, and a picture request every 12 seconds. The
// words are taken as native 16-bit values. The slow parts follow the
// software timers 1 (12 s), 3 (1 s), 4 (2.5 s) and 5 (10 s).
//
// Beside the process it plays the PLC side of the demo project: faults of
// the two pumps by the 2.5 s clock, a full tank and a too high temperature
// as alarm bits of a read block at word 0 (with the fault number in word
// 119), the collective acknowledgement while the acknowledge word is set,
// and operating messages in the message register at word 70 ("plant
// started" at connecting, "pump n on" when a pump word is switched on).
class DemoSimulation {
public:
    static constexpr int Timer12s = 1;
    static constexpr int Timer1s = 3;
    static constexpr int Timer2500ms = 4;
    static constexpr int Timer10s = 5;

    // The demo project's words.
    static constexpr int Alarmwort = 3;          // alarm bits 0..15
    static constexpr int Melderegister = 70;     // 10 words
    static constexpr int Quittierregister = 80;  // 15 words
    static constexpr int Stoerwort = 119;        // 0 none, 1 pump 1, 2 pump 2
    static constexpr int Pumpe1 = 120, Pumpe2 = 121;
    static constexpr int Temperatur = 122;
    static constexpr int Quittiertaste = 123;
    // Alarm bits: tank nearly full, pump 1, pump 2, temperature too high.
    static constexpr int TankVoll = 9000, TemperaturHoch = 80;
    // Steps the acknowledgement stays set after the key.
    static constexpr int QuittierSchritte = 5;
    // Operating message numbers.
    static constexpr uint16_t MeldungGestartet = 1, MeldungPumpeEin = 2;

    explicit DemoSimulation(SoftwareTimerTable &timers = swtimer());

    // The start values, set when the demo connects.
    static void startwerte(PlcImage &L);
    // Puts message `nummer` with the clock time in BCD and `wert` as its
    // first value into the message register; false while it is not free.
    static bool melden(PlcImage &L, uint16_t nummer, uint32_t wert = 0);
    // Words [index, index + anzahl) were written: a set acknowledge word
    // counts even when it is reset before the next step.
    void geschrieben(const PlcImage &L, int index, int anzahl);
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
    static void stoerungen(PlcImage &L);
    void quittieren(PlcImage &L);
    void meldungen(PlcImage &L);
    int zufall();

    SoftwareTimerTable &m_timers;
    std::minstd_rand m_zufall;
    int m_quittieren = 0;
    std::array<bool, 2> m_pumpeAn{};
};

} // namespace qvx::rt
