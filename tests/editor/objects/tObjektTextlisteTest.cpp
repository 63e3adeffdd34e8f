/*
 * Covers an object that shows one text out of a project's text list, picked by list number. Its
 * box depends on the longest text of that list, so the fixture supplies a project holding list 3
 * before any object is loaded or placed. Records, drawing, reference checks and renumbering all
 * work on that project. The old binary format is the special case: its texts are stored in the
 * object, and loading turns them into a new list in the project.
 */
#include "AnkerTextUmgebung.h"
#include "tBild.h"
#include "tObjektGrafikGruppe.h"
#include "tObjektTextliste.h"

#include "tProjekt.h"
#include "tTextListenItem.h"
#include "tTextliste.h"
#include "tVariable.h"

#include <gtest/gtest.h>

namespace {

// Gives each test its own project with list 3, whose longest text has 12 characters. Several
// expected widths of 96 come from there: 12 characters of 8 pixels.
class tObjektTextlisteTest : public AnkerTextUmgebung {
protected:
    void SetUp() override
    {
        AnkerTextUmgebung::SetUp();
        liste(3, {"abc", "abcdefghijkl", "abcdefg"});
    }

    // The project owns the list. The returned reference outlives later additions, because the
    // vector holds pointers and the list itself does not move.
    tTextliste &liste(uint16_t nummer, const QStringList &texte)
    {
        auto l = std::make_unique<tTextliste>();
        l->ListenIndex = nummer;
        for (const QString &t : texte) {
            auto item = std::make_unique<tTextListenItem>();
            item->TextString = t;
            l->TextItems.push_back(std::move(item));
        }
        projekt.TextListen.push_back(std::move(l));
        return *projekt.TextListen.back();
    }

    void variable(uint16_t nummer)
    {
        auto v = std::make_unique<tVariable>(QStringLiteral("V%1").arg(nummer));
        v->VariablenIndex = nummer;
        projekt.variablen.push_back(std::move(v));
    }

    tProjekt projekt;
    // Declared after projekt because it takes its address; it is therefore also destroyed first.
    ProjektBezug bezug{&projekt};
};

// Pen and fill, anchor, 12 bytes of font name, cell height and width,
// comparison kind, count, text length and variable.
QByteArray altKopf(int anzahl)
{
    // The count takes two bytes so that 300 entries can be written. The text length of 5 is a
    // field of its own; the entries made by the caller carry their own length byte.
    return QByteArray("\x00\x01\x00\x0F\x01", 5) + le16(12) + le16(34) + QByteArray("SYST_008.FON")
        + QByteArray("\x08\x08\x02", 3) + le16(anzahl) + QByteArray("\x05", 1) + le16(9);
}

} // namespace

TEST_F(tObjektTextlisteTest, RecordTable)
{
    // The target line leaves out the fifth, sixth and eighth project fields:
    // 1;4;2.5;255;2;3;65280;0 becomes 1;4;2;255;65280. Anchors round half to even, 10.5 to 10 and
    // 11.5 to 12. The project line keeps 2.5 as it is.
    satzTabelle({
        {"listThree", R"(-ObjektTextListe(0;0;0;15;1;1;0;1;100;50;"SYST_008.FON";3;False;True;5;True;2;7))",
         R"(-ObjektTextListe(0;0;0;15;1;1;0;1;100;50;"SYST_008.FON";3;False;True;5;True;2;7))",
         R"(-(OTextListe;0;0;0;15;0;100;50;"SYST_008.FON";3;False;True;5;True;2;7))"},
        {"fractionsRoundHalfToEven", R"(-ObjektTextListe(1;4;2.5;255;2;3;65280;0;10.5;11.5;"S008X016.FON";-1;True;False;0;False;0;0))",
         R"(-ObjektTextListe(1;4;2.5;255;2;3;65280;0;10.5;11.5;"S008X016.FON";-1;True;False;0;False;0;0))",
         R"(-(OTextListe;1;4;2;255;65280;10;12;"S008X016.FON";-1;True;False;0;False;0;0))"},
        {"emptyFontIsTheStandardFont", R"(-ObjektTextListe(0;0;0;0;1;1;0;1;0;0;"";3))",
         R"(-ObjektTextListe(0;0;0;0;1;1;0;1;0;0;"SYST_008.FON";3;False;False;0;False;0;0))",
         R"(-(OTextListe;0;0;0;0;0;0;0;"SYST_008.FON";3;False;False;0;False;0;0))"},
    });
}

