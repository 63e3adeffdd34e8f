/*
 * Tests grouping and ungrouping on small pictures of numbered lines. Marks steer both calls:
 * grouping gathers the marked objects into one group at the end of the list, and ungrouping
 * replaces marked groups by their members, also at the end. A new group comes out marked, so
 * ungrouping can follow at once. The order and nesting are compared as text, with brackets around
 * each group.
 */
#include "Gruppieren.h"
#include "ObjektTestHilfen.h"
#include "tBild.h"
#include "tObjektGrafikGruppe.h"
#include "tObjektLinie.h"

#include <gtest/gtest.h>

namespace {

// A picture of lines named "1" to "n", those in `markiert` marked.
void fuellen(tBild &bild, int n, std::initializer_list<int> markiert)
{
    for (int i = 1; i <= n; ++i) {
        auto l = std::make_unique<tObjektLinie>();
        // Line i stands upright at x = i, so the left edge of a group equals its smallest number;
        // the check for left = 1 below relies on this.
        l->punkt = {tpunkt{double(i), 0}, tpunkt{double(i), 10}};
        l->Objektname = QString::number(i);
        l->NeuBerechnen();
        if (std::find(markiert.begin(), markiert.end(), i) != markiert.end())
            l->setmarkiert(true);
        bild.bildobjekte.push_back(std::move(l));
    }
}

// Calls itself for groups, so a group within a group reads as "4 [3 [1 2]]".
QString namen(const tGrafikObjektArray &liste)
{
    QStringList ergebnis;
    for (const auto &o : liste)
        ergebnis << (o->ifgruppenobject()
                         ? u'[' + namen(static_cast<tObjektGrafikGruppe &>(*o).Items) + u']'
                         : o->Objektname);
    return ergebnis.join(u' ');
}

} // namespace

TEST(Gruppieren, GroupAndUngroupMoveTheMarkedObjectsToTheEnd)
{
    struct Fall {
        const char *name;
        std::initializer_list<int> markiert;
        bool gruppiert;
        const char *danach;
        const char *aufgeloest;
    };
    const Fall faelle[] = {
        {"none", {}, false, "1 2 3 4", "1 2 3 4"},
        {"onlyOne", {2}, false, "1 2 3 4", "1 2 3 4"},
        {"twoInTheirOrder", {3, 1}, true, "2 4 [1 3]", "2 4 1 3"},
        {"all", {1, 2, 3, 4}, true, "[1 2 3 4]", "1 2 3 4"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tBild bild;
        fuellen(bild, 4, fall.markiert);
        EXPECT_EQ(bild_gruppieren(bild), fall.gruppiert);
        EXPECT_EQ(namen(bild.bildobjekte), fall.danach);
        // Grouping that is refused, with fewer than two marked objects, must leave no undo step
        // behind.
        EXPECT_EQ(bild.GetUndoCount(), fall.gruppiert ? 1 : 0);
        if (fall.gruppiert) {
            // Used only within this block, since the ungrouping below dissolves the group it
            // refers to.
            auto &g = static_cast<tObjektGrafikGruppe &>(*bild.bildobjekte.back());
            EXPECT_TRUE(g.getmarkiert());
            EXPECT_FALSE(g.Items[0]->getmarkiert());
            EXPECT_EQ(g.left, 1);
        }
        EXPECT_EQ(bild_gruppen_aufloesen(bild), fall.gruppiert ? 1 : 0);
        EXPECT_EQ(namen(bild.bildobjekte), fall.aufgeloest);
        // Takes back the ungrouping alone: "2 4 1 3" becomes "2 4 [1 3]" again, not "1 2 3 4".
        bild.UnDoPop();
        if (fall.gruppiert) {
            EXPECT_EQ(namen(bild.bildobjekte), fall.danach);
        }
    }
}

TEST(Gruppieren, UngroupDissolvesOnlyTheOuterBracketOfMarkedGroups)
{
    tBild bild;
    fuellen(bild, 4, {1, 2});
    ASSERT_TRUE(bild_gruppieren(bild));
    bild.bildobjekte[0]->setmarkiert(true);
    ASSERT_TRUE(bild_gruppieren(bild));
    EXPECT_EQ(namen(bild.bildobjekte), "4 [3 [1 2]]");
    EXPECT_EQ(bild_gruppen_aufloesen(bild), 1);
    EXPECT_EQ(namen(bild.bildobjekte), "4 3 [1 2]");
}

TEST(Gruppieren, UngroupMarksTheFreedMembers)
{
    tBild bild;
    fuellen(bild, 5, {1, 3, 5});
    ASSERT_TRUE(bild_gruppieren(bild));
    EXPECT_EQ(namen(bild.bildobjekte), "2 4 [1 3 5]");
    EXPECT_EQ(bild_gruppen_aufloesen(bild), 1);
    EXPECT_EQ(namen(bild.bildobjekte), "2 4 1 3 5");
    std::vector<bool> markiert;
    for (const auto &o : bild.bildobjekte)
        markiert.push_back(o->getmarkiert());
    // The flags follow the new order 2 4 1 3 5. The extra parentheses keep the macro from
    // splitting the list at its commas.
    EXPECT_EQ(markiert, (std::vector<bool>{false, false, true, true, true}));
}
