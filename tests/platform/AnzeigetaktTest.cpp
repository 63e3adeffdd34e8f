/*
 * Checks that faellig() grants one repaint at once and refuses further ones until the interval has
 * passed or zuruecksetzen() is called; a granted repaint starts the wait again.
 */
#include "Anzeigetakt.h"

#include <QThread>

#include <gtest/gtest.h>

using qvx::Anzeigetakt;

TEST(Anzeigetakt, TheFirstRepaintIsDueAtOnceAndTheNextOnlyAfterTheInterval)
{
    Anzeigetakt takt(60000);
    EXPECT_TRUE(takt.faellig());
    for (int i = 0; i < 1000; ++i)
        ASSERT_FALSE(takt.faellig()) << i;
    takt.zuruecksetzen();
    EXPECT_TRUE(takt.faellig());
    EXPECT_FALSE(takt.faellig());
}

TEST(Anzeigetakt, AfterTheIntervalOneRepaintIsDue)
{
    Anzeigetakt takt(5);
    ASSERT_TRUE(takt.faellig());
    QThread::msleep(20);
    EXPECT_TRUE(takt.faellig());
}