TEST_F(tObjektTextlisteTest, TheOlderTagsAreReadInsideAGroupOnly)
{
    const QString aus = R"(-ObjektTextListeAusgabe(0;0;0;15;1;1;0;1;4;5;"SYST_008.FON";3;True;False;0;False;2;0))";
    // On its own the older tag makes no object; the same line is accepted as an item of a group.
    EXPECT_FALSE(objekt_fuer_zeile(aus));
    tObjektGrafikGruppe g;
    ASSERT_TRUE(g.V7LoadFromProjekt(R"(-Group("G";0;0;0))", lader({aus, "-GroupEnd"})));
    ASSERT_EQ(g.Items.size(), 1u);
    auto *t = dynamic_cast<tObjektTextliste *>(g.Items[0].get());
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->ausgabefeld);
    EXPECT_EQ(t->punkt, (tpunkt{4, 5}));
    EXPECT_EQ(t->InVarIdx, 2);
    // Written back under the current tag.
    EXPECT_TRUE(zeilen([&](const SaveProcedure &s) { t->V7SaveToProjekt(s); }).first().startsWith("-ObjektTextListe(0;"));
}

TEST_F(tObjektTextlisteTest, TheBoxIsAsWideAsTheLongestTextAndShowsTheFirst)
{
    tObjektTextliste t;
    t.ListeIndex = 3;
    t.StiftFarbe = 0x0000FF;
    t.FuellMuster = 0;
    t.platzieren(100, 20);
    // Placing also measures the list: the longest text has 12 characters, hence 12 * 8 = 96.
    EXPECT_EQ(t.TextLen, 12);
    EXPECT_EQ(t.width, 96);
    EXPECT_EQ(t.height, 8);
    // The shown text is the first one, filled with nine blanks to the 12 characters of the
    // longest.
    EXPECT_EQ(t.anzeigetext({}), "abc         ");
    EXPECT_EQ(gezeichnet(t, 220, 40, 0xFFFFFF), erwartetesBild(220, 40, 0xFFFFFF, 100, 20, 0x0000FF, t.font, "abc"));
    // Mirrored about x = 300, the box from 100 to 196 gets its new left edge at 2 * 300 - 196 =
    // 404.
    t.mirror(true, false, {300, 0});
    EXPECT_EQ(t.punkt.x, 404);
    EXPECT_EQ(t.left, 404);
    EXPECT_EQ(t.getsize(), 372);
}

TEST_F(tObjektTextlisteTest, AnEmptyListDrawsItsNoticeAndNoListDrawsNothing)
{
    liste(4, {});
    tObjektTextliste t;
    t.ListeIndex = 4;
    t.StiftFarbe = 0xFF0000;
    t.FuellMuster = 0;
    t.platzieren(2, 3);
    // An existing but empty list gives width 0, and still its notice is drawn. A list number that
    // the project lacks leaves the sheet blank.
    EXPECT_EQ(t.width, 0);
    EXPECT_EQ(gezeichnet(t, 330, 20, 0xFFFFFF),
              erwartetesBild(330, 20, 0xFFFFFF, 2, 3, 0xFF0000, t.font, "--- selected Textlist is empty !!! ---"));
    t.ListeIndex = 77;
    EXPECT_EQ(gezeichnet(t, 330, 20, 0xFFFFFF), Blatt(330, 20).bild);
}

TEST_F(tObjektTextlisteTest, ReferencesAreReportedAndRenumbered)
{
    tObjektTextliste t;
    t.InVarIdx = 5;
    t.OutVarIdx = 5;
    t.ListeIndex = 3;
    EXPECT_TRUE(t.VariableUsed(5));
    EXPECT_TRUE(t.TextListUsed(3));
    EXPECT_FALSE(t.TextListUsed(4));
    // Both references hold 5, so one call has to change both; stopping at the first match would
    // leave the other on the old number.
    t.ChangeVarIdx(5, 9);
    EXPECT_EQ(t.InVarIdx, 9);
    EXPECT_EQ(t.OutVarIdx, 9);
    t.ChangeTxtIdx(3, 8);
    EXPECT_EQ(t.ListeIndex, 8);
    // The write variable counts even while it is switched off.
    t.OutVarIdx = 11;
    EXPECT_TRUE(t.VariableUsed(11));
}

TEST_F(tObjektTextlisteTest, TheCheckNamesTheMissingVariableOrList)
{
    // Variable 2 is the single variable of the project and list 3 comes from SetUp, so other
    // numbers in the table are missing references.
    variable(2);
    struct Fall {
        const char *name;
        bool outVar;
        uint16_t in, out;
        const char *meldung;
        // Defaults to the existing list, so rows about variables cannot fail because of the list.
        int32_t liste = 3;
    };
    // With the write variable on, read and write are checked separately and have their own
    // messages. With it off, the read variable serves for both, its message says so, and OutVarIdx
    // = 3 goes unnoticed. List numbers 4 and 0 both count as missing.
    const Fall faelle[] = {
        {"bothFine", true, 2, 2, nullptr},
        {"readMissing", true, 3, 2, "keine gültige Lese-Variable angegeben."},
        {"writeMissing", true, 2, 3, "keine gültige Schreibe-Variable angegeben."},
        {"singleMissing", false, 3, 3, "keine gültige Schreibe/Lese-Variable angegeben."},
        {"writeOffNotChecked", false, 2, 3, nullptr},
        {"listMissing", false, 2, 2, "keine gültige Textliste angegeben.", 4},
        {"noList", false, 2, 2, "keine gültige Textliste angegeben.", 0},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tObjektTextliste t;
        t.ListeIndex = fall.liste;
        t.OutVarEnable = fall.outVar;
        t.InVarIdx = fall.in;
        t.OutVarIdx = fall.out;
        QStringList gemeldet;
        EXPECT_EQ(t.ValidCheck(4, [&](int32_t, const QString &z) { gemeldet << z; }), fall.meldung == nullptr);
        if (fall.meldung) {
            EXPECT_EQ(gemeldet, QStringList{QStringLiteral("Objekt [Textlisteneingabe] ") + QString::fromUtf8(fall.meldung)});
        }
    }
}

