/*
 * Checks how a terminal definition file becomes a tTerminal, and how that terminal is written to
 * and read back from its one-line project record. Most reading tests pass raw bytes through
 * laden(), which hands back the filled record together with the verdict of the load. The sample
 * Vollstaendig serves the undamaged case, while the other tests spell out short texts with
 * repeated, misplaced or damaged lines. The last two tests leave files aside and work on single
 * record lines.
 */
#include "tTerminal.h"

#include "GeladeneDefinition.h"
#include "SatzZeilen.h"
#include "TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using Geladen = GeladeneDefinition<tTerminal>;

// Reads `inhalt` as a terminal definition file.
Geladen laden(const QByteArray &inhalt)
{
    // The result carries the verdict in `ergebnis` and the record in `satz`, so a test can also
    // look at what a failed load has kept.
    return definitionLaden<tTerminal>("system/Terminals/test.def", inhalt);
}

// -Ports, -Vartypes, -Key and -OS appear twice because their lines add up instead of replacing
// each other. The first -Vartypes line already holds two names in one text, the second key has a
// negative corner and is invisible, and the last line ends in a bare line feed.
const QByteArray Vollstaendig =
    "; Terminal definition\r\n"
    "-Head(\"ZEP602\";\"zep602.bmp\";\"60-0602-0001\";\"ZEP602.TRM\";\"Zeile 1\";\"Zeile 2\";\"Zeile 3\";\"Zeile 4\";\"Zeile 5\")\r\n"
    "-Display(640;480;32;False)\r\n"
    "-Farbtyp(\"TFT\")\r\n"
    "-Memory(1000;2000)\r\n"
    "-Ports(\"COM1\")\r\n"
    "-Ports(\"COM2\")\r\n"
    "-Vartypes(\"16Bits;Integer\")\r\n"
    "-Vartypes(\"Word\")\r\n"
    "-Key(\"F1\";1;\"Shift-F1\";13;\"Ctrl-F1\";25;\"Alt-F1\";37;True;10;20;110;80)\r\n"
    "-Key(\"F2\";2;\"Shift-F2\";14;\"Ctrl-F2\";26;\"Alt-F2\";38;False;-5;20;110;80)\r\n"
    "-Font(\"S008X016.FON\")\r\n"
    "-Download(\"QLRT.exe\")\r\n"
    "-Alarmsize(1;2;3;4)\r\n"
    "-Kennung(\"ZEP602\")\r\n"
    "-OS(\"WinXP\")\r\n"
    "-OS(\"Win7\")\n";

} // namespace

TEST(tTerminal, DefaultsOfANewTerminalType)
{
    const tTerminal t;
    EXPECT_EQ(t.datatype, SatzTerminal);
    EXPECT_EQ(t.AufloesungX, 640);
    EXPECT_EQ(t.AufloesungY, 480);
    EXPECT_EQ(t.Kennung, "none");
    EXPECT_EQ(t.Terminalname, "none");
    EXPECT_EQ(t.Bitmap, "NONE.BMP");
    EXPECT_EQ(t.Typnummer, "xx-xxxx-xxxx");
    EXPECT_EQ(t.DOSVersion, "PNL_2MBM.TRM");
    EXPECT_EQ(t.COM1, "TTY");
    EXPECT_EQ(t.COM2, "RS232");
    EXPECT_EQ(t.workmemory, 655360);
    EXPECT_EQ(t.prjmemory, 1048576);
    EXPECT_TRUE(t.tastenfeld.empty());
}

