/*
 * Checks the clipboard text in both directions: reading a header line followed by object records,
 * and writing the marked objects in that form. The reading tests feed hand-made lines and compare
 * the result through a short description string, along with the count of what was skipped. The
 * writing tests compare against the lines each object saves into a project, so the clipboard and
 * the project format are held together. Limits such as very deep nesting and characters outside
 * the basic plane have tests of their own.
 */
#include "Zwischenablagetext.h"

#include "ObjektTestHilfen.h"
#include "tObjektGrafikGruppe.h"
#include "tObjektKreis.h"
#include "tObjektLinie.h"
#include "tObjektPolygon.h"
#include "tObjektRechteck.h"

#include <gtest/gtest.h>

namespace {

const QString Kopf = QStringLiteral("QVX-Zorv-pro V7");
const QString Linie1 = R"(-ObjektLine("L1";0;0;0;255;1;0;10;10;30;10))";
const QString Linie2 = R"(-ObjektLine("L2";0;0;0;255;1;0;40;50;60;70))";
const QString Rechteck1 = R"(-ObjektRechteck("R1";0;0;0;255;1;0;65280;1;20;20;50;20;50;40;20;40))";
// The 4 ahead of the coordinates is the number of points: four pairs follow, and the last repeats
// the first to close the shape.
const QString Polygon1 = R"(-ObjektPolygon("P1";0;0;0;0;1;0;255;1;4;10;10;50;10;30.5;40.5;10;10))";
// A rectangle whose name holds the tag of a line, and a line that only
// quotes a record.
const QString RechteckMitZitat = R"(-ObjektRechteck("-ObjektLine(";0;0;0;255;1;0;65280;1;20;20;50;20;50;40;20;40))";
const QString Zitat = R"x(Text "-ObjektLine("L9";0;0;0;255;1;0;1;1;2;2)")x";
const QString GruppeG = R"(-Group("G";0;0;0))";

// The objects in order as "kind:name", a group as "0[...]" with its members.
QString beschreibung(const tGrafikObjektArray &objekte)
{
    // Groups call this function again for their Items, so nesting shows as brackets: a line L1
    // beside an inner group with L2 gives "0[1:L1 0[1:L2]]".
    QStringList teile;
    for (const auto &o : objekte) {
        if (o->ifgruppenobject())
            teile << QStringLiteral("0[") + beschreibung(static_cast<tObjektGrafikGruppe &>(*o).Items) + u']';
        else
            teile << QString::number(o->getkennung()) + u':' + o->Objektname;
    }
    return teile.join(u' ');
}

QString text(const QStringList &zeilen, const QString &ende = QStringLiteral("\r\n"))
{
    // The last line gets an ending too; cases that need a text without one put it together by
    // hand.
    return zeilen.join(ende) + ende;
}

template <typename T>
T &anhaengen(tGrafikObjektArray &objekte, std::unique_ptr<T> o, const char *name, bool markiert)
{
    o->Objektname = QString::fromLatin1(name);
    o->NeuBerechnen();
    o->setmarkiert(markiert);
    // Taken before the move, because o is empty afterwards. The reference stays valid when the
    // array grows, since only the pointer moves and not the object.
    T &ref = *o;
    objekte.push_back(std::move(o));
    return ref;
}

std::unique_ptr<tObjektLinie> linie(double x1, double y1, double x2, double y2)
{
    auto l = std::make_unique<tObjektLinie>();
    l->punkt = {tpunkt{x1, y1}, tpunkt{x2, y2}};
    return l;
}

QStringList projektzeilen(tGrafikobjekt &o)
{
    // Uses the object's own project writer, so tests compare complete records and not single
    // fields.
    return zeilen([&](const SaveProcedure &s) { o.V7SaveToProjekt(s); });
}

} // namespace

TEST(Zwischenablagetext, ReadsTheTextsItIsGiven)
{
    struct Fall {
        const char *name;
        QString text;
        bool kopfOk;
        const char *objekte;
        int uebersprungen;
    };
    // Without an exact first line nothing is read and nothing counted. After it, each unusable
    // line counts one. A group that is not closed by its own end line counts one but keeps its
    // members, and a group without members is dropped and counts one. "groupHeadOnly" is both
    // unclosed and empty, hence 2.
    const Fall faelle[] = {
        {"empty", QString(), false, "", 0},
        {"wrongHeader", text({QStringLiteral("QVX-Zorv-pro V6"), Linie1}), false, "", 0},
        {"headerInOtherCase", text({QStringLiteral("qvx-zorv-pro v7"), Linie1}), false, "", 0},
        {"headerWithTrailingBlank", text({Kopf + u' ', Linie1}), false, "", 0},
        {"headerNotFirst", text({Linie1, Kopf, Linie2}), false, "", 0},
        {"headerOnly", text({Kopf}), true, "", 0},
        {"headerWithoutLineEnd", Kopf, true, "", 0},
        {"crLf", text({Kopf, Linie1, Rechteck1, Polygon1}), true, "1:L1 2:R1 4:P1", 0},
        {"lfOnly", text({Kopf, Linie1, Rechteck1}, QStringLiteral("\n")), true, "1:L1 2:R1", 0},
        {"lastLineWithoutEnd", Kopf + "\r\n" + Linie1 + "\r\n" + Linie2, true, "1:L1 1:L2", 0},
        {"blankLinesAndLeadingBlanks", text({Kopf, QString(), "  " + Linie1, QStringLiteral("   ")}), true, "1:L1", 0},
        {"damagedLineSkipped", text({Kopf, R"(-ObjektLine("k";x;0))", Linie1}), true, "1:L1", 1},
        {"unknownKindSkipped", text({Kopf, R"(-ObjektWunder("x"))", Linie2}), true, "1:L2", 1},
        {"tagInsideQuotesOnly", text({Kopf, Zitat, Linie1}), true, "1:L1", 1},
        {"nameHoldingAnotherTag", text({Kopf, RechteckMitZitat}), true, "2:-ObjektLine(", 0},
        {"group", text({Kopf, Linie2, GruppeG, Linie1, Rechteck1, "-GroupEnd", Polygon1}), true,
         "1:L2 0[1:L1 2:R1] 4:P1", 0},
        {"nestedGroup",
         text({Kopf, GruppeG, Linie1, R"(-Group("I";0;0;0))", Linie2, "-GroupEnd", "-GroupEnd"}), true,
         "0[1:L1 0[1:L2]]", 0},
        {"groupCutOff", text({Kopf, GruppeG, Linie1, Rechteck1}), true, "0[1:L1 2:R1]", 1},
        {"groupWithoutMembers", text({Kopf, GruppeG, "-GroupEnd", Linie1}), true, "1:L1", 1},
        {"groupHeadOnly", text({Kopf, GruppeG}), true, "", 2},
        {"damagedMemberSkipped", text({Kopf, GruppeG, R"(-ObjektLine("k";x;0))", Linie1, "-GroupEnd"}), true,
         "0[1:L1]", 1},
        {"strayGroupEnd", text({Kopf, "-GroupEnd", Linie1}), true, "1:L1", 1},
        {"pictureEndEndsAGroup", text({Kopf, GruppeG, Linie1, "-PictureEnd", Linie2}), true, "0[1:L1] 1:L2", 1},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The quick check and the full reading have to agree on the header.
        EXPECT_EQ(zwischenablage_passt(fall.text), fall.kopfOk);
        const Zwischenablageinhalt inhalt = zwischenablage_lesen(fall.text);
        EXPECT_EQ(inhalt.kopfOk, fall.kopfOk);
        EXPECT_EQ(beschreibung(inhalt.objekte), QString::fromUtf8(fall.objekte));
        EXPECT_EQ(inhalt.uebersprungen, fall.uebersprungen);
        for (const auto &o : inhalt.objekte)
            EXPECT_FALSE(o->getmarkiert());
    }
}

TEST(Zwischenablagetext, WritesTheMarkedTopLevelObjectsAndReadsThemBack)
{
    tGrafikObjektArray objekte;
    // Stands at index 0 and is left out of the text, so written object i is objekte[i + 1] further
    // down.
    anhaengen(objekte, linie(1, 2, 3, 4), "unmarked", false);
    anhaengen(objekte, linie(10, 20, 30, 40), "A", true);
    auto r = std::make_unique<tObjektRechteck>();
    r->platzieren(5, 6, 50, 60);
    anhaengen(objekte, std::move(r), "B", true);
    auto k = std::make_unique<tObjektKreis>();
    k->platzieren(100, 100, 120, 130);
    anhaengen(objekte, std::move(k), "C", true);
    auto p = std::make_unique<tObjektPolygon>();
    // The first point is placed again at the end to close the polygon.
    for (auto [x, y] : {std::pair{10.0, 10.0}, {50.0, 10.0}, {30.0, 40.0}, {10.0, 10.0}})
        p->platzieren(x, y);
    anhaengen(objekte, std::move(p), "D", true);
    auto g = std::make_unique<tObjektGrafikGruppe>();
    g->appendobj(linie(0, 0, 5, 5));
    g->Items.back()->Objektname = QStringLiteral("G1");
    // This member gets no name, which is why the description below ends in a bare "1:".
    g->appendobj(linie(7, 7, 9, 9));
    anhaengen(objekte, std::move(g), "G", true);
    // A member marked on its own inside an unmarked group is not written.
    auto h = std::make_unique<tObjektGrafikGruppe>();
    h->appendobj(linie(0, 0, 1, 1));
    h->Items.back()->setmarkiert(true);
    anhaengen(objekte, std::move(h), "H", false);

    const QString geschrieben = zwischenablage_text(objekte);
    QStringList erwartet{Kopf};
    // Indexes 1 to 5 are A, B, C, D and G; 0 and 6 are the unmarked ones.
    for (size_t i = 1; i <= 5; ++i)
        erwartet << projektzeilen(*objekte[i]);
    EXPECT_EQ(geschrieben, text(erwartet));
    EXPECT_TRUE(geschrieben.endsWith(QStringLiteral(")\r\n-GroupEnd\r\n")));

    const Zwischenablageinhalt inhalt = zwischenablage_lesen(geschrieben);
    ASSERT_EQ(inhalt.objekte.size(), 5u);
    EXPECT_EQ(inhalt.uebersprungen, 0);
    // The members G1 and the unnamed line were not marked themselves; they come along with their
    // marked group.
    EXPECT_EQ(beschreibung(inhalt.objekte), QStringLiteral("1:A 2:B 3:C 4:D 0[1:G1 1:]"));
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(projektzeilen(*inhalt.objekte[i]), projektzeilen(*objekte[i + 1])) << i;
}

TEST(Zwischenablagetext, NothingMarkedGivesTheHeaderLine)
{
    tGrafikObjektArray objekte;
    anhaengen(objekte, linie(1, 2, 3, 4), "x", false);
    EXPECT_EQ(zwischenablage_text(objekte), Kopf + QStringLiteral("\r\n"));
    EXPECT_EQ(zwischenablage_text({}), Kopf + QStringLiteral("\r\n"));
}

TEST(Zwischenablagetext, AHundredThousandNestedGroupsReadAsSixtyFourAndAreCounted)
{
    constexpr int Tiefe = 100000;
    QStringList zeilen{Kopf};
    // Each level opens a group and puts one line into it, so the next group becomes the second
    // item of the one before.
    for (int i = 0; i < Tiefe; ++i)
        zeilen << GruppeG << Linie1;
    for (int i = 0; i < Tiefe; ++i)
        zeilen << "-GroupEnd";
    zeilen << Linie2;
    const Zwischenablageinhalt inhalt = zwischenablage_lesen(zeilen.join("\r\n"));
    ASSERT_EQ(inhalt.objekte.size(), 2u);
    // With the limit of 64 from the test's name this is 100000 - 64 = 99936 groups that are not
    // built.
    EXPECT_EQ(inhalt.zuTief, Tiefe - tObjektGrafikGruppe::MaxTiefe);
    EXPECT_EQ(inhalt.uebersprungen, inhalt.zuTief);
    // The lines of the groups beyond the limit are not lost: all 100000 are still counted under
    // the outermost group.
    EXPECT_EQ(inhalt.objekte[0]->getanz(), Tiefe);
    int tiefe = 0;
    // Follows the second item downwards. A level above the limit holds its line and the next
    // group, two items; the deepest one holds its own line plus those of the groups not built, so
    // its size is not 2 and the walk ends. The increment still runs after that last step, so the
    // deepest level is counted.
    for (const tGrafikobjekt *g = inhalt.objekte[0].get(); g; ++tiefe) {
        const auto &items = static_cast<const tObjektGrafikGruppe *>(g)->Items;
        g = items.size() == 2 ? items[1].get() : nullptr;
    }
    EXPECT_EQ(tiefe, tObjektGrafikGruppe::MaxTiefe);
    // The end lines of the groups that were not built must be matched as well; otherwise L2 would
    // not land at the top level.
    EXPECT_EQ(inhalt.objekte[1]->Objektname, "L2");
}

TEST(Zwischenablagetext, ANameEndingOutsideTheBasicPlaneSurvivesCopyAndPaste)
{
    // The last character takes two UTF-16 units in a QString, so cutting a single unit from the
    // end would break it.
    const QString name = QStringLiteral("Schlüssel \U0001D11E");
    tGrafikObjektArray objekte;
    auto l = std::make_unique<tObjektLinie>();
    l->Objektname = name;
    l->punkt = {tpunkt{1, 2}, tpunkt{3, 4}};
    l->setmarkiert(true);
    objekte.push_back(std::move(l));
    const Zwischenablageinhalt inhalt = zwischenablage_lesen(zwischenablage_text(objekte));
    ASSERT_EQ(inhalt.objekte.size(), 1u);
    EXPECT_EQ(inhalt.objekte[0]->Objektname, name);
    EXPECT_EQ(inhalt.uebersprungen, 0);
}
