/*
 * Checks that objects keep their variables when numbers change meaning, either between two
 * projects or between saving an undo step and taking it back. In the first case the names are read
 * from the origin, matched with the destination, asked for losses and then applied to the objects.
 * In the undo cases the picture does this itself and either restores the objects on the right
 * variable or refuses with a message.
 */
#include "VariablenBindung.h"
#include "tBild.h"
#include "tObjektBargraf.h"
#include "tObjektEinAusgabe.h"
#include "tObjektGrafikGruppe.h"
#include "tObjektTextliste.h"

#include "tProjekt.h"
#include "tVariable.h"

#include <gtest/gtest.h>

namespace {

// The first place takes the object's name and the second the name of the lost variable, as in
// "Balken ohne Level".
const QString Verlust = QStringLiteral("% ohne %");

tVariable &variable(tProjekt &p, uint16_t nummer, const char *name, uint32_t adresse = 0)
{
    auto v = std::make_unique<tVariable>(QString::fromUtf8(name));
    v->VariablenIndex = nummer;
    v->adresse = adresse;
    p.variablen.push_back(std::move(v));
    // The variable has its own allocation, so the reference survives further additions, but not
    // loeschen for its number.
    return *p.variablen.back();
}

void loeschen(tProjekt &p, uint16_t nummer)
{
    std::erase_if(p.variablen, [nummer](const auto &v) { return v->VariablenIndex == nummer; });
}

std::unique_ptr<tObjektEinAusgabe> feld(const char *name, uint16_t lesen)
{
    auto f = std::make_unique<tObjektEinAusgabe>();
    f->Objektname = QString::fromLatin1(name);
    f->InVarIdx = lesen;
    return f;
}

std::unique_ptr<tObjektBargraf> bargraf(const char *name, uint16_t nummer)
{
    auto b = std::make_unique<tObjektBargraf>();
    b->Objektname = QString::fromLatin1(name);
    b->badresse = nummer;
    return b;
}

// Origin: 6 "Sollwert", 3 "Temperatur", 4 "Druck", 8 "Level".
void quelleFuellen(tProjekt &p)
{
    variable(p, 6, "Sollwert");
    variable(p, 3, "Temperatur");
    variable(p, 4, "Druck");
    variable(p, 8, "Level");
}

} // namespace

TEST(VariablenBindung, EachNumberFollowsTheNameItHadWhereTheObjectsCameFrom)
{
    tProjekt von;
    quelleFuellen(von);
    tProjekt nach;
    variable(nach, 6, "Sinus");
    variable(nach, 3, "Pumpe2");
    variable(nach, 9, "Temperatur");
    variable(nach, 4, "Druck");
    variable(nach, 6000, "Sollwert");

    tGrafikObjektArray objekte;
    objekte.push_back(feld("Soll", 6));
    objekte.push_back(feld("Temp", 3));
    auto gruppe = std::make_unique<tObjektGrafikGruppe>();
    gruppe->Objektname = QStringLiteral("G");
    gruppe->appendobj(bargraf("Balken", 8));
    gruppe->appendobj(feld("Druckfeld", 4));
    objekte.push_back(std::move(gruppe));
    auto liste = std::make_unique<tObjektTextliste>();
    liste->Objektname = QStringLiteral("Liste");
    liste->InVarIdx = 3;
    liste->OutVarIdx = 77; // no variable at the origin either: stays
    objekte.push_back(std::move(liste));

    // Up to here no object has changed. The origin supplies names for numbers, the destination
    // numbers for names.
    const VariablenBindung bindung(VariablenBindung::namen(objekte, &von), &nach);
    struct Fall {
        const char *name;
        uint16_t von, nach;
    };
    // Number 3 is "Temperatur" at the origin, which is 9 here, while 3 now belongs to "Pumpe2".
    // "Level" does not exist here, so 8 becomes 0. 77 had no name at the origin and is passed
    // through unchanged.
    for (const Fall &f : {Fall{"sameNameElsewhere", 6, 6000}, Fall{"otherVariableOfItsName", 3, 9},
                          Fall{"sameNumberSameName", 4, 4}, Fall{"noVariableOfItsName", 8, 0},
                          Fall{"unknownAtTheOrigin", 77, 77}}) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(bindung.zielnummer(f.von), f.nach);
    }
    // The member that lost its variable is named, not its group.
    EXPECT_EQ(bindung.verluste(objekte, Verlust), QStringList{"Balken ohne Level"});

    // Comes after the question about losses: from here on Balken holds 0, and its old number 8 can
    // no longer be read from the objects.
    bindung.anwenden(objekte);
    EXPECT_EQ(static_cast<tObjektEinAusgabe &>(*objekte[0]).InVarIdx, 6000);
    EXPECT_EQ(static_cast<tObjektEinAusgabe &>(*objekte[1]).InVarIdx, 9);
    auto &g = static_cast<tObjektGrafikGruppe &>(*objekte[2]);
    EXPECT_EQ(static_cast<tObjektBargraf &>(*g.Items[0]).badresse, 0);
    EXPECT_EQ(static_cast<tObjektEinAusgabe &>(*g.Items[1]).InVarIdx, 4);
    EXPECT_EQ(static_cast<tObjektTextliste &>(*objekte[3]).InVarIdx, 9);
    EXPECT_EQ(static_cast<tObjektTextliste &>(*objekte[3]).OutVarIdx, 77);
}

