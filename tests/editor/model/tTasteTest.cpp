/*
 * Tests the record of a key, which ties a key code to a function and to a text naming a picture, a
 * variable or a number. The project format keeps that text, while the target format replaces it by
 * a number looked up in the project. The fixture supplies a small project for these lookups and a
 * list that collects the reported messages. The tests cover writing and reading the project
 * record, resolving the text, reporting names that don't exist, and asking whether a key uses a
 * given variable.
 */
#include "tTaste.h"

#include "Meldungen.h"
#include "tBildBasis.h"
#include "tProjekt.h"
#include "tVariable.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A project with the pictures Start and Anlage and the variable Zaehler (17).
class TasteTest : public ::testing::Test {
protected:
    TasteTest()
    {
        // The order counts: a picture is referred to by its position from 0, so "Anlage" becomes
        // 1.
        for (const char *name : {"Start", "Anlage"}) {
            m_projekt.Bilder.push_back(std::make_unique<tBildBasis>());
            m_projekt.Bilder.back()->Bildname = QString::fromUtf8(name);
        }
        m_projekt.variablen.push_back(std::make_unique<tVariable>(QStringLiteral("Zaehler")));
        // The index differs from the position 0 in the list, so a reference that used the position
        // would be noticed.
        m_projekt.variablen.back()->VariablenIndex = 17;
    }

    static tTaste taste(int32_t code, const QString &wert)
    {
        tTaste t;
        t.TastenCode = 5;
        t.TastenName = QStringLiteral("F5");
        t.FunkCode = code;
        t.FunkValue = wert;
        return t;
    }

    // Takes the key by value, so temporaries can be passed and the caller's key stays untouched.
    QString ziel(tTaste t)
    {
        QStringList zeilen;
        t.V7SaveToTarget([&](const QString &z) { zeilen << z; });
        return zeilen.join('|');
    }

    tProjekt m_projekt;
    // Holds the address of m_projekt and must be declared after it. Members are destroyed in
    // reverse order, so the reference goes before the project does.
    ProjektBezug m_bezug{&m_projekt};
    Meldungen m_meldungen;
};

TEST_F(TasteTest, ANewKeyWritesItsDefaults)
{
    tTaste t;
    t.TastenCode = 12;
    t.TastenName = QStringLiteral("F12");
    EXPECT_EQ(t.datatype, SatzTasten);
    EXPECT_EQ(t.projektSatz(), R"(-KeyNew(12;"F12";False;0;0;"";False;0;-1;False;False;0;1))");
}

TEST_F(TasteTest, ReadsBackWhatItWroteExceptTheName)
{
    // The text contains a semicolon, a bracket, a dash and quotes, all of which also structure a
    // record. Quoting must bring it back unchanged.
    tTaste original = taste(tTaste::FunkWertErhoehen, QStringLiteral("a;b) -Picture( \"x\""));
    original.FunkMinMaxEnabled = true;
    original.FunkCountMin = -5;
    original.FunkCountMax = 500;
    original.FunkCountStop = true;
    original.FunkEinrast = true;
    original.PWEbeneEnabled = true;
    original.PasswortEbene = 10;
    original.OldBildNum = 2;
    original.FunkCountStep = 3;
    tTaste gelesen;
    gelesen.TastenName = QStringLiteral("Shift-F5");
    ASSERT_TRUE(gelesen.V7LoadFromProjekt(original.projektSatz(), {}));
    // The name in the record is ignored and the key keeps its own. Apart from it the two records
    // must match.
    EXPECT_EQ(gelesen.projektSatz(), original.projektSatz().replace("\"F5\"", "\"Shift-F5\""));
    EXPECT_EQ(gelesen.TastenName, "Shift-F5");
}

TEST_F(TasteTest, ReadsTheOlderKeyRecordAsAPictureCall)
{
    tTaste t;
    // Set to another function first, so that the change to a picture call is visible.
    t.FunkCode = tTaste::FunkBitSetzen;
    ASSERT_TRUE(t.V7LoadFromProjekt(R"(-Key(7;3;"alt"))", {}));
    EXPECT_EQ(t.TastenCode, 7);
    EXPECT_EQ(t.OldBildNum, 3);
    EXPECT_EQ(t.FunkCode, tTaste::FunkBildaufruf);
    EXPECT_EQ(t.FunkValue, "-x-x-");

    tTaste ohne;
    ohne.FunkCode = tTaste::FunkBitSetzen;
    // With picture number 0 the older record names no picture, and the function stays as it was.
    // The value is replaced by the placeholder all the same.
    ASSERT_TRUE(ohne.V7LoadFromProjekt(R"(-Key(7;0;"alt"))", {}));
    EXPECT_EQ(ohne.FunkCode, tTaste::FunkBitSetzen);
    EXPECT_EQ(ohne.FunkValue, "-x-x-");
}