TEST(tTerminal, ReadsEveryRecordOfADefinitionFile)
{
    const Geladen g = laden(Vollstaendig);
    // A reference into `g`, so `g` has to stay alive as long as `t` is used.
    const tTerminal &t = g.satz;
    EXPECT_TRUE(g.ergebnis);
    EXPECT_TRUE(t.Ladefehler.isEmpty());
    EXPECT_EQ(t.Terminalname, "ZEP602");
    EXPECT_EQ(t.PanelName, "ZEP602");
    EXPECT_EQ(t.Bitmap, "zep602.bmp");
    EXPECT_EQ(t.Typnummer, "60-0602-0001");
    EXPECT_EQ(t.DOSVersion, "ZEP602.TRM");
    EXPECT_EQ(QStringList({t.info1, t.info2, t.info3, t.info4, t.info5}),
              QStringList({"Zeile 1", "Zeile 2", "Zeile 3", "Zeile 4", "Zeile 5"}));
    EXPECT_EQ(t.AufloesungX, 640);
    EXPECT_EQ(t.AufloesungY, 480);
    EXPECT_EQ(t.workmemory, 1000);
    EXPECT_EQ(t.prjmemory, 2000);
    // The texts of repeated lines are joined with semicolons in file order: COM1, then COM2.
    EXPECT_EQ(t.ports, "COM1;COM2");
    EXPECT_EQ(t.AvailVartypen, "16Bits;Integer;Word");
    EXPECT_EQ(t.fonts, "S008X016.FON");
    EXPECT_EQ(t.downloads, "QLRT.exe");
    EXPECT_EQ(t.alarmsize.x1, 1);
    EXPECT_EQ(t.alarmsize.y2, 4);
    EXPECT_EQ(t.Kennung, "ZEP602");
    EXPECT_EQ(t.OS, "WinXP;Win7");

    // Stops the test here if a key is missing, since the lines below index the list.
    ASSERT_EQ(t.tastenfeld.size(), 2u);
    const tTastenfeld &f1 = t.tastenfeld[0];
    EXPECT_EQ(f1.datatype, SatzTastenFeld);
    EXPECT_EQ(f1.TastenName, "F1");
    EXPECT_EQ(f1.ebene1name, "F1");
    EXPECT_EQ(f1.TastenIndex, 0);
    // Names and numbers alternate in the record, one pair for each of the four levels: "F1";1,
    // "Shift-F1";13, "Ctrl-F1";25, "Alt-F1";37.
    EXPECT_EQ(QList<int>({f1.ebene1nummer, f1.ebene2nummer, f1.ebene3nummer, f1.ebene4nummer}),
              QList<int>({1, 13, 25, 37}));
    EXPECT_EQ(QStringList({f1.ebene2name, f1.ebene3name, f1.ebene4name}),
              QStringList({"Shift-F1", "Ctrl-F1", "Alt-F1"}));
    EXPECT_TRUE(f1.sichtbar);
    EXPECT_EQ(QList<int>({f1.x1, f1.y1, f1.x2, f1.y2}), QList<int>({10, 20, 110, 80}));
    // 25 is the number of this key's third level, so the first level is not the only one looked
    // at; 2 belongs to F2.
    EXPECT_TRUE(f1.erzeugt(25));
    EXPECT_FALSE(f1.erzeugt(2));
    EXPECT_EQ(t.tastenfeld[1].x1, -5);
    EXPECT_FALSE(t.tastenfeld[1].sichtbar);

    // Ports are found without regard to case.
    EXPECT_TRUE(t.hatPort("com2"));
    EXPECT_FALSE(t.hatPort("COM3"));
}

TEST(tTerminal, SingleValueRecordsKeepTheirLastLine)
{
    // Unlike -Ports, a second -Display or -Kennung line replaces the first: 320 by 240 gives way
    // to 800 by 600.
    const Geladen g = laden("-Display(320;240;16;True)\r\n-Display(800;600;32;False)\r\n"
                            "-Kennung(\"A\")\r\n-Kennung(\"B\")\r\n");
    EXPECT_EQ(g.satz.AufloesungX, 800);
    EXPECT_EQ(g.satz.AufloesungY, 600);
    EXPECT_EQ(g.satz.Kennung, "B");
}

TEST(tTerminal, TagsCountOnlyAtTheStartOfALine)
{
    // Line by line: a tag after other text is ignored, a tag inside a quoted text is plain text,
    // leading blanks do no harm, a tag in lower case does not match, and surplus fields are
    // dropped. None of this counts as an error.
    const Geladen g = laden("x-Kennung(\"falsch\")\r\n"
                            "-Head(\"-Kennung(\"\"innen\"\")\";\"b.bmp\")\r\n"
                            "  -Ports(\"COM2\")\r\n"
                            "-kennung(\"klein\")\r\n"
                            "-Memory(1;2;3;4)\r\n");
    EXPECT_TRUE(g.ergebnis);
    EXPECT_EQ(g.satz.Kennung, "none");
    EXPECT_EQ(g.satz.Terminalname, "-Kennung(\"innen\")");
    EXPECT_EQ(g.satz.Bitmap, "b.bmp");
    // Fields missing from a -Head line become empty; the default "xx-xxxx-xxxx" does not survive.
    EXPECT_EQ(g.satz.Typnummer, "");
    EXPECT_EQ(g.satz.ports, "COM2");
    EXPECT_EQ(g.satz.workmemory, 1);
}

