// When the error panel of the main form appears and goes.
#include "Fehlerpanelregel.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qvx::rt;
using Aktion = Fehlerpanelregel::Aktion;

namespace {

std::vector<Aktion> melden(Fehlerpanelregel &regel, const std::vector<uint16_t> &codes)
{
    std::vector<Aktion> aktionen;
    for (uint16_t code : codes)
        aktionen.push_back(regel.melden(code));
    return aktionen;
}

} // namespace

TEST(Fehlerpanelregel, ASteadyErrorShowsWithItsFourthReportAndAGoodOneHidesIt)
{
    Fehlerpanelregel regel;
    melden(regel, {0, 0});
    EXPECT_EQ(melden(regel, {5, 5, 5, 5}),
              (std::vector<Aktion>{Aktion::Nichts, Aktion::Nichts, Aktion::Nichts, Aktion::Zeigen}));
    EXPECT_EQ(regel.melden(5), Aktion::Nichts);  // still shown
    EXPECT_EQ(regel.melden(0), Aktion::Verbergen);
    EXPECT_EQ(regel.ErrorSeriCout, 0);
    EXPECT_EQ(melden(regel, {5, 5, 5, 5}),
              (std::vector<Aktion>{Aktion::Nichts, Aktion::Nichts, Aktion::Nichts, Aktion::Zeigen}));
}

TEST(Fehlerpanelregel, AlternatingErrorsCountTheirRepeats)
{
    Fehlerpanelregel regel;
    regel.melden(0);
    // 3, 3 counts one repeat; 7, 7 the second; 3, 3 the third: shown.
    EXPECT_EQ(melden(regel, {3, 3, 7, 7, 3}), (std::vector<Aktion>(5, Aktion::Nichts)));
    EXPECT_EQ(regel.melden(3), Aktion::Zeigen);
    // A different error while the count stays above 2 is shown at once.
    EXPECT_EQ(regel.melden(9), Aktion::Zeigen);
}

TEST(Fehlerpanelregel, TheFirstGoodReportClearsAndLaterGoodOnesDoNothing)
{
    Fehlerpanelregel regel;
    EXPECT_EQ(regel.melden(0), Aktion::Verbergen);
    EXPECT_EQ(regel.melden(0), Aktion::Nichts);
    EXPECT_EQ(regel.LetzterFehlerCode, 0);
}
