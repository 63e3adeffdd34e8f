/*
 * Checks the one-line record of a variable: written for the project and the target, read back, and
 * refused when damaged. beispiel() supplies a filled variable and gleich() compares its nine
 * fields, so the round trip and the refusals measure against the same values. The remaining tests
 * cover the type table and the search for a free number, which looks at the current project.
 */
#include "tVariable.h"

#include "tProjekt.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

tVariable beispiel()
{
    tVariable v(QStringLiteral("Tank 1"));
    v.VariablenIndex = 7;
    // 3114 is 12 * 256 + 42, so it appears either as 3114 or as the pair 012,042.
    v.adresse = 3114;
    v.vartype = QStringLiteral("Integer");
    v.laenge = 2;
    v.bindung = 1;
    v.MaskEnabled = true;
    v.BitMaske = 240;
    v.Normalisieren = true;
    return v;
}

void gleich(const tVariable &a, const tVariable &b)
{
    EXPECT_EQ(a.VariablenName, b.VariablenName);
    EXPECT_EQ(a.VariablenIndex, b.VariablenIndex);
    EXPECT_EQ(a.adresse, b.adresse);
    EXPECT_EQ(a.vartype, b.vartype);
    EXPECT_EQ(a.laenge, b.laenge);
    EXPECT_EQ(a.bindung, b.bindung);
    EXPECT_EQ(a.MaskEnabled, b.MaskEnabled);
    EXPECT_EQ(a.BitMaske, b.BitMaske);
    EXPECT_EQ(a.Normalisieren, b.Normalisieren);
}

TEST(tVariable, ANewVariableHasTheDefaults)
{
    const tVariable v;
    EXPECT_EQ(v.VariablenName, "ohne Namen");
    EXPECT_EQ(v.datatype, SatzVariablen);
    EXPECT_EQ(v.vartype, "Word");
    EXPECT_EQ(v.VariablenIndex, 0);
    EXPECT_EQ(v.adresse, 0u);
    EXPECT_EQ(v.laenge, 0);
    EXPECT_FALSE(v.MaskEnabled);
    EXPECT_FALSE(v.Normalisieren);
}

TEST(tVariable, WritesItsProjectRecordWithTheAddressOfTheCouplingType)
{
    const tVariable v = beispiel();
    // The argument selects the form of the address: 0 gives one plain number, 1 and 3 give two
    // three-digit parts.
    EXPECT_EQ(v.projektSatz(0), R"(-Variable(7;3114;"Integer";2;1;"Tank 1";True;240;True))");
    EXPECT_EQ(v.projektSatz(1), R"(-Variable(7;012,042;"Integer";2;1;"Tank 1";True;240;True))");
    // The project file keeps a type-3 address readable as the address written.
    EXPECT_EQ(v.projektSatz(3), R"(-Variable(7;012,042;"Integer";2;1;"Tank 1";True;240;True))");
}

TEST(tVariable, WritesItsTargetRecordWithTheTypeNumberAndWithoutTheName)
{
    tVariable v = beispiel();
    EXPECT_EQ(v.targetSatz(0), "-(Variable;7;3114;2;2;1;True;240;True)");
    // For type 3 the target holds the second part doubled: 42 becomes 084. The project line above
    // keeps 042.
    EXPECT_EQ(v.targetSatz(3), "-(Variable;7;012,084;2;2;1;True;240;True)");
    v.vartype = QStringLiteral("Float");
    EXPECT_EQ(v.typnummer(), 13);
    EXPECT_EQ(v.targetSatz(0), "-(Variable;7;3114;13;2;1;True;240;True)");
}

TEST(tVariable, ReadsBackWhatItWrote)
{
    tVariable original = beispiel();
    // Separators, quotes, something that looks like a tag, a double slash and a line break must
    // all survive inside one quoted field.
    original.VariablenName = QStringLiteral("a;b) \"c\" -Picture( ;) //d\r\n");
    for (uint16_t typ : {0, 1, 3}) {
        // The braces matter: with round brackets this line would declare a function.
        tVariable gelesen(QString{});
        // The loader is not told the type, so it has to recognise the address form from the text
        // itself.
        ASSERT_TRUE(gelesen.V7LoadFromProjekt(original.projektSatz(typ), {})) << typ;
        gleich(gelesen, original);
    }
}

TEST(tVariable, ReadsMissingTrailingFieldsAsEmpty)
{
    tVariable v(QString{});
    // The record stops after the type; numbers that are missing become 0, texts empty and flags
    // false.
    ASSERT_TRUE(v.V7LoadFromProjekt(R"(-Variable(4;10;"Word"))", {}));
    EXPECT_EQ(v.VariablenIndex, 4);
    EXPECT_EQ(v.adresse, 10u);
    EXPECT_EQ(v.laenge, 0);
    EXPECT_EQ(v.VariablenName, "");
    EXPECT_FALSE(v.Normalisieren);
}

TEST(tVariable, ADamagedRecordChangesNothing)
{
    // In turn: the index, the second and the first address part are no numbers, the type lacks its
    // quotes, a flag is neither True nor False, and the tag is foreign.
    const char *faelle[] = {
        R"(-Variable(x;10;"Word";2;1;"n";False;0;False))",
        R"(-Variable(4;1,x;"Word";2;1;"n";False;0;False))",
        R"(-Variable(4;x,5;"Word";2;1;"n";False;0;False))",
        R"(-Variable(4;10;Word;2;1;"n";False;0;False))",
        R"(-Variable(4;10;"Word";2;1;"n";Vielleicht;0;False))",
        R"(-Alarm(4;10))",
    };
    for (const char *zeile : faelle) {
        tVariable v = beispiel();
        EXPECT_FALSE(v.V7LoadFromProjekt(QString::fromUtf8(zeile), {})) << zeile;
        gleich(v, beispiel());
    }
}

TEST(tVariable, TheTypeTableNamesThirteenTypes)
{
    ASSERT_EQ(VartypTabelle.size(), 13u);
    EXPECT_EQ(vartyp_index("16Bits"), 1);
    EXPECT_EQ(vartyp_index("Double"), 12);
    // Type names are matched with their case, and an unknown one gives -1.
    EXPECT_EQ(vartyp_index("double"), -1);
    EXPECT_TRUE(VartypTabelle[6].changeable);
    EXPECT_EQ(VartypTabelle[11].laenge, 6);
}

TEST(tVariable, TheFreeNumberIsTheSmallestUnused)
{
    tProjekt projekt;
    // GetFreeVariablenIndex takes no argument and searches the project bound here. The binding is
    // declared after the project, so it ends first.
    ProjektBezug bezug(&projekt);
    EXPECT_EQ(GetFreeVariablenIndex(), 1);
    for (uint16_t nummer : {1, 2, 4}) {
        projekt.variablen.push_back(std::make_unique<tVariable>(QString{}));
        projekt.variablen.back()->VariablenIndex = nummer;
    }
    // 1, 2 and 4 are taken, so the gap at 3 is filled before 5 is used.
    EXPECT_EQ(GetFreeVariablenIndex(), 3);
}

} // namespace