TEST_F(tObjektTextlisteTest, AnOldBinaryObjectMakesAListOfItsTextsAndKeepsTheFileAligned)
{
    // 0 tests an object without texts, and 300 needs the high byte of the count (0x012C).
    for (int anzahl : {0, 2, 300}) {
        SCOPED_TRACE(anzahl);
        QByteArray daten = altKopf(anzahl);
        // An entry is a 16-bit comparison value, a length byte and the text. Entry 1 gets the
        // value 10 and starts with 0x84, which must arrive as ä.
        for (int i = 0; i < anzahl; ++i)
            daten += le16(i * 10) + QByteArray("\x02", 1) + QByteArray(i == 1 ? "\x84x" : "ab", 2);
        // The rule, then a line object of the old format.
        daten += le16(0) + QByteArray("\x01", 1);
        tload leser = byteLeser(daten);
        std::unique_ptr<tGrafikobjekt> o = objekt_fuer_altkennung(15);
        auto &t = dynamic_cast<tObjektTextliste &>(*o);
        // The project keeps the lists made in earlier rounds, so growth is measured from here.
        const size_t vorher = projekt.TextListen.size();
        ASSERT_TRUE(t.oldladen(leser));
        uint8_t naechstes = 0;
        // Reads on with the same reader. The value 1 is the first byte of the next object; any
        // other would mean that too many or too few bytes were taken.
        EXPECT_EQ(leser(&naechstes, 1), 1);
        EXPECT_EQ(naechstes, 1);
        EXPECT_TRUE(t.ausgabefeld);
        EXPECT_EQ(t.kennung, 15);
        EXPECT_EQ(t.InVarIdx, 9);
        EXPECT_EQ(t.punkt, (tpunkt{12, 34}));
        ASSERT_EQ(projekt.TextListen.size(), vorher + 1);
        const tTextliste &l = *projekt.TextListen.back();
        EXPECT_EQ(t.ListeIndex, l.ListenIndex);
        EXPECT_EQ(l.ListenName, QStringLiteral("Textliste %1").arg(l.ListenIndex, 3));
        EXPECT_TRUE(l.vergleichsart);
        ASSERT_EQ(l.TextItems.size(), size_t(anzahl));
        if (anzahl >= 2) {
            EXPECT_EQ(l.TextItems[1]->TextString, "äx");
            EXPECT_EQ(l.TextItems[1]->vergleichswert, 10);
        }
    }
    // The first list made gets number 1 although 3 is already in use, and the number is padded
    // with blanks to three places.
    EXPECT_EQ(projekt.TextListen[1]->ListenName, "Textliste   1");
}

TEST_F(tObjektTextlisteTest, AnOldSectionedRecordTakesItsKindFromTheLoader)
{
    // The record does not say whether the field is for output. That comes from the old number used
    // to make the object: 15 sets ausgabefeld, 16 leaves it false.
    std::unique_ptr<tGrafikobjekt> o = objekt_fuer_altkennung(16);
    auto &t = dynamic_cast<tObjektTextliste &>(*o);
    QString st = R"(0;0;0;1;1;1;1;1;"Liste";7;8;"SYST_008.FON";4;3)";
    ASSERT_TRUE(t.newladen(st));
    EXPECT_FALSE(t.ausgabefeld);
    EXPECT_EQ(t.Objektname, "Liste");
    EXPECT_EQ(t.punkt, (tpunkt{7, 8}));
    EXPECT_EQ(t.InVarIdx, 4);
    EXPECT_EQ(t.ListeIndex, 3);
    EXPECT_EQ(t.width, 96);
}

TEST_F(tObjektTextlisteTest, ACopyKeepsAllButTheName)
{
    const QString zeile = R"(-ObjektTextListe(1;2;3;15;1;1;0;1;100;50;"SYST_008.FON";3;True;True;5;True;2;7))";
    tObjektTextliste t;
    ASSERT_TRUE(t.V7LoadFromProjekt(zeile, {}));
    t.Objektname = QStringLiteral("X");
    std::unique_ptr<tGrafikobjekt> kopie = t.objcopy();
    // The record line has no name field, so equal lines do not prove anything about Objektname,
    // which is checked separately below.
    EXPECT_EQ(zeilen([&](const SaveProcedure &s) { kopie->V7SaveToProjekt(s); }), QStringList{zeile});
    EXPECT_TRUE(kopie->Objektname.isEmpty());
    EXPECT_EQ(kopie->width, 96);
}
