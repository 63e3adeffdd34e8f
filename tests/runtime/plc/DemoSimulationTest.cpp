#include "DemoSimulation.h"

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

// A timer table laid out as the runtime's: 12 s, 200 ms, 1 s, 2.5 s, 10 s.
class Demo : public ::testing::Test {
protected:
    Demo()
    {
        for (const int32_t ms : {12000, 200, 1000, 2500, 10000})
            timers.setzen(timers.anlegen(), ms);
        DemoSimulation::startwerte(L);
    }

    void steps(int n)
    {
        for (int k = 0; k < n; ++k)
            simulation.Demo_Simulation(L);
    }
    void ticks(int n)
    {
        for (int k = 0; k < n; ++k)
            timers.tick();
    }
    int16_t signedWord(int i) const { return static_cast<int16_t>(L.word(i)); }

    SoftwareTimerTable timers;
    DemoSimulation simulation{timers};
    PlcImage L;
};

} // namespace

TEST_F(Demo, ConnectingSetsTheStartValues)
{
    const std::pair<int, uint16_t> expected[] = {{105, 214}, {110, 5}, {112, 100}, {113, 25},
                                                 {118, 1},   {200, 1}, {502, 1},   {505, 14}};
    for (const auto &[index, value] : expected)
        EXPECT_EQ(L.word(index), value) << index;
    EXPECT_EQ(L.word(111), 0);
}

TEST_F(Demo, TheTankFillsToTheTopAndThenDrains)
{
    steps(1);
    EXPECT_EQ(L.word(111), 75);  // +100 in, -25 out
    int n = 1;
    while ((L.word(110) & 1) != 0 && n < 1000) {
        steps(1);
        ++n;
    }
    EXPECT_EQ(L.word(111), 9975);  // capped at 10000, then drained once
    steps(1);
    EXPECT_EQ(L.word(111), 9951);  // the inlet is closed: +1 - 25
    while (L.word(111) >= 200 && n < 2000) {
        steps(1);
        ++n;
    }
    EXPECT_EQ(L.word(110) & 1, 1);  // low level opens the inlet again
}

TEST_F(Demo, MotorBitsFollowTheSwitches)
{
    steps(1);
    EXPECT_EQ(L.word(117), 0b111011);
    L.setWord(105, static_cast<uint16_t>(L.word(105) | 1 << 3));
    steps(1);
    EXPECT_EQ(L.word(105) & 1 << 6, 0);  // bit 3 clears bit 6
    EXPECT_EQ(L.word(117) & 1 << 4, 1 << 4);
}

TEST_F(Demo, RampsTriangleAndAngle)
{
    steps(100);
    EXPECT_EQ(L.word(116), 100);
    EXPECT_EQ(L.word(100), 2000);
    steps(1);
    EXPECT_EQ(L.word(116), 99);
    steps(349);
    EXPECT_EQ(L.word(511), 450);
    EXPECT_EQ(L.word(512), 707);
    EXPECT_EQ(L.word(513), 707);
    EXPECT_EQ(L.word(100), 9000);
    steps(450);
    EXPECT_EQ(L.word(512), 1000);
    EXPECT_EQ(L.word(513), 0);
    EXPECT_EQ(L.word(100), 10000);  // stops at the top
    L.setWord(103, 1);
    steps(1);
    EXPECT_EQ(L.word(100), 9980);
    EXPECT_EQ(L.word(101), 10000);
    steps(1799);
    EXPECT_EQ(L.word(511), 2700);
    EXPECT_EQ(signedWord(512), -1000);
    steps(901);
    EXPECT_EQ(L.word(511), 1);  // 3600 is followed by 1
}

TEST_F(Demo, CountersWrapAtTheirLimits)
{
    L.setWord(500, 1);
    L.setWord(504, 2);
    L.setWord(501, 1);
    L.setWord(508, 50);
    steps(13);
    EXPECT_EQ(L.word(503), 13);
    steps(1);
    EXPECT_EQ(L.word(503), 2);  // 14 reached: back to L[504]
    EXPECT_EQ(L.word(506), 37);  // 0 - 1 is -1 <= 0: 50, then down by one per step
    EXPECT_EQ(L.word(600), 0);  // 14 steps of 0..1
    EXPECT_EQ(L.word(601), 2);  // 0..3
    EXPECT_EQ(L.word(605), 3);  // 0..10
}

TEST_F(Demo, TheNoisyValueSettlesNearItsTarget)
{
    L.setWord(510, 1000);
    steps(1000);
    EXPECT_GE(L.word(509), 900);
    EXPECT_LE(L.word(509), 1100);
}

