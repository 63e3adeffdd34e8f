#include "RecordingDisplayModes.h"
#include "ScopedService.h"
#include "ScreenDisplayModes.h"

#include <gtest/gtest.h>

using namespace qvx;

TEST(DisplayModes, ScreenOffersOnlyItsCurrentMode)
{
    ScreenDisplayModes screen;
    const DisplayMode current = screen.current();
    EXPECT_GT(current.width, 0);
    EXPECT_GT(current.height, 0);
    EXPECT_GT(current.bitsPerPixel, 0);
    EXPECT_EQ(screen.modes(), QList<DisplayMode>({current}));
}

TEST(DisplayModes, ScreenCannotChangeButToItsCurrentMode)
{
    ScreenDisplayModes screen;
    const DisplayMode current = screen.current();
    QString error;
    EXPECT_EQ(screen.change(current, &error), DisplayModes::Change::Done);
    EXPECT_TRUE(error.isEmpty());

    // Wider than the current mode, so it can't equal the one mode on offer.
    const DisplayMode other{current.width + 16, current.height, current.bitsPerPixel};
    EXPECT_EQ(screen.change(other, &error), DisplayModes::Change::Unsupported);
    EXPECT_TRUE(error.contains(other.toString())) << error.toStdString();
    EXPECT_EQ(screen.current(), current);
    // Size alone doesn't decide, the colour depth must match too. The null pointer shows that a
    // caller may do without the error text.
    EXPECT_EQ(screen.change(DisplayMode{current.width, current.height, 8}, nullptr), DisplayModes::Change::Unsupported);
}

TEST(DisplayModes, StandInSwitchesToAvailableModesOnly)
{
    RecordingDisplayModes fake;
    fake.available = {{800, 600, 32}, {1024, 768, 32}};
    ScopedService<DisplayModes> scoped(fake);
    DisplayModes &display = DisplayModes::instance();
    ASSERT_EQ(&display, &fake);

    EXPECT_EQ(display.change({1024, 768, 32}, nullptr), DisplayModes::Change::Done);
    EXPECT_EQ(display.current(), DisplayMode({1024, 768, 32}));
    QString error;
    EXPECT_EQ(display.change({1280, 800, 32}, &error), DisplayModes::Change::Unsupported);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(display.current(), DisplayMode({1024, 768, 32}));
    // The refused request is recorded as well.
    EXPECT_EQ(fake.requests, QList<DisplayMode>({{1024, 768, 32}, {1280, 800, 32}}));
}

TEST(DisplayModes, RealDisplayIsTheDefault)
{
    EXPECT_NE(dynamic_cast<ScreenDisplayModes *>(&DisplayModes::instance()), nullptr);
}
