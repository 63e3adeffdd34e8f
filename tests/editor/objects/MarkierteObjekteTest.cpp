/*
 * Checks the operations that work on the marked objects of a picture: ordering, turning,
 * mirroring, centring, duplicating, counting, restyling and setting the handle mode. Small
 * builders make pictures from strings in which a capital letter means a marked object, and namen
 * turns the result back into a string. The tests differ in how marks inside groups count, so many
 * of them place a marked member in an unmarked group or mark a group as a whole.
 */
#include "MarkierteObjekte.h"
#include "ObjektTestHilfen.h"
#include "tObjektGrafikGruppe.h"
#include "tObjektLinie.h"
#include "tObjektRechteck.h"

#include <gtest/gtest.h>

namespace {

// A vertical line at x named `name`.
std::unique_ptr<tGrafikobjekt> linie(const QString &name, double x = 0, bool markiert = false)
{
    auto l = std::make_unique<tObjektLinie>();
    l->punkt = {tpunkt{x, 0}, tpunkt{x, 10}};
    l->Objektname = name;
    l->NeuBerechnen();
    l->setmarkiert(markiert);
    return l;
}

// Objects named by the letters of `namen`; capitals are marked.
tGrafikObjektArray liste(QStringView namen)
{
    tGrafikObjektArray l;
    // The name is put in capitals whatever the mark, so "aBc" gives A, B and C with B marked, and
    // expected results read the same for marked and unmarked objects.
    for (QChar c : namen)
        l.push_back(linie(QString(c.toUpper()), 0, c.isUpper()));
    return l;
}

std::unique_ptr<tObjektGrafikGruppe> gruppe(QStringView namen, const QString &name = QStringLiteral("G"))
{
    auto g = std::make_unique<tObjektGrafikGruppe>();
    for (auto &o : liste(namen)) {
        // The mark is read before the move, because `o` is empty afterwards, and is set again on
        // the member once it is in the group.
        const bool m = o->getmarkiert();
        g->appendobj(std::move(o));
        g->Items.back()->setmarkiert(m);
    }
    g->Objektname = name;
    return g;
}

QString namen(const tGrafikObjektArray &objekte)
{
    // A group is written as its name with the members in parentheses, at any depth, for example "A
    // G(Z X Y) B".
    QStringList ergebnis;
    for (const auto &o : objekte)
        ergebnis << (o->ifgruppenobject()
                         ? o->Objektname + u'(' + namen(static_cast<tObjektGrafikGruppe &>(*o).Items) + u')'
                         : o->Objektname);
    return ergebnis.join(u' ');
}

} // namespace

