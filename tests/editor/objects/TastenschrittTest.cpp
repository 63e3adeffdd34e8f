/*
 * Checks moving marked objects by a key step without letting them leave the screen. The table test
 * puts one square near an edge and asks first whether a step is possible, then takes it, and both
 * answers have to agree. The last test puts several objects side by side to show that each is
 * judged by its own position.
 */
#include "Tastenschritt.h"
#include "tObjektRechteck.h"

#include <gtest/gtest.h>

namespace {

const QSize Schirm(640, 480);

std::unique_ptr<tObjektRechteck> rechteck(double links, double oben, double breite, double hoehe, bool markiert)
{
    auto r = std::make_unique<tObjektRechteck>();
    // platzieren takes two opposite corners, so width and height are added to the left and top
    // edges.
    r->platzieren(links, oben, links + breite, oben + hoehe);
    r->setmarkiert(markiert);
    return r;
}

// A step counts only if the square stays clear of the border. On the left 2 - 1 = 1 is allowed and
// 1 - 1 = 0 is not. On the right a square at 619 ends at 629 and may reach 639, while one at 620
// would reach 640 and stays.
struct SchrittFall {
    const char *name;
    double links, oben;
    int dx, dy;
    bool bewegt;
};

class TastenschrittTest : public ::testing::TestWithParam<SchrittFall> {};

TEST_P(TastenschrittTest, MovesOnlyInsideTheScreen)
{
    const SchrittFall &f = GetParam();
    tGrafikObjektArray objekte;
    objekte.push_back(rechteck(f.links, f.oben, 10, 10, true));
    EXPECT_EQ(tastenschritt_moeglich(objekte, f.dx, f.dy, Schirm), f.bewegt);
    EXPECT_EQ(markierte_schieben(objekte, f.dx, f.dy, Schirm), f.bewegt ? 1 : 0);
    // A refused step leaves the position as it was; the object is not pushed up to the edge by a
    // shorter step.
    EXPECT_EQ(objekte[0]->left, f.bewegt ? f.links + f.dx : f.links);
    EXPECT_EQ(objekte[0]->top, f.bewegt ? f.oben + f.dy : f.oben);
}

// Right and bottom edges of 10-pixel squares: left + 10 and top + 10.
INSTANTIATE_TEST_SUITE_P(
    Faelle, TastenschrittTest,
    ::testing::Values(SchrittFall{"LeftAtOneStays", 1, 50, -1, 0, false},
                      SchrittFall{"LeftAtTwoMovesToOne", 2, 50, -1, 0, true},
                      SchrittFall{"UpAtOneStays", 50, 1, 0, -1, false},
                      SchrittFall{"UpAtTwoMovesToOne", 50, 2, 0, -1, true},
                      SchrittFall{"GridRightElevenFromTheEdgeMoves", 640 - 11 - 10, 50, 10, 0, true},
                      SchrittFall{"GridRightTenFromTheEdgeStays", 640 - 10 - 10, 50, 10, 0, false},
                      SchrittFall{"GridDownElevenFromTheEdgeMoves", 50, 480 - 11 - 10, 0, 10, true},
                      SchrittFall{"GridDownTenFromTheEdgeStays", 50, 480 - 10 - 10, 0, 10, false},
                      SchrittFall{"NoStepNoMove", 50, 50, 0, 0, false}),
    [](const ::testing::TestParamInfo<SchrittFall> &info) { return std::string(info.param.name); });

TEST(Tastenschritt, OnlyMarkedObjectsMoveAndEachByItsOwnEdge)
{
    tGrafikObjektArray objekte;
    objekte.push_back(rechteck(1, 50, 10, 10, true));   // at the edge
    objekte.push_back(rechteck(20, 50, 10, 10, true));  // free
    objekte.push_back(rechteck(40, 50, 10, 10, false)); // not marked
    // The first square would land on 0 and stays, but that does not hold back the second. The
    // result counts the objects that moved, not the marked ones.
    EXPECT_EQ(markierte_schieben(objekte, -1, 0, Schirm), 1);
    EXPECT_EQ(objekte[0]->left, 1);
    EXPECT_EQ(objekte[1]->left, 19);
    EXPECT_EQ(objekte[2]->left, 40);

    // The one object still marked is the one at the edge, so no step is left to take.
    objekte[1]->setmarkiert(false);
    EXPECT_FALSE(tastenschritt_moeglich(objekte, -1, 0, Schirm));
}

} // namespace
