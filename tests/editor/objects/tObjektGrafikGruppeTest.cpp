/*
 * Checks the group object, which owns its members in Items, groups among them, and passes drawing,
 * marking, rules and scaling on to them. In text a group is a bracket from -Group to -GroupEnd: it
 * takes lines from a shared loader until its end record, and a line of the picture that ends it
 * early is handed back in Abbruchzeile. Load errors go to Melder or, under a tBild, to Ladefehler
 * with their line numbers. The old binary form puts a kind byte before each member and 255 at the
 * end.
 */
#include "Grundformen.h"
#include "ObjektTestHilfen.h"
#include "tBild.h"
#include "tObjektGrafikGruppe.h"
#include "tObjektLinie.h"
#include "tObjektRechteck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

const QString Linie1 = R"(-ObjektLine("L1";0;0;0;255;1;0;10;10;30;10))";
// The name equals the end record. It stands in quotes inside a line record, so it must not close
// the bracket.
const QString Linie2 = R"(-ObjektLine("-GroupEnd";0;0;0;255;1;0;40;50;60;70))";
const QString Rechteck1 = R"(-ObjektRechteck("R1";0;0;0;255;1;0;65280;1;20;20;50;20;50;40;20;40))";
const QString Linie1Ziel = "-(OLine;0;0;0;255;1;0;10;10;30;10)";
const QString Linie2Ziel = "-(OLine;0;0;0;255;1;0;40;50;60;70)";
const QString Rechteck1Ziel = "-(OBar;0;0;0;255;1;0;65280;1;20;20;50;20;50;40;20;40)";

// A group read from the project lines `text` (the first its own line).
std::unique_ptr<tObjektGrafikGruppe> gelesen(const QStringList &text, bool *ok = nullptr)
{
    auto g = std::make_unique<tObjektGrafikGruppe>();
    const bool gut = g->V7LoadFromProjekt(text.first(), lader(text.mid(1)));
    if (ok)
        *ok = gut;
    g->NeuBerechnen();
    return g;
}

} // namespace