TEST(tTerminal, DamagedLinesAreSkippedAndNamedTheRestIsRead)
{
    // Lines count from 1. The first, eighth and tenth are good; the others each carry one fault,
    // such as 40000 for a corner, which is above 32767, or a truth value that is neither True nor
    // False.
    const Geladen g = laden("-Kennung(\"T1\")\r\n"
                            "-Display(0;480;32;False)\r\n"          // no width
                            "-Display(70000;480;32;False)\r\n"      // beyond 16 bits
                            "-Ports(COM1)\r\n"                      // text without quotes
                            "-Key(\"F1\";1;\"\";70000;\"\";0;\"\";0;True;0;0;1;1)\r\n"
                            "-Key(\"F2\";2;\"\";0;\"\";0;\"\";0;True;0;0;40000;1)\r\n"
                            "-Memory(abc;1)\r\n"
                            "-Ports(\"COM2\")\r\n"
                            "-Key(\"F3\";3;\"\";0;\"\";0;\"\";0;vielleicht;0;0;1;1)\r\n"
                            "-Display(800;600;32;False)\r\n");
    // The verdict is false as soon as lines were skipped, although the good ones have been taken
    // over.
    EXPECT_FALSE(g.ergebnis);
    EXPECT_EQ(g.satz.Ladefehler, QList<int>({2, 3, 4, 5, 6, 7, 9}));
    EXPECT_EQ(g.satz.Kennung, "T1");
    EXPECT_EQ(g.satz.ports, "COM2");
    EXPECT_TRUE(g.satz.tastenfeld.empty());
    // The damaged -Memory line leaves the default in place.
    EXPECT_EQ(g.satz.workmemory, 655360);
    EXPECT_EQ(g.satz.AufloesungX, 800);
}

TEST(tTerminal, AFileThatCannotBeReadLeavesTheDefaults)
{
    TempDir dir;
    tTerminal t;
    EXPECT_FALSE(t.laden(dir.file("fehlt.def")));
    // Ladefehler lists damaged lines only, so a file that cannot be opened shows in the return
    // value alone.
    EXPECT_TRUE(t.Ladefehler.isEmpty());
    EXPECT_EQ(t.PanelName, "none");
    EXPECT_EQ(t.Kennung, "none");
}

TEST(tTerminal, DefinitionFilesAreReadInTheAnsiCodePage)
{
    // F6 and DF are ö and ß in Windows-1252. The literal is split before the e, which would
    // otherwise be read as a third hex digit.
    const Geladen g = laden("-Head(\"Gr\xF6\xDF" "e\")\r\n");
    EXPECT_EQ(g.satz.Terminalname, QString::fromUtf8("Größe"));
}

TEST(tTerminal, ProjectAndTargetRecords)
{
    struct Fall {
        const char *name;
        QString kennung;
        uint16_t x, y;
        QString projekt;
        QString ziel;
    };
    // The target record adds the resolution to the name. Quotes and slashes are doubled in both
    // forms, so a/b becomes a//b. The raw strings with the delimiter x are needed because their
    // text contains a bracket followed by a quote.
    const Fall faelle[] = {
        {"default", "none", 640, 480, R"(-Terminal("none"))", R"(-(Terminal;"none";640;480))"},
        {"emulated front", "etBasic12_On_KVRA12", 800, 600, R"(-Terminal("etBasic12_On_KVRA12"))",
         R"(-(Terminal;"etBasic12_On_KVRA12";800;600))"},
        {"separators and quotes", R"x(a;b)")x", 1, 65535, R"x(-Terminal("a;b)"""))x",
         R"x(-(Terminal;"a;b)""";1;65535))x"},
        {"slash", "a/b", 320, 240, R"(-Terminal("a//b"))", R"(-(Terminal;"a//b";320;240))"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tTerminal t;
        t.Kennung = fall.kennung;
        t.AufloesungX = fall.x;
        t.AufloesungY = fall.y;
        EXPECT_EQ(projektZeilen(t), QStringList{fall.projekt});
        EXPECT_EQ(zielZeilen(t), QStringList{fall.ziel});

        tTerminal gelesen;
        // The record is a single line, so no reader for further lines is passed.
        EXPECT_TRUE(gelesen.V7LoadFromProjekt(fall.projekt, {}));
        EXPECT_EQ(gelesen.Kennung, fall.kennung);
    }
}

TEST(tTerminal, ADamagedProjectRecordChangesNothing)
{
    // One fault each: a text without quotes, a foreign tag, and a quote inside the text that is
    // not doubled.
    for (const QString &zeile : {QStringLiteral("-Terminal(ZEP602)"), QStringLiteral("-Kopf(\"ZEP602\")"),
                                 QStringLiteral("-Terminal(\"a\"b\")")}) {
        SCOPED_TRACE(zeile.toStdString());
        tTerminal t;
        t.Kennung = "alt";
        EXPECT_FALSE(t.V7LoadFromProjekt(zeile, {}));
        EXPECT_EQ(t.Kennung, "alt");
    }
}
