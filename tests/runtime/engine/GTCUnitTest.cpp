/*
 * Drives the software timer table by hand: a test allocates a timer, sets its period in
 * milliseconds, calls the tick and polls the elapsed flag. The timer tests use a table of their
 * own, except one that goes through the swtimer functions to the table shared by the run, where an
 * allocated timer stays after the test. The millisecond clock is checked against a real sleep.
 */
#include "GTCUnit.h"

#include <gtest/gtest.h>

#include <thread>

using namespace qvx::rt;

namespace {

// Polling clears the flag, so a second call measures the next period from its start; -1 means the
// limit passed without the timer elapsing.
int ticksBisAbgelaufen(SoftwareTimerTable &t, int n, int hoechstens)
{
    for (int i = 1; i <= hoechstens; ++i) {
        t.tick();
        if (t.abgelaufen(n, true))
            return i;
    }
    return -1;
}

TEST(TimeBase, TheTickCountsMillisecondsAndNeverGoesBack)
{
    const uint64_t vorher = GetTick64();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const uint64_t nachher = GetTick64();
    EXPECT_GE(nachher - vorher, 20u);
    EXPECT_LT(nachher - vorher, 5000u);
}

TEST(SoftwareTimers, PeriodsInTicksOf100Ms)
{
    struct Row { const char *name; int32_t ms; int32_t reload; int periode; };
    // The reload is ms / 100 rounded down: 1499 gives 14. A reload of 0 still elapses, on each
    // tick.
    const Row rows[] = {{"transferBlock", 1400, 14, 14}, {"belowOneTick", 50, 0, 1}, {"oneTick", 100, 1, 1},
                        {"roundedDown", 1499, 14, 14}, {"twelveSeconds", 12000, 120, 120}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SoftwareTimerTable t;
        const int n = t.anlegen();
        t.setzen(n, row.ms);
        EXPECT_EQ(t.eintrag(n).reload, row.reload);
        EXPECT_EQ(ticksBisAbgelaufen(t, n, 1000), row.periode);
        EXPECT_EQ(ticksBisAbgelaufen(t, n, 1000), row.periode);
    }
}

TEST(SoftwareTimers, ElapsingIsAFlagThatStaysUntilCleared)
{
    SoftwareTimerTable t;
    const int n = t.anlegen();
    t.setzen(n, 200);
    t.tick();
    EXPECT_FALSE(t.abgelaufen(n, false));
    t.tick();
    EXPECT_TRUE(t.abgelaufen(n, false));
    EXPECT_TRUE(t.abgelaufen(n, true));
    EXPECT_FALSE(t.abgelaufen(n, true));
    // One tick into a period of two; the restart begins it anew, so the tick that follows is again
    // the first.
    t.tick();
    t.neustart(n);
    t.tick();
    EXPECT_FALSE(t.abgelaufen(n, false));
}

TEST(SoftwareTimers, AllocationAndNumbersOutsideTheTable)
{
    SoftwareTimerTable t;
    for (int i = 1; i <= SoftwareTimerTable::Anzahl; ++i)
        ASSERT_EQ(t.anlegen(), i);
    EXPECT_EQ(t.anlegen(), 0);
    for (int n : {0, 101, -1}) {
        t.setzen(n, 100);
        t.neustart(n);
        EXPECT_FALSE(t.abgelaufen(n, true));
        EXPECT_FALSE(t.eintrag(n).aktiv);
    }
    t.alleLoeschen();
    EXPECT_EQ(t.anlegen(), 1);
}

TEST(SoftwareTimers, AnUnallocatedTimerDoesNotRun)
{
    SoftwareTimerTable t;
    t.setzen(7, 100);
    t.tick();
    EXPECT_FALSE(t.abgelaufen(7, false));
}

TEST(SoftwareTimers, TheRunsTableStartsWithFiveTimers)
{
    const int32_t perioden[] = {120, 2, 10, 25, 100};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(swtimer().eintrag(n).aktiv);
        EXPECT_EQ(swtimer().eintrag(n).reload, perioden[n - 1]);
    }
    const int neu = swtimer_anlegen();
    EXPECT_GE(neu, 6);
    swtimer_setzen(neu, 100);
    swtimer_tick();
    EXPECT_TRUE(swtimer_abgelaufen(neu, true));
    swtimer_neustart(neu);
    EXPECT_FALSE(swtimer_abgelaufen(neu, false));
}

TEST(SoftwareTimers, PollingFromAnotherThreadWhileTicking)
{
    SoftwareTimerTable t;
    const int n = t.anlegen();
    t.setzen(n, 0);
    int gesehen = 0;
    std::thread leser([&] {
        for (int i = 0; i < 20000; ++i)
            gesehen += t.abgelaufen(n, true) ? 1 : 0;
    });
    for (int i = 0; i < 20000; ++i)
        t.tick();
    leser.join();
    // The reader may finish before the first tick; the flag left standing is then counted here,
    // after the join.
    EXPECT_GT(gesehen + (t.abgelaufen(n, true) ? 1 : 0), 0);
}

} // namespace