TEST_F(TasteTest, ADamagedRecordChangesNothing)
{
    // The second row is damaged in its last field. The key must still be unchanged, so no field
    // may be stored before the whole record has been checked.
    const char *faelle[] = {
        R"(-KeyNew(x;"F1";False;0;0;"";False;0;-1;False;False;0;1))",
        R"(-KeyNew(1;"F1";False;0;0;"";False;0;-1;False;False;0;1.5e99))",
        R"(-KeyNew(1;"F1";False;0;0;unquoted;False;0;-1;False;False;0;1))",
        R"(-Key(abc;3;"x"))",
    };
    for (const char *zeile : faelle) {
        tTaste t = taste(tTaste::FunkBitSetzen, QStringLiteral("Zaehler"));
        EXPECT_FALSE(t.V7LoadFromProjekt(QString::fromUtf8(zeile), {})) << zeile;
        EXPECT_EQ(t.projektSatz(), taste(tTaste::FunkBitSetzen, QStringLiteral("Zaehler")).projektSatz());
    }
}

TEST_F(TasteTest, TheTargetRecordResolvesItsReference)
{
    struct Fall {
        const char *name;
        int32_t code;
        QString wert;
        int32_t referenz;
    };
    // The function code decides how the text is read. Without a function it is ignored and gives
    // 0, a special function takes it as a number, and what can't be resolved gives -1.
    const Fall faelle[] = {
        {"no function", tTaste::FunkOhne, "egal", 0},
        {"picture call", tTaste::FunkBildaufruf, "Anlage", 1},
        {"variable", tTaste::FunkWertErhoehen, "Zaehler", 17},
        {"status", tTaste::FunkStatus, "Zaehler", 17},
        {"special function", tTaste::FunkSonder, "9", 9},
        {"special function not a number", tTaste::FunkSonder, "neun", -1},
        {"unknown code", 2, "x", -1},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(taste(fall.code, fall.wert).referenz(m_projekt), fall.referenz) << fall.name;
    // After the function code 6 comes the reference 17 in place of the name. The target record
    // also leaves out the key's name.
    EXPECT_EQ(ziel(taste(tTaste::FunkWertErhoehen, "Zaehler")), "-(Key;5;False;0;6;17;False;0;-1;False;False;1)");
    EXPECT_TRUE(m_meldungen.liste.empty());
}

TEST_F(TasteTest, AnUnresolvedReferenceIsReportedAndWrittenAsMinusOne)
{
    // The key stores the variable's name and not its index, so renaming the variable breaks the
    // link.
    m_projekt.variablen.front()->VariablenName = QStringLiteral("Umbenannt");
    EXPECT_EQ(ziel(taste(tTaste::FunkWertErhoehen, "Zaehler")), "-(Key;5;False;0;6;-1;False;0;-1;False;False;1)");
    EXPECT_EQ(ziel(taste(tTaste::FunkBildaufruf, "Fehlt")), "-(Key;5;False;0;1;-1;False;0;-1;False;False;1)");
    // One message for each record, in the order of the calls. The records are written
    // nevertheless.
    ASSERT_EQ(m_meldungen.liste.size(), 2u);
    EXPECT_EQ(m_meldungen.liste[0].art, MsgFehler);
    EXPECT_EQ(m_meldungen.liste[0].text, "Taste hat ungültige Variablenzuweisung !#Bitte korrigieren.");
    EXPECT_EQ(m_meldungen.liste[1].text, "Taste hat ungültigen Bildaufruf !#Bitte korrigieren.");
}

TEST_F(TasteTest, TheCheckReportsUnresolvedPicturesAndVariables)
{
    QStringList bericht;
    // Puts the level in front of the text, so one comparison covers both and shows that the level
    // passed in comes back.
    const BackinfoProcedure melden = [&](int32_t level, const QString &text) { bericht << QString::number(level) + text; };
    EXPECT_TRUE(taste(tTaste::FunkBildaufruf, "Start").ValidCheck(4, melden));
    EXPECT_TRUE(taste(tTaste::FunkBitRuecksetzen, "Zaehler").ValidCheck(4, melden));
    // A special function passes this check whatever its text, although "x" is not a number.
    EXPECT_TRUE(taste(tTaste::FunkSonder, "x").ValidCheck(4, melden));
    EXPECT_FALSE(taste(tTaste::FunkBildaufruf, "Ende").ValidCheck(4, melden));
    EXPECT_FALSE(taste(tTaste::FunkBitUmschalten, "Fehlt").ValidCheck(2, melden));
    EXPECT_EQ(bericht, (QStringList{"4Taste [F5] ungültiger Bildaufruf angegeben.",
                                    "2Taste [F5] keine gültige Lese-Variable angegeben."}));
}

TEST_F(TasteTest, AVariableIsUsedOnlyByVariableFunctions)
{
    EXPECT_TRUE(taste(tTaste::FunkWertErhoehen, "Zaehler").VariableUsed(17));
    EXPECT_FALSE(taste(tTaste::FunkWertErhoehen, "Zaehler").VariableUsed(18));
    // The text equals the variable's name, but for a picture call it names a picture. The same
    // goes for the "17" of a special function, which is not a variable index.
    EXPECT_FALSE(taste(tTaste::FunkBildaufruf, "Zaehler").VariableUsed(17));
    EXPECT_FALSE(taste(tTaste::FunkSonder, "17").VariableUsed(17));
}

} // namespace
