/*
 * Plays a small plant whose whole visible state lies in the words of the read image.
 * Demo_Simulation advances it by one step, and its parts communicate through those words, so a
 * later part sees what an earlier one has just written. Only the acknowledgement countdown, the
 * last seen pump states and the random generator live in the object. Most movements go by steps,
 * so their speed depends on how often the step is called; the rest wait for software timers.
 */
#include "DemoSimulation.h"

#include "Rounding.h"

#include <QDateTime>

#include <cmath>
#include <numbers>

namespace qvx::rt {

namespace {

// Keeps the low 16 bits, so a negative value is stored in two's complement: -1000 becomes 64536.
void set(PlcImage &L, int i, int value)
{
    L.setWord(i, static_cast<uint16_t>(value));
}

bool bit(const PlcImage &L, int i, int b)
{
    return (L.word(i) >> b & 1) != 0;
}

void setBit(PlcImage &L, int i, int b, bool on)
{
    const uint16_t mask = static_cast<uint16_t>(1u << b);
    L.setWord(i, static_cast<uint16_t>(on ? L.word(i) | mask : L.word(i) & ~mask));
}

// Counts up to `last`, then starts again at 0.
void weiterzaehlen(PlcImage &L, int i, int last)
{
    set(L, i, L.word(i) >= last ? 0 : L.word(i) + 1);
}

int16_t vorzeichen(uint16_t word)
{
    return static_cast<int16_t>(word);
}

} // namespace

DemoSimulation::DemoSimulation(SoftwareTimerTable &timers)
    : m_timers(timers)
{
}

void DemoSimulation::startwerte(PlcImage &L)
{
    // Word 105 gets 214, which sets bits 1, 2, 4, 6 and 7; word 110 gets 5, bits 0 and 2. The tank
    // thus starts with filling and draining both on and both fast.
    constexpr int Index[] = {105, 110, 112, 113, 118, 200, 502, 505};
    constexpr int Wert[] = {214, 5, 100, 25, 1, 1, 1, 14};
    for (size_t k = 0; k < std::size(Index); ++k)
        set(L, Index[k], Wert[k]);
    melden(L, MeldungGestartet);
}

bool DemoSimulation::melden(PlcImage &L, uint16_t nummer, uint32_t wert)
{
    // A number other than 0 marks the register as occupied. This class does not reset it, so a
    // message stays until the word is cleared from elsewhere.
    if (L.word(Melderegister) != 0)
        return false;
    const QDateTime jetzt = QDateTime::currentDateTime();
    // Two decimal digits per byte: 14:05 gives 0x14 and 0x05, together the word 0x1405.
    const auto bcd = [](int zahl) { return (zahl / 10 % 10) << 4 | zahl % 10; };
    const QTime zeit = jetzt.time();
    const QDate datum = jetzt.date();
    set(L, Melderegister + 1, bcd(zeit.hour()) << 8 | bcd(zeit.minute()));
    set(L, Melderegister + 2, bcd(zeit.second()) << 8 | bcd(datum.day()));
    set(L, Melderegister + 3, bcd(datum.month()) << 8 | bcd(datum.year() % 100));
    set(L, Melderegister + 4, int(wert >> 16));
    set(L, Melderegister + 5, int(wert & 0xFFFF));
    set(L, Melderegister, nummer);
    return true;
}

int DemoSimulation::zufall()
{
    // Yields 0 to 4. The generator is not seeded, so each new object repeats the same sequence.
    return static_cast<int>(m_zufall() % 5);
}

void DemoSimulation::Demo_Simulation(PlcImage &L)
{
    // The tank and the clocks have to run before stoerungen, which derives the alarm bits from the
    // level and from word 606 of the same step.
    bildanforderung(L);
    tank(L);
    antriebe(L);
    rampen(L);
    zaehler(L);
    winkel(L);
    uhren(L);
    schrittzaehler(L);
    stoerungen(L);
    quittieren(L);
    meldungen(L);
}

void DemoSimulation::stoerungen(PlcImage &L)
{
    const uint16_t takt = L.word(606);
    // Word 606 runs from 0 to 4, so each pump is faulty for one of five clock periods, with a
    // fault-free period between them.
    const int stoerung = takt == 1 ? 1 : takt == 3 ? 2 : 0;
    set(L, Stoerwort, stoerung);
    int bits = 0;
    if (L.word(111) > TankVoll)
        bits |= 1;
    // The fault number is also its bit number. With a level of 9500 and fault 2 the alarm word is
    // 1 + 4 = 5.
    if (stoerung != 0)
        bits |= 1 << stoerung;
    if (L.word(Temperatur) > TemperaturHoch)
        bits |= 1 << 3;
    set(L, Alarmwort, bits);
}

void DemoSimulation::geschrieben(const PlcImage &L, int index, int anzahl)
{
    // The range is half open: four words from 120 include the key at 123, three do not.
    if (index <= Quittiertaste && Quittiertaste < index + anzahl && L.word(Quittiertaste) != 0)
        m_quittieren = QuittierSchritte;
}

void DemoSimulation::quittieren(PlcImage &L)
{
    if (L.word(Quittiertaste) != 0)
        m_quittieren = QuittierSchritte;
    // One key press gives five steps of 0xFFFF, and the sixth writes 0 again. While the key stays
    // set, the countdown is reloaded in every step.
    const int bits = m_quittieren > 0 ? 0xFFFF : 0;
    for (int k = 0; k < 15; ++k)
        set(L, Quittierregister + k, bits);
    if (m_quittieren > 0)
        --m_quittieren;
}

void DemoSimulation::meldungen(PlcImage &L)
{
    for (int k = 0; k < 2; ++k) {
        const bool an = L.word(Pumpe1 + k) != 0;
        if (an == m_pumpeAn[size_t(k)])
            continue;
        // A switching-on waits until the register is free.
        if (an && !melden(L, MeldungPumpeEin, uint32_t(k + 1)))
            continue;
        // Reached only when the message was placed or the pump went off. If both pumps start
        // together, pump 1 takes the register and pump 2 is tried again in later steps.
        m_pumpeAn[size_t(k)] = an;
    }
}

void DemoSimulation::bildanforderung(PlcImage &L)
{
    if (!m_timers.abgelaufen(Timer12s, true))
        return;
    // Restarted before the picture is checked, so a picture outside 10 to 22 simply waits another
    // period. Inside it the request moves on by one, and 22 leads back to 10.
    m_timers.neustart(Timer12s);
    const uint16_t bild = L.word(22);
    if (bild >= 10 && bild <= 21)
        set(L, 0, bild + 1);
    else if (bild == 22)
        set(L, 0, 10);
}

void DemoSimulation::tank(PlcImage &L)
{
    // With the start values a step adds 100 and drains 25. At 9975 the level is capped to 10000
    // and fast filling ends; from then on it gains 1 and loses 25 per step, until it falls below
    // 200 and fast filling returns.
    if (bit(L, 105, 1)) {
        set(L, 111, L.word(111) + (bit(L, 110, 0) ? L.word(112) : 1));
        if (L.word(111) > 10000) {
            set(L, 111, 10000);
            setBit(L, 110, 0, false);
        }
    }
    if (bit(L, 105, 2)) {
        if (bit(L, 110, 2)) {
            // Drains only when the level exceeds the amount, since the unsigned word would
            // otherwise wrap below 0.
            if (L.word(113) < L.word(111))
                set(L, 111, L.word(111) - L.word(113));
        } else if (L.word(111) > 0) {
            set(L, 111, L.word(111) - 1);
        }
        if (L.word(111) < 200 && bit(L, 105, 1))
            setBit(L, 110, 0, true);
    }
}

void DemoSimulation::antriebe(PlcImage &L)
{
    // The order matters, because later bits are derived from bits of word 117 set just above. The
    // start value 214 in word 105 turns on bits 1, 0, 3, 4 and 5, which is 59.
    setBit(L, 117, 1, bit(L, 105, 1));
    setBit(L, 117, 0, bit(L, 105, 0) || (bit(L, 105, 2) && bit(L, 117, 1)));
    setBit(L, 117, 2, bit(L, 105, 5) && bit(L, 117, 0));
    setBit(L, 117, 3, bit(L, 105, 4) && bit(L, 117, 0));
    // Bit 3 wins over bit 6 and clears it in the command word itself, so bit 6 stays off after bit
    // 3 is released.
    if (bit(L, 105, 3))
        setBit(L, 105, 6, false);
    setBit(L, 117, 4, (bit(L, 105, 3) && bit(L, 117, 0)) || (bit(L, 105, 6) && bit(L, 117, 3)));
    setBit(L, 117, 5, bit(L, 105, 7) && bit(L, 117, 4));
}

void DemoSimulation::rampen(PlcImage &L)
{
    for (int k = 0; k < 3; ++k) {
        const int i = 100 + k;
        if (bit(L, 103, k)) {
            if (L.word(i) > 0)
                set(L, i, L.word(i) - 20);
        } else if (L.word(i) < 10000) {
            set(L, i, L.word(i) + 20);
        }
    }
    // The direction is changed before the step is taken: at 100 it turns down and gives 99, at 0
    // it turns up and gives 1.
    if (L.word(116) == 0)
        set(L, 115, 0);
    if (L.word(116) == 100)
        set(L, 115, 1);
    set(L, 116, L.word(115) == 1 ? L.word(116) - 1 : L.word(116) + 1);
}

void DemoSimulation::zaehler(PlcImage &L)
{
    if (L.word(500) != 0) {
        set(L, 503, L.word(503) + 1);
        // With 14 in word 505 the count shows at most 13; on reaching 14 it is replaced by word
        // 504 in the same step.
        if (L.word(503) >= L.word(505))
            set(L, 503, L.word(504));
    }
    if (L.word(501) != 0) {
        set(L, 506, L.word(506) - 1);
        // Below 0 the word wraps to 65535; read as signed it is -1 and still counts as at or under
        // a limit of 0.
        if (vorzeichen(L.word(506)) <= static_cast<int>(L.word(507)))
            set(L, 506, L.word(508));
    }
    // Random noise plus a pull of one fiftieth of the distance to word 510. For a target of 1000
    // and a value of 0 the pull is 20; below a distance of 50 the integer division makes it 0.
    if (L.word(502) != 0) {
        set(L, 509, L.word(509) + zufall());
        if (L.word(509) > 5)
            set(L, 509, L.word(509) - zufall());
        set(L, 509, L.word(509) + (vorzeichen(L.word(510)) - vorzeichen(L.word(509))) / 50);
    }
}

void DemoSimulation::schrittzaehler(PlcImage &L)
{
    // Each word has its own period: word 600 alternates between 0 and 1, word 605 runs from 0 to
    // 10.
    constexpr int Letzter[] = {1, 3, 4, 5, 8, 10};
    for (int k = 0; k < 6; ++k)
        weiterzaehlen(L, 600 + k, Letzter[k]);
}

void DemoSimulation::winkel(PlcImage &L)
{
    set(L, 511, L.word(511) + 1);
    if (L.word(511) > 3600)
        set(L, 511, L.word(511) - 3600);
    // Word 511 is an angle in tenths of a degree. At 900 the sine word is 1000 and the cosine word
    // 0.
    const double bogen = L.word(511) * std::numbers::pi / 1800;
    set(L, 512, static_cast<int>(Rounding::halfEven(std::sin(bogen) * 1000)));
    set(L, 513, static_cast<int>(Rounding::halfEven(std::cos(bogen) * 1000)));
}

void DemoSimulation::uhren(PlcImage &L)
{
    if (m_timers.abgelaufen(Timer1s, true)) {
        // Word 516 flips at each expiry, and word 514 counts only when it falls back to 0, so on
        // every second expiry.
        if (L.word(516) != 0) {
            weiterzaehlen(L, 514, 65530);
            set(L, 516, 0);
        } else {
            set(L, 516, 1);
        }
    }
    if (m_timers.abgelaufen(Timer10s, true))
        weiterzaehlen(L, 515, 65530);
    if (m_timers.abgelaufen(Timer2500ms, true))
        weiterzaehlen(L, 606, 4);
}

} // namespace qvx::rt