TEST(VariablenBindung, UndoBringsAnObjectBackOnItsOwnVariableOrRefusesAloud)
{
    tProjekt p;
    // UnDoPush and UnDoPop are given no project, so this is where the test ties them to `p`.
    ProjektBezug bezug(&p);
    variable(p, 1, "Fuellstand", 330);
    tBild bild;
    bild.bildobjekte.push_back(bargraf("Balken", 1));
    bild.UnDoPush();
    bild.bildobjekte.clear();

    // The variable goes and a new one takes its number.
    loeschen(p, 1);
    variable(p, 1, "Variable", 400);
    // Number 1 exists again but is another variable. Going by the number alone would put Balken on
    // it unnoticed. The refusal names object and variable, leaves the picture empty and keeps the
    // undo step, so that it can be tried again.
    const QStringList nein = bild.UnDoPop();
    EXPECT_EQ(nein.size(), 1);
    EXPECT_TRUE(nein.front().contains("Balken")) << nein.front().toStdString();
    EXPECT_TRUE(nein.front().contains("Fuellstand")) << nein.front().toStdString();
    EXPECT_TRUE(bild.bildobjekte.empty());
    EXPECT_EQ(bild.GetUndoCount(), 1);

    // Once a variable of its name is there again, it goes back onto that one.
    variable(p, 5, "Fuellstand", 330);
    // The same step now succeeds: "Fuellstand" is found under 5, the bar graph gets that number,
    // and the step is used up.
    EXPECT_TRUE(bild.UnDoPop().isEmpty());
    ASSERT_EQ(bild.bildobjekte.size(), 1u);
    EXPECT_EQ(static_cast<tObjektBargraf &>(*bild.bildobjekte[0]).badresse, 5);
    EXPECT_EQ(bild.GetUndoCount(), 0);
}

TEST(VariablenBindung, UndoKeepsARenamedOrRenumberedVariable)
{
    tProjekt p;
    ProjektBezug bezug(&p);
    tVariable &v = variable(p, 1, "Fuellstand");
    tBild bild;
    bild.bildobjekte.push_back(bargraf("Balken", 1));
    bild.UnDoPush();
    v.VariablenName = QStringLiteral("Pegel");
    // As in the test before, number 1 has a different name than when the step was saved. Here the
    // variable was renamed and not replaced, so the undo has to accept it.
    EXPECT_TRUE(bild.UnDoPop().isEmpty());
    EXPECT_EQ(static_cast<tObjektBargraf &>(*bild.bildobjekte[0]).badresse, 1);

    // This step is saved while the variable is called "Pegel". The new number 1 with the old name
    // "Fuellstand" must not attract the object, which follows its variable to 7.
    bild.UnDoPush();
    v.VariablenIndex = 7;
    variable(p, 1, "Fuellstand");
    EXPECT_TRUE(bild.UnDoPop().isEmpty());
    EXPECT_EQ(static_cast<tObjektBargraf &>(*bild.bildobjekte[0]).badresse, 7);
}