// Project text in, the same text out through project and clipboard, and the
// target records: the members only, flattened.
TEST(tObjektGrafikGruppe, RecordTable)
{
    struct Fall {
        const char *name;
        QStringList projekt;
        QStringList ziel;
    };
    // Only members reach the target: the rule 8;3;4 of the second row's group vanishes, nested
    // groups are flattened in list order and the empty inner group leaves no line.
    const Fall faelle[] = {
        {"empty", {R"(-Group("";0;0;0))", "-GroupEnd"}, {}},
        {"twoKindsWithARule",
         {R"(-Group("Pumpe";8;3;4))", Linie1, Rechteck1, "-GroupEnd"},
         {Linie1Ziel, Rechteck1Ziel}},
        {"memberNamedLikeTheEnd",
         {R"(-Group("-GroupEnd";0;0;0))", Linie2, Linie1, "-GroupEnd"},
         {Linie2Ziel, Linie1Ziel}},
        {"nested",
         {R"(-Group("aussen";0;0;0))", Rechteck1, R"(-Group("innen";1;2;12.5))", Linie1, Linie2, "-GroupEnd",
          R"(-Group("leer";0;0;0))", "-GroupEnd", Linie1, "-GroupEnd"},
         {Rechteck1Ziel, Linie1Ziel, Linie2Ziel, Linie1Ziel}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        bool ok = false;
        auto g = gelesen(fall.projekt, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(zeilen([&](const SaveProcedure &s) { g->V7SaveToProjekt(s); }), fall.projekt);
        EXPECT_EQ(zeilen([&](const SaveProcedure &s) { g->V7SaveToTarget(s); }), fall.ziel);

        QStringList ablage;
        g->V7SaveToClpbrd(ablage);
        EXPECT_EQ(ablage, fall.projekt);
        // A foreign line behind the group shows that the clipboard read removes the lines of its
        // own bracket, head included, and stops there.
        ablage << Linie1;
        std::unique_ptr<tGrafikobjekt> eingefuegt = objekt_fuer_zeile(ablage.first());
        ASSERT_TRUE(eingefuegt);
        EXPECT_TRUE(eingefuegt->ifgruppenobject());
        EXPECT_TRUE(eingefuegt->V7LoadFromClpbrd(ablage));
        EXPECT_EQ(ablage, QStringList{Linie1});
        EXPECT_EQ(zeilen([&](const SaveProcedure &s) { eingefuegt->V7SaveToProjekt(s); }), fall.projekt);
    }
}

TEST(tObjektGrafikGruppe, ACutOffBracketKeepsWhatItReadAndEnds)
{
    struct Fall {
        const char *name;
        QStringList text;
        int mitglieder;
    };
    // Members that were read stay in the group although the load reports failure. Skipped lines
    // count as failure too: the last row has its end record and still gives false. In nestedNoEnd
    // the two members are a line and the inner group.
    const Fall faelle[] = {
        {"noEnd", {R"(-Group("g";0;0;0))", Linie1, Rechteck1}, 2},
        {"nothingAfterTheHead", {R"(-Group("g";0;0;0))"}, 0},
        {"nestedNoEnd", {R"(-Group("g";0;0;0))", Linie1, R"(-Group("i";0;0;0))", Linie2}, 2},
        {"unknownAndDamagedLinesSkipped",
         {R"(-Group("g";0;0;0))", R"(-ObjektWunder("x"))", R"(-ObjektLine("k";x;0))", Linie1, "Unsinn", "-GroupEnd"},
         1},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        bool ok = true;
        auto g = gelesen(fall.text, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(int(g->Items.size()), fall.mitglieder);
        QStringList ablage = fall.text;
        tObjektGrafikGruppe eingefuegt;
        EXPECT_FALSE(eingefuegt.V7LoadFromClpbrd(ablage));
        // The lines of a failed read are taken off the clipboard as well, the skipped ones
        // included.
        EXPECT_TRUE(ablage.isEmpty());
        EXPECT_EQ(int(eingefuegt.Items.size()), fall.mitglieder);
    }
}

TEST(tObjektGrafikGruppe, PictureReportsLinesInsideAGroupAndEndsAtItsEndLine)
{
    const QStringList rest{
        R"(-Group("g";0;0;0))",           // 2
        Linie1,                           // 3
        R"(-ObjektWunder("x"))",         // 4
        R"(-Group("i";0;0;0))",           // 5
        R"(-ObjektLine("k";x;0))",       // 6
        "-PictureEnd",                    // 7: ends both groups and the picture
        R"(-Picture(2;2;"B";0;False;0))",
    };
    tBild bild;
    bild.Startzeile = 1;
    const LadeProcedure lade = lader(rest);
    EXPECT_FALSE(bild.V7LoadFromProjekt(R"(-Picture(1;1;"A";0;False;0))", lade));
    ASSERT_EQ(bild.bildobjekte.size(), 1u);
    auto &g = static_cast<tObjektGrafikGruppe &>(*bild.bildobjekte[0]);
    ASSERT_EQ(g.Items.size(), 2u);
    EXPECT_TRUE(g.Items[1]->ifgruppenobject());
    // The outer group passed -PictureEnd on to the picture, and Abbruchzeile is empty again
    // afterwards.
    EXPECT_FALSE(g.Abbruchzeile);
    std::vector<std::pair<int, bool>> fehler;
    for (const auto &f : bild.Ladefehler)
        fehler.emplace_back(f.zeile, f.unbekannt);
    EXPECT_EQ(fehler, (std::vector<std::pair<int, bool>>{{4, true}, {6, false}, {7, false}}));
    EXPECT_EQ(lade().value_or(QString()), R"(-Picture(2;2;"B";0;False;0))");
}

TEST(tObjektGrafikGruppe, CountsBoundsAndHandles)
{
    tObjektGrafikGruppe g;
    auto i = std::make_unique<tObjektGrafikGruppe>();
    i->appendobj(linie(10, 10, 30, 10));
    i->appendobj(rechteck(20, 20, 50, 40));
    g.appendobj(std::move(i));
    g.appendobj(linie(-5, 60, 5, 45));
    // getanzobj counts groups as well, here two groups and three shapes; getanz counts the three
    // shapes only.
    EXPECT_EQ(g.getanzobj(), 5);
    EXPECT_EQ(g.getanz(), 3);
    EXPECT_EQ(g.getsize(), g.Items[0]->getsize() + g.Items[1]->getsize());
    // The bounds include the nested members: x runs from -5 to 50 and y from 10 to 60.
    EXPECT_EQ(g.left, -5);
    EXPECT_EQ(g.top, 10);
    EXPECT_EQ(g.width, 55);
    EXPECT_EQ(g.height, 50);
    EXPECT_EQ(g.name(), "Gruppe");
    EXPECT_EQ(g.kennung, 0);
    EXPECT_EQ(g.Boebel().size(), 10u);
    g.setmarkiert(true);
    // Handles 0 and 1 belong to rotation, 1 being the centre; 2 to 9 sit on the frame, with 9 at
    // the lower right corner.
    EXPECT_EQ(sichtbareGriffe(g), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(g.Boebel()[9]->mitte(), (tpunkt{50, 60}));
    g.setBoebelMode(qle_bmPoints);
    EXPECT_TRUE(sichtbareGriffe(g).empty());
    g.setBoebelMode(qle_bmRotate);
    EXPECT_EQ(sichtbareGriffe(g), (std::vector<int>{0, 1}));
    EXPECT_EQ(g.Boebel()[1]->mitte(), (tpunkt{22.5, 35}));

    // Without members there is nothing to measure, so NeuBerechnen must leave the old bounds
    // alone.
    tObjektGrafikGruppe leer;
    leer.left = 7;
    leer.width = 3;
    leer.NeuBerechnen();
    EXPECT_EQ(leer.left, 7);
    EXPECT_EQ(leer.width, 3);
}

TEST(tObjektGrafikGruppe, MarkingRuleAndUsesReachNestedMembers)
{
    tObjektGrafikGruppe g;
    auto i = std::make_unique<tObjektGrafikGruppe>();
    i->appendobj(linie(10, 10, 30, 10));
    tObjektGrafikGruppe *innen = i.get();
    g.appendobj(std::move(i));
    g.appendobj(rechteck(20, 20, 50, 40));
    tGrafikobjekt &tief = *innen->Items[0];

    // Marking a group sets its own flag only, while unmarking goes down through the nested
    // members. The two marks set by hand below make the second half visible.
    g.setmarkiert(true);
    EXPECT_TRUE(g.getmarkiert());
    EXPECT_FALSE(innen->getmarkiert());
    tief.setmarkiert(true);
    innen->setmarkiert(true);
    g.setmarkiert(false);
    EXPECT_FALSE(innen->getmarkiert());
    EXPECT_FALSE(tief.getmarkiert());

    EXPECT_FALSE(g.hat_schalteigenschaft());
    // The rule is put on the innermost line, so the queries and the renumbering on the outer group
    // have to pass through two levels to find it.
    tief.SW_Art = 3;
    tief.SW_VarIdx = 9;
    EXPECT_TRUE(g.hat_schalteigenschaft());
    EXPECT_TRUE(g.VariableUsed(9));
    g.ChangeVarIdx(9, 4);
    EXPECT_EQ(tief.SW_VarIdx, 4);
    EXPECT_FALSE(g.VariableUsed(9));

    // Writes the rule into the group itself and into its members at both levels, which the loop
    // over all four objects checks.
    g.setswitchdata(8, 16, 2);
    for (tGrafikobjekt *o : {static_cast<tGrafikobjekt *>(&g), static_cast<tGrafikobjekt *>(innen), &tief,
                             g.Items[1].get()}) {
        uint16_t art = 0, idx = 0;
        double wert = 0;
        o->getswitchdata(art, wert, idx);
        EXPECT_EQ(art, 8);
        EXPECT_EQ(wert, 16);
        EXPECT_EQ(idx, 2);
    }
    g.setsf(0x123456);
    g.setfm(3);
    EXPECT_EQ(tief.StiftFarbe, 0x123456u);
    EXPECT_EQ(g.Items[1]->FuellMuster, 3);
    // Marks the member whose rule uses the variable but not the group, although the group's own
    // rule has index 2 as well.
    g.SetMarkiertIfVariableUsed(2);
    EXPECT_TRUE(tief.getmarkiert());
    EXPECT_FALSE(g.getmarkiert());
}

TEST(tObjektGrafikGruppe, CopiesAreDeepAndUngroupHandsTheMembersOut)
{
    auto g = std::make_unique<tObjektGrafikGruppe>();
    g->Objektname = "G";
    g->appendobj(linie(10, 10, 30, 10));
    g->Items[0]->Objektname = "L";
    auto i = std::make_unique<tObjektGrafikGruppe>();
    i->appendobj(rechteck(20, 20, 50, 40));
    g->appendobj(std::move(i));

    // objcopy keeps the name of the group but clears that of its member line, while UndoKopie
    // keeps it. The copy owns its own members, so moving the original leaves kopie at 10.
    std::unique_ptr<tGrafikobjekt> kopie = g->objcopy();
    std::unique_ptr<tGrafikobjekt> undo = g->UndoKopie();
    g->moveobjekt(100, 0);
    g->NeuBerechnen();
    EXPECT_EQ(g->left, 110);
    EXPECT_EQ(kopie->left, 10);
    EXPECT_EQ(kopie->Objektname, "G");
    EXPECT_EQ(kopie->getanzobj(), 4);
    auto &k = static_cast<tObjektGrafikGruppe &>(*kopie);
    EXPECT_EQ(k.Items[0]->Objektname, "");
    EXPECT_EQ(static_cast<tObjektGrafikGruppe &>(*undo).Items[0]->Objektname, "L");

    tGrafikobjekt *erstes = g->Items[0].get();
    // herausnehmen hands over ownership without copying, so the members keep their addresses and
    // outlive the group destroyed next.
    tGrafikObjektArray mitglieder = g->herausnehmen();
    g.reset();
    ASSERT_EQ(mitglieder.size(), 2u);
    EXPECT_EQ(mitglieder[0].get(), erstes);
    EXPECT_EQ(mitglieder[0]->left, 110);
}

TEST(tObjektGrafikGruppe, ScaleMoveMirrorAndRotateReachTheMembers)
{
    tObjektGrafikGruppe g;
    g.appendobj(linie(10, 10, 30, 10));
    g.appendobj(rechteck(20, 20, 50, 40));
    // The bounds 10, 10 to 50, 40 are stretched to 80 x 60, a factor of 2 both ways: the line end
    // at x 30 lands at (30 - 10) * 2 = 40.
    g.scale({0, 0, 80, 60});
    auto &l = static_cast<tObjektLinie &>(*g.Items[0]);
    auto &r = static_cast<tObjektRechteck &>(*g.Items[1]);
    EXPECT_EQ(l.punkt[0], (tpunkt{0, 0}));
    EXPECT_EQ(l.punkt[1], (tpunkt{40, 0}));
    EXPECT_EQ(r.punkt[2], (tpunkt{80, 60}));
    EXPECT_EQ(g.width, 80);

    tObjektGrafikGruppe flach;
    flach.appendobj(linie(10, 10, 30, 10));
    flach.appendobj(linie(40, 10, 50, 10));
    ASSERT_EQ(flach.height, 0);
    // A height of 0 gives no vertical factor, as it would mean dividing by zero. The points take
    // the new top 5, and x still scales by 80 / 40 = 2.
    flach.scale({0, 5, 80, 5});
    EXPECT_EQ(static_cast<tObjektLinie &>(*flach.Items[1]).punkt[1], (tpunkt{80, 5}));

    g.mirror(true, false, {40, 0});
    g.NeuBerechnen();
    EXPECT_EQ(l.punkt[0], (tpunkt{80, 0}));
    EXPECT_EQ(g.left, 0);
    // A quarter turn about the origin takes (80, 0) to (0, 80). The comparison has a tolerance
    // because sine and cosine leave rounding errors.
    g.objdreh({0, 0}, 90);
    EXPECT_NEAR(l.punkt[0].x, 0, 1e-9);
    EXPECT_NEAR(l.punkt[0].y, 80, 1e-9);
}

TEST(tObjektGrafikGruppe, HandleDrags)
{
    struct Row { const char *name; QPoint maus; int winkel; };
    // Winkel is the direction from the centre 35, 35 to the mouse in degrees and grows clockwise,
    // as y points down. On the centre itself there is no direction, and the angle is 0.
    const Row rows[] = {{"right", {90, 35}, 0}, {"below", {35, 90}, 90}, {"left", {0, 35}, 180},
                        {"above", {35, 0}, 270}, {"onCentre", {35, 35}, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        tObjektGrafikGruppe g;
        g.appendobj(rechteck(20, 20, 50, 50));
        g.setmarkiert(true);
        g.setBoebelMode(qle_bmRotate);
        ASSERT_EQ(g.Boebel()[1]->mitte(), (tpunkt{35, 35}));
        g.setpoint(0, row.maus.x(), row.maus.y());
        EXPECT_EQ(g.Winkel, row.winkel);
    }
    tObjektGrafikGruppe g;
    g.appendobj(rechteck(20, 20, 50, 40));
    g.setpoint(2, 60, 10); // across the right edge: ignored
    EXPECT_EQ(g.left, 20);
    EXPECT_EQ(g.width, 30);
    // Handle 9 moves the right and lower edges: 80 - 20 = 60 and 60 - 20 = 40.
    g.setpoint(9, 80, 60);
    EXPECT_EQ(g.width, 60);
    EXPECT_EQ(g.height, 40);
    g.MausX = 20;
    g.MausY = 20;
    // Index -1 moves the whole group by the distance from MausX, MausY: 25 - 20 = 5 and 30 - 20 =
    // 10.
    g.setpoint(-1, 25, 30);
    EXPECT_EQ(g.left, 25);
    EXPECT_EQ(g.top, 30);
}

TEST(tObjektGrafikGruppe, OldFormatReadsMembersUpToTheEndByte)
{
    // A line: pen and fill (palette), two points, no rule.
    const QByteArray line = QByteArray::fromHex("0f01000001") + QByteArray::fromHex("0a001400" "1e002800") +
        QByteArray::fromHex("0000");
    // `kennung`: the kind of the first member (0 a nested group).
    struct Fall { const char *name; QByteArray daten; int mitglieder; bool ok; int unbekannt; int kennung = 1; };
    // An unknown kind has no known length, so its byte ends the read and the line after it is not
    // loaded; in a nested group this ends the outer one too, with one report. A missing end byte
    // at the end of the data is accepted, a member cut short is not.
    const Fall faelle[] = {
        {"lineThenEnd", QByteArray(1, 1) + line + QByteArray(1, char(255)) + QByteArray(1, 1), 1, true, 0},
        {"unknownKindByteEndsTheRead", QByteArray(1, 1) + line + QByteArray(1, 20) + QByteArray(1, 1) + line, 1,
         false, 1},
        {"unknownKindInNestedGroup", QByteArray(1, 0) + QByteArray(1, 1) + line + QByteArray(1, 17) + line, 1, false,
         1, 0},
        {"fileEndsWithoutEndByte", QByteArray(1, 1) + line, 1, true, 0},
        {"fileEndsInsideMember", QByteArray(1, 1) + line.left(6), 0, false, 0},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tObjektGrafikGruppe g;
        int unbekannt = 0;
        g.Melder = [&](tObjektGrafikGruppe::Ladegrund grund) {
            unbekannt += grund == tObjektGrafikGruppe::Ladegrund::Unbekannt;
        };
        EXPECT_EQ(g.oldladen(byteLeser(fall.daten)), fall.ok);
        EXPECT_EQ(unbekannt, fall.unbekannt);
        ASSERT_EQ(int(g.Items.size()), fall.mitglieder);
        if (fall.mitglieder) {
            EXPECT_EQ(g.Items[0]->kennung, fall.kennung);
            // The line runs from 10, 20 to 30, 40; its 16-bit values have the low byte first, so
            // 0a00 is 10.
            EXPECT_EQ(g.left, 10);
            EXPECT_EQ(g.height, 20);
        }
    }
}

TEST(tObjektGrafikGruppe, DrawsItsMembersInOrderAndHitsThem)
{
    tObjektGrafikGruppe g;
    // The two squares overlap between 20 and 40, so the pixel at 30, 30 tells which was drawn
    // last.
    auto unten = rechteck(10, 10, 40, 40);
    unten->FuellFarbe = 0x0000FF;
    unten->StiftFarbe = 0x0000FF;
    auto oben = rechteck(20, 20, 50, 50);
    oben->FuellFarbe = 0xFF0000;
    oben->StiftFarbe = 0xFF0000;
    g.appendobj(std::move(unten));
    g.appendobj(std::move(oben));
    Blatt blatt(60, 60);
    g.draw(*blatt.canvas);
    EXPECT_EQ(blatt.pixel(15, 15), 0x0000FFu);
    EXPECT_EQ(blatt.pixel(30, 30), 0xFF0000u);
    EXPECT_EQ(blatt.pixel(55, 55), 0xFFFFFFu);
    EXPECT_TRUE(g.getroffen(15, 15));
    EXPECT_TRUE(g.getroffen(45, 45));
    // This point lies within the group's bounds but in neither member, and a hit needs a member.
    EXPECT_FALSE(g.getroffen(45, 12));
}

TEST(tObjektGrafikGruppe, ALineOfThePictureEndsAnOpenBracketAndIsGivenBack)
{
    // The last ending begins with a space: it is recognised all the same, and Abbruchzeile holds
    // it unchanged.
    for (const QString ende : {"-PictureEnd", R"(-Picture(2;2;"B";0;False;0))", "-Key(1;2)", " -KeyNew(3)"}) {
        SCOPED_TRACE(ende.toStdString());
        int meldungen = 0;
        tObjektGrafikGruppe g;
        g.Melder = [&](tObjektGrafikGruppe::Ladegrund grund) {
            EXPECT_EQ(grund, tObjektGrafikGruppe::Ladegrund::Fehlerhaft);
            ++meldungen;
        };
        const LadeProcedure lade = lader({Linie1, R"(-Group("i";0;0;0))", Linie2, ende, Linie1});
        EXPECT_FALSE(g.V7LoadFromProjekt(R"(-Group("g";0;0;0))", lade));
        EXPECT_EQ(g.Abbruchzeile.value_or(QString()), ende);
        EXPECT_EQ(g.getanz(), 2);
        // Two groups are open when the line comes, but the outer Melder hears of it once.
        EXPECT_EQ(meldungen, 1);
        EXPECT_EQ(lade().value_or(QString()), Linie1);
    }
}

namespace {

// `tiefe` groups nested in each other, each holding one line before the
// next group; every line of the text ends with its own end record.
QStringList verschachtelt(int tiefe)
{
    QStringList zeilen;
    // Each level adds two opening lines and one end record. The line of level i is vertical at x =
    // i % 1000, so 1000 levels or more cover x from 0 to 999.
    zeilen.reserve(3 * tiefe);
    for (int i = 0; i < tiefe; ++i)
        zeilen << R"(-Group("g";0;0;0))" << QStringLiteral(R"(-ObjektLine("L%1";0;0;0;255;1;0;%1;0;%1;5))").arg(i % 1000);
    for (int i = 0; i < tiefe; ++i)
        zeilen << "-GroupEnd";
    return zeilen;
}

// Counts the levels by following the first group among the members, with o itself as level 1; an
// object that is no group gives 0.
int tiefeVon(tGrafikobjekt &o)
{
    int tiefe = 0;
    for (tGrafikobjekt *g = &o; g && g->ifgruppenobject(); ++tiefe) {
        const auto &items = static_cast<tObjektGrafikGruppe *>(g)->Items;
        auto innen = std::find_if(items.begin(), items.end(), [](const auto &m) { return m->ifgruppenobject(); });
        g = innen == items.end() ? nullptr : innen->get();
    }
    return tiefe;
}

} // namespace

TEST(tObjektGrafikGruppe, GroupsNestedTooDeepJoinTheDeepestGroupAllowedAndAreReportedOnce)
{
    constexpr int Tiefe = 100000;
    QStringList zeilen = verschachtelt(Tiefe);
    // Linie1 follows all the end records. It lands in the picture only if those of the groups too
    // deep are matched as well.
    zeilen << Linie1 << "-PictureEnd";
    tBild bild;
    bild.Startzeile = 1;
    EXPECT_FALSE(bild.V7LoadFromProjekt(R"(-Picture(1;1;"A";0;False;0))", lader(zeilen)));
    ASSERT_EQ(bild.bildobjekte.size(), 2u);
    tGrafikobjekt &aussen = *bild.bildobjekte[0];
    EXPECT_EQ(tiefeVon(aussen), tObjektGrafikGruppe::MaxTiefe);
    // Each level holds one line, and the lines of the refused groups go to the deepest group
    // allowed, so none is lost.
    EXPECT_EQ(aussen.getanz(), Tiefe);
    EXPECT_EQ(bild.bildobjekte[1]->Objektname, "L1");
    // Bounds of the innermost lines reach the outer group.
    EXPECT_EQ(aussen.left, 0);
    EXPECT_EQ(aussen.width, 999);
    ASSERT_EQ(bild.Ladefehler.size(), size_t(Tiefe - tObjektGrafikGruppe::MaxTiefe));
    // The first group too deep is the 65th, on the picture's line 2 + 2 * 64.
    EXPECT_EQ(bild.Ladefehler[0].zeile, 2 + 2 * tObjektGrafikGruppe::MaxTiefe);
    EXPECT_TRUE(bild.Ladefehler[0].zuTief);
    EXPECT_TRUE(bild.Ladefehler.back().zuTief);
}

TEST(tObjektGrafikGruppe, AGroupCutOffInsideNestedGroupsIsReportedOnceWithItsPicture)
{
    for (const QString &ende : {QString(), QStringLiteral(R"(-Picture(2;2;"B";0;False;0))")}) {
        SCOPED_TRACE(ende.toStdString());
        QStringList zeilen = verschachtelt(3).mid(0, 6);
        if (!ende.isNull())
            zeilen << ende;
        tBild bild;
        bild.Startzeile = 1;
        EXPECT_FALSE(bild.V7LoadFromProjekt(R"(-Picture(1;1;"A";0;False;0))", lader(zeilen)));
        ASSERT_EQ(bild.bildobjekte.size(), 1u);
        EXPECT_EQ(bild.bildobjekte[0]->getanz(), 3);
        ASSERT_EQ(bild.Ladefehler.size(), 1u);
        // When the text just stops, the last line read is reported, 7; otherwise the line that
        // ended the brackets, 8.
        EXPECT_EQ(bild.Ladefehler[0].zeile, ende.isNull() ? 7 : 8);
    }
}

TEST(tObjektGrafikGruppe, TheOldBinaryFormatNestsNoDeeperThanTheLimit)
{
    // Kind byte 0 opens a group, 255 ends the members of one.
    QByteArray daten(100000, char(0));
    daten += QByteArray(100000, char(255));
    qsizetype pos = 0;
    // Behaves like a file: at the end it returns fewer bytes than asked for. pos is captured by
    // reference so that the test can see how far the read came.
    const tload ldprg = [&](void *ziel, uint16_t n) -> uint16_t {
        const auto k = uint16_t(std::min<qsizetype>(n, daten.size() - pos));
        std::memcpy(ziel, daten.constData() + pos, size_t(k));
        pos += k;
        return k;
    };
    tObjektGrafikGruppe g;
    EXPECT_TRUE(g.oldladen(ldprg));
    // Kind and end bytes of the groups beyond the limit are read too, otherwise they would no
    // longer pair up. Unlike in the text form, the load still counts as a success.
    EXPECT_EQ(pos, daten.size());
    EXPECT_EQ(tiefeVon(g), tObjektGrafikGruppe::MaxTiefe);
}