TEST_F(Demo, TimersDriveThePictureRequestAndTheClocks)
{
    L.setWord(22, 15);
    ticks(119);  // the 1 s, 2.5 s and 10 s timers have elapsed, the 12 s one not yet
    steps(1);
    EXPECT_EQ(L.word(0), 0);
    EXPECT_EQ(L.word(516), 1);  // first half of a second
    EXPECT_EQ(L.word(514), 0);
    EXPECT_EQ(L.word(515), 1);
    EXPECT_EQ(L.word(606), 1);
    ticks(1);  // 12 s and 1 s
    steps(1);
    EXPECT_EQ(L.word(0), 16);
    EXPECT_EQ(L.word(516), 0);
    EXPECT_EQ(L.word(514), 1);  // counts every second second
    EXPECT_EQ(L.word(515), 1);
    EXPECT_EQ(L.word(606), 1);

    L.setWord(22, 22);
    L.setWord(514, 65530);
    ticks(120);
    steps(1);
    EXPECT_EQ(L.word(0), 10);  // 22 is followed by 10
    ticks(10);
    steps(1);
    EXPECT_EQ(L.word(514), 0);  // 65530 is followed by 0

    L.setWord(22, 9);
    ticks(120);
    steps(1);
    EXPECT_EQ(L.word(0), 10);  // no request outside 10..22
}

TEST_F(Demo, TheDemoProjectsAlarmBitsFollowThePumpClockTheTankAndTheTemperature)
{
    using S = DemoSimulation;
    struct Fall {
        uint16_t takt, tank, temperatur;
        uint16_t bits, stoerung;
    };
    const Fall faelle[] = {
        {0, 0, 0, 0, 0},
        {1, 0, 0, 0b0010, 1},   // pump 1 by the 2.5 s clock
        {2, 0, 0, 0, 0},
        {3, 0, 0, 0b0100, 2},   // pump 2
        {0, 9500, 0, 0b0001, 0},  // the tank nearly full
        {0, 0, 85, 0b1000, 0},    // the temperature too high
        {1, 9500, 85, 0b1011, 1},
    };
    for (const Fall &f : faelle) {
        L.setWord(606, f.takt);
        L.setWord(111, f.tank);
        L.setWord(S::Temperatur, f.temperatur);
        steps(1);
        EXPECT_EQ(L.word(S::Alarmwort), f.bits) << f.takt << " " << f.tank << " " << f.temperatur;
        EXPECT_EQ(L.word(S::Stoerwort), f.stoerung) << f.takt;
    }
}

TEST_F(Demo, AWrittenAcknowledgeWordSetsTheRegisterForAFewSteps)
{
    using S = DemoSimulation;
    steps(1);
    EXPECT_EQ(L.word(S::Quittierregister), 0);
    // The key's word is set and reset again before the next step.
    L.setWord(S::Quittiertaste, 0xFFFF);
    simulation.geschrieben(L, S::Quittiertaste - 1, 3);
    L.setWord(S::Quittiertaste, 0);
    for (int k = 0; k < S::QuittierSchritte; ++k) {
        steps(1);
        for (int w = 0; w < 15; ++w)
            EXPECT_EQ(L.word(S::Quittierregister + w), 0xFFFF) << k << " " << w;
    }
    steps(1);
    EXPECT_EQ(L.word(S::Quittierregister), 0);
    // A written word beside it does not count.
    L.setWord(S::Quittiertaste, 0xFFFF);
    simulation.geschrieben(L, S::Quittiertaste + 1, 2);
    L.setWord(S::Quittiertaste, 0);
    steps(1);
    EXPECT_EQ(L.word(S::Quittierregister), 0);
}

TEST_F(Demo, TheStartAndASwitchedOnPumpAreMessagesThatWaitForAFreeRegister)
{
    using S = DemoSimulation;
    EXPECT_EQ(L.word(S::Melderegister), S::MeldungGestartet);
    for (int w = 1; w <= 3; ++w)  // the clock time in BCD
        for (int stelle = 0; stelle < 16; stelle += 4)
            EXPECT_LE(L.word(S::Melderegister + w) >> stelle & 0xF, 9) << w;
    L.setWord(S::Pumpe2, 0xFFFF);
    steps(3);
    EXPECT_EQ(L.word(S::Melderegister), S::MeldungGestartet);  // the runtime has not taken it yet
    L.setWord(S::Melderegister, 0);
    steps(1);
    EXPECT_EQ(L.word(S::Melderegister), S::MeldungPumpeEin);
    EXPECT_EQ(L.word(S::Melderegister + 4), 0);
    EXPECT_EQ(L.word(S::Melderegister + 5), 2);
    L.setWord(S::Melderegister, 0);
    steps(1);
    EXPECT_EQ(L.word(S::Melderegister), 0);  // once per switching on
    L.setWord(S::Pumpe2, 0);
    L.setWord(S::Pumpe1, 0xFFFF);
    steps(1);
    EXPECT_EQ(L.word(S::Melderegister + 5), 1);
}