TEST(MarkierteObjekte, ZOrderMovesTheMarkedOnesAtEveryLevel)
{
    struct Fall {
        const char *name;
        const char16_t *vorher;
        Anordnung art;
        const char *danach;
    };
    // The start of the list is the back and its end the front. In aBcDe the marked B and D keep
    // their order when sent to the back, giving B D A C E. Marked neighbours step as a block: aBCd
    // one back gives B C A D, not a swap among themselves. An object already at the end stays
    // there.
    const Fall faelle[] = {
        {"toBack", u"aBcDe", Anordnung::GanzNachHinten, "B D A C E"},
        {"toFront", u"aBcDe", Anordnung::GanzNachVorne, "A C E B D"},
        {"oneBack", u"aBcDe", Anordnung::EinsNachHinten, "B A D C E"},
        {"oneForward", u"aBcDe", Anordnung::EinsNachVorne, "A C B E D"},
        {"oneBackAdjacent", u"aBCd", Anordnung::EinsNachHinten, "B C A D"},
        {"oneForwardAdjacent", u"aBCd", Anordnung::EinsNachVorne, "A D B C"},
        {"oneBackAtTheBottom", u"Abc", Anordnung::EinsNachHinten, "A B C"},
        {"oneForwardAtTheTop", u"abC", Anordnung::EinsNachVorne, "A B C"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto objekte = liste(fall.vorher);
        // The result is true even in the two cases where the order stays as it was. It tells that
        // something was marked, as the unmarked list below shows, not that something moved.
        EXPECT_TRUE(markierte_anordnen(objekte, fall.art));
        EXPECT_EQ(namen(objekte), QString::fromLatin1(fall.danach));
    }
    auto keine = liste(u"abc");
    EXPECT_FALSE(markierte_anordnen(keine, Anordnung::GanzNachHinten));
    EXPECT_EQ(namen(keine), QStringLiteral("A B C"));
}

TEST(MarkierteObjekte, ZOrderMovesMembersMarkedOnTheirOwnWithinTheirGroup)
{
    tGrafikObjektArray objekte = liste(u"a");
    objekte.push_back(gruppe(u"xyZ"));
    objekte.push_back(linie(QStringLiteral("B")));
    objekte.front()->changed = false;
    // Cleared so that the check after the call can pass only if reordering the members sets the
    // flag on their group.
    objekte[1]->changed = false;
    EXPECT_TRUE(markierte_anordnen(objekte, Anordnung::GanzNachHinten));
    EXPECT_EQ(namen(objekte), QStringLiteral("A G(Z X Y) B"));
    EXPECT_TRUE(objekte[1]->changed);

    // A marked group moves as a whole; its member still marked moves
    // within it as well.
    objekte[1]->setmarkiert(true);
    EXPECT_TRUE(markierte_anordnen(objekte, Anordnung::GanzNachVorne));
    EXPECT_EQ(namen(objekte), QStringLiteral("A B G(X Y Z)"));
}

TEST(MarkierteObjekte, RotationAngleComesFromTheOption)
{
    struct Fall {
        // To the right the angle is brought into 0 to 359, so -90 becomes 270 and 360 becomes 0.
        // To the left it is 360 minus that value, so 0 gives 360 and not 0.
        int angle, rechts, links;
    } faelle[] = {{45, 45, 315}, {0, 0, 360}, {-90, 270, 90}, {360, 0, 360}, {90, 90, 270}};
    for (const Fall &f : faelle) {
        EXPECT_EQ(drehwinkel(f.angle, true), f.rechts) << f.angle;
        EXPECT_EQ(drehwinkel(f.angle, false), f.links) << f.angle;
    }
}

TEST(MarkierteObjekte, RotateMirrorAndCentreWorkOnTheMarkedOfTheLevel)
{
    tGrafikObjektArray objekte;
    auto l = std::make_unique<tObjektLinie>();
    l->punkt = {tpunkt{0, 0}, tpunkt{10, 0}};
    l->NeuBerechnen();
    l->setmarkiert(true);
    // The reference stays valid after the move into the list, since only the owning pointer moves
    // and not the line itself.
    auto &marked = *l;
    objekte.push_back(std::move(l));
    objekte.push_back(linie(QStringLiteral("X"), 50));

    // The line from (0,0) to (10,0) turns about its middle (5,0), so both ends get x = 5 and lie
    // 10 apart. The comparison allows for rounding, and the distance is taken as an absolute
    // value, so the test does not fix which end is on top.
    EXPECT_EQ(markierte_drehen(objekte, 90), 1);
    EXPECT_NEAR(marked.punkt[0].x, 5, 1e-9);
    EXPECT_NEAR(marked.punkt[1].x, 5, 1e-9);
    EXPECT_NEAR(std::abs(marked.punkt[0].y - marked.punkt[1].y), 10, 1e-9);
    EXPECT_EQ(static_cast<tObjektLinie &>(*objekte[1]).punkt[0], (tpunkt{50, 0}));

    marked.punkt = {tpunkt{0, 0}, tpunkt{10, 4}};
    marked.NeuBerechnen();
    // With true the y values swap within the line's own box, 0 with 4, and x stays. With false the
    // x values swap, 0 with 10. The second call works on the result of the first, so both ends
    // have then changed places.
    EXPECT_EQ(markierte_spiegeln(objekte, true), 1);
    EXPECT_EQ(marked.punkt[0], (tpunkt{0, 4}));
    EXPECT_EQ(marked.punkt[1], (tpunkt{10, 0}));
    EXPECT_EQ(markierte_spiegeln(objekte, false), 1);
    EXPECT_EQ(marked.punkt[0], (tpunkt{10, 4}));
    EXPECT_EQ(marked.punkt[1], (tpunkt{0, 0}));

    EXPECT_EQ(markierte_zentrieren(objekte, 640, 480), 1);
    // The box is 10 by 4, so left is (640 - 10) / 2 = 315 and top is (480 - 4) / 2 = 238.
    EXPECT_EQ(marked.left, 315);
    EXPECT_EQ(marked.top, 238);
    EXPECT_EQ(marked.width, 10);
    EXPECT_EQ(static_cast<tObjektLinie &>(*objekte[1]).punkt[0], (tpunkt{50, 0}));
}

TEST(MarkierteObjekte, DuplicatesAreMovedMarkedAndOnTop)
{
    tGrafikObjektArray objekte;
    objekte.push_back(linie(QStringLiteral("A"), 0, true));
    objekte.push_back(linie(QStringLiteral("B"), 5));
    objekte.push_back(gruppe(u"cd", QStringLiteral("G")));
    objekte.back()->setmarkiert(true);
    QStringList gesehen;
    const int n = markierte_duplizieren(objekte, 10, 10, [&](tGrafikobjekt &k) { gesehen << k.name(); });
    // A and the group G count as one each. The members c and d are copied with their group and
    // neither add to the count nor reach the callback.
    ASSERT_EQ(n, 2);
    ASSERT_EQ(objekte.size(), 5u);
    EXPECT_EQ(gesehen.size(), 2);
    // The mark passes from the originals to the copies, which lie at the end of the list in the
    // order of their originals: the copy of A at 3, that of G at 4.
    EXPECT_FALSE(objekte[0]->getmarkiert());
    EXPECT_FALSE(objekte[2]->getmarkiert());
    auto &kopie = static_cast<tObjektLinie &>(*objekte[3]);
    EXPECT_TRUE(kopie.getmarkiert());
    // A runs from (0,0) to (0,10), and the offset of 10 in both directions is added to each point.
    EXPECT_EQ(kopie.punkt[0], (tpunkt{10, 10}));
    EXPECT_EQ(kopie.punkt[1], (tpunkt{10, 20}));
    EXPECT_EQ(kopie.left, 10);
    auto &gruppenkopie = static_cast<tObjektGrafikGruppe &>(*objekte[4]);
    EXPECT_TRUE(gruppenkopie.getmarkiert());
    ASSERT_EQ(gruppenkopie.Items.size(), 2u);
    EXPECT_EQ(gruppenkopie.top, 10);

    // Copies made by one run are not copied again by it.
    EXPECT_EQ(markierte_duplizieren(objekte, 10, 10), 2);
    EXPECT_EQ(objekte.size(), 7u);
}

TEST(MarkierteObjekte, CountingTakesAMarkedGroupOnceAndMembersOfUnmarkedGroups)
{
    struct Fall {
        const char *name;
        std::function<tGrafikObjektArray()> bauen;
        int anzahl;
        bool gruppe;
    };
    const Fall faelle[] = {
        {"none", [] { return liste(u"abc"); }, 0, false},
        {"two", [] { return liste(u"AbC"); }, 2, false},
        {"markedGroup",
         [] {
             auto l = liste(u"A");
             l.push_back(gruppe(u"xy"));
             l.back()->setmarkiert(true);
             return l;
         },
         2, true},
        {"memberOfUnmarkedGroup",
         [] {
             auto l = liste(u"a");
             l.push_back(gruppe(u"Xy"));
             return l;
         },
         1, false},
        {"markedGroupInsideUnmarkedGroup",
         [] {
             auto innen = gruppe(u"pq", QStringLiteral("I"));
             innen->setmarkiert(true);
             auto aussen = gruppe(u"Z", QStringLiteral("O"));
             aussen->appendobj(std::move(innen));
             // Set once more after appending, so the inner group is marked whatever appendobj does
             // with the mark.
             aussen->Items.back()->setmarkiert(true);
             tGrafikObjektArray l;
             l.push_back(std::move(aussen));
             return l;
         },
         2, true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto objekte = fall.bauen();
        // A marked group counts as one and its unmarked members add nothing, so A and a marked
        // group give 2. An unmarked group adds its marked members, as with Z and the inner group
        // I. `gruppe` tells whether a marked group was met, also a nested one; a marked member
        // alone does not set it.
        const MarkierteAnzahl m = markierte_zaehlen(objekte);
        EXPECT_EQ(m.anzahl, fall.anzahl);
        EXPECT_EQ(m.gruppe, fall.gruppe);
    }
}

TEST(MarkierteObjekte, StyleReachesMarkedObjectsAndMarkedMembers)
{
    tGrafikObjektArray objekte = liste(u"Ab");
    objekte.push_back(gruppe(u"xY"));
    objekte.push_back(gruppe(u"pq", QStringLiteral("H")));
    objekte.back()->setmarkiert(true);
    // The three are A, the member Y of the unmarked G, and H. The marked H counts once, although
    // the colour reaches both of its members.
    EXPECT_EQ(markierte_aendern(objekte, [](tGrafikobjekt &o) { o.setsf(0x0000FF); }), 3);
    auto farbe = [](tGrafikobjekt &o) { return o.StiftFarbe; };
    auto &g = static_cast<tObjektGrafikGruppe &>(*objekte[2]);
    auto &h = static_cast<tObjektGrafikGruppe &>(*objekte[3]);
    EXPECT_EQ(farbe(*objekte[0]), 0x0000FFu);
    EXPECT_NE(farbe(*objekte[1]), 0x0000FFu);
    EXPECT_NE(farbe(*g.Items[0]), 0x0000FFu);
    EXPECT_EQ(farbe(*g.Items[1]), 0x0000FFu);
    EXPECT_EQ(farbe(*h.Items[0]), 0x0000FFu);
    EXPECT_EQ(farbe(*h.Items[1]), 0x0000FFu);
}

TEST(MarkierteObjekte, HandleModeGoesToTheMarkedOnly)
{
    tGrafikObjektArray objekte;
    for (bool markiert : {true, false}) {
        auto r = std::make_unique<tObjektRechteck>();
        r->platzieren(0, 0, 10, 10);
        r->setmarkiert(markiert);
        objekte.push_back(std::move(r));
    }
    // Remembered so that the unmarked rectangle is compared with its own earlier mode and not with
    // an assumed default.
    const TBoebelMode vorher = objekte[1]->BoebelMode;
    EXPECT_EQ(markierte_griffmodus(objekte, qle_bmPoints), 1);
    EXPECT_EQ(objekte[0]->BoebelMode, qle_bmPoints);
    EXPECT_EQ(objekte[1]->BoebelMode, vorher);
}
