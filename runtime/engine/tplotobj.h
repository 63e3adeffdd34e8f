#pragma once

#include "TzObj.h"
#include "TzWertObjekt.h"

#include <QPoint>

#include <array>

namespace qvx::rt {

// A trend plot ("-(OPlotgraf;"): samples its value variable at the period
// of `takt` into a table of 1024 samples with their clock times, the newest
// first, and draws the curve with an optional time axis. Bit 0 of the status
// variable records, a rising bit 1 clears the table. The trend registry
// ticks it every 500 ms, whatever picture is shown.
class tplotobj : public TzObj, public TzWertObjekt {
public:
    static constexpr uint8_t Kennung = 9;
    static constexpr int Tabellengroesse = 1024;
    // Ticks of the sampler per second.
    static constexpr int TicksProSekunde = 2;
    static constexpr uint32_t clRed = 0x0000FF;
    static constexpr uint32_t clYellow = 0x00FFFF;

    // One sample: the value's offset in pixels along the value axis and the
    // clock time it was taken at; a gap carries no time.
    struct Probe {
        int32_t wert = 0;
        uint8_t stunde = 0, minute = 0, sekunde = 0;
        bool luecke = true;
    };

    tplotobj();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    int32_t get_eaadresse(bool) const override { return wadr; }
    int32_t statusvariable() const override { return sadr; }
    void setwertvariable(double wert) override { plotwert = wert; }
    void setstatusvariable(double wert) override;
    // One 500 ms tick of the sampler.
    void Update_Values_timer();
    void Zeigen() override;

    // The sampling period of a `takt` (1 s, 2 s, 5 s, 10 s, 30 s, 1 min,
    // 5 min, 10 min, 30 min for 1 to 9) in seconds; 0 for any other.
    static int taktSekunden(int takt);
    // Whether the labels of a `takt` count seconds (periods up to 10 s) or
    // minutes (from 30 s); none for an unknown `takt`.
    enum class Beschriftung { Keine, Sekunden, Minuten };
    static Beschriftung beschriftung(int takt);
    // The label of sample n for the time axis kind `zeitachse`.
    QString zeitlabel(int n) const;

    uint16_t inbildnum = 0;
    std::array<QPoint, 2> punkt{};
    double minwert = 0;
    double maxwert = 0;
    // True: the time axis runs downwards, the value axis to the right.
    bool richtung = false;
    uint8_t takt = 1;
    // 1 none, 2 clock-time labels, 3 labels relative to the newest sample.
    uint8_t zeitachse = 1;
    uint32_t zfarbe = 15;
    int32_t wadr = 0;
    int32_t sadr = 0;
    std::array<Probe, Tabellengroesse> wtab{};
    uint16_t timerstart = 0;
    uint16_t timerrun = 0;
    double plotwert = 0;
    int16_t anzwerte = 0;
    uint16_t statusinhalt = 0;

private:
    // The table moves up by one sample; the count grows while it fits the time axis.
    void nachruecken(int zeitachsenlaenge);
    int32_t pixelwert(int wertachsenlaenge) const;
    void kurveZeigen(QPoint p0, QPoint p1);
    void zeitachseZeigen(QPoint p0, QPoint p1);
    void lueckeZeigen(QPoint von, QPoint bis);
};

} // namespace qvx::rt
