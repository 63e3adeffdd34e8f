/*
 * Checks the picture as the owner of its drawn objects and its soft keys: undo, the grid, reading
 * and writing of project lines, the target file and the validity check. Objects and keys are put
 * into a tBild directly or read from text lines, and the results are compared as lines, file bytes
 * or reports. Reading takes the head line as an argument and fetches the rest through a callback,
 * so a test can also see which lines were left over. Tests that look into the surrounding project
 * hold a ProjektBezug while they do so.
 */
#include "BildNummern.h"
#include "ObjektTestHilfen.h"
#include "tBild.h"
#include "tObjektKreis.h"
#include "tObjektLinie.h"
#include "tObjektPolygon.h"
#include "tObjektRechteck.h"

#include "Mausprotokoll.h"
#include "TempDir.h"
#include "tProjekt.h"
#include "tTaste.h"

#include <QDir>
#include <set>

#include <gtest/gtest.h>

namespace {

// The number is both the x of the start point and part of the name. linien() reads the x back, so
// a list of numbers tells which objects a picture holds and in what order.
std::unique_ptr<tObjektLinie> linie(int nr)
{
    auto l = std::make_unique<tObjektLinie>();
    l->punkt = {tpunkt{double(nr), 0}, tpunkt{double(nr), 10}};
    l->Objektname = QStringLiteral("L%1").arg(nr);
    l->NeuBerechnen();
    return l;
}

// The start points of the picture's lines, in order.
std::vector<int> linien(const tBild &bild)
{
    // The cast is unchecked, so this is meant only for pictures that hold nothing but lines.
    std::vector<int> ergebnis;
    for (const auto &o : bild.bildobjekte)
        ergebnis.push_back(int(static_cast<tObjektLinie &>(*o).punkt[0].x));
    return ergebnis;
}

} // namespace

TEST(tBild, ElevenPushesKeepTenAndPopsRestoreInTurn)
{
    tBild bild;
    for (int n = 1; n <= 11; ++n) {
        bild.UnDoPush();
        bild.bildobjekte.push_back(linie(n));
    }
    EXPECT_EQ(bild.GetUndoCount(), 10);
    for (int n = 11; n >= 2; --n) {
        bild.UnDoPop();
        std::vector<int> erwartet;
        for (int i = 1; i < n; ++i)
            erwartet.push_back(i);
        EXPECT_EQ(linien(bild), erwartet) << n;
    }
    EXPECT_EQ(bild.GetUndoCount(), 0);
    // With no snapshot left the picture stays as it is.
    bild.UnDoPop();
    EXPECT_EQ(linien(bild), (std::vector<int>{1}));
}

TEST(tBild, SnapshotsKeepNamesAndAreIndependent)
{
    tBild bild;
    bild.bildobjekte.push_back(linie(1));
    bild.UnDoPush();
    bild.bildobjekte.push_back(linie(2));
    bild.UnDoPush();
    // Edits an object after the snapshot. If the snapshot shared it instead of holding a copy, the
    // pop would bring back 99.
    static_cast<tObjektLinie &>(*bild.bildobjekte[0]).punkt[0].x = 99;
    bild.UnDoPop();
    EXPECT_EQ(linien(bild), (std::vector<int>{1, 2}));
    EXPECT_EQ(bild.bildobjekte[1]->Objektname, "L2");
    // Restored objects are marked as changed.
    EXPECT_TRUE(bild.bildobjekte[0]->changed);
    // The same check one level down: an edit to a restored object must not reach the older
    // snapshot.
    static_cast<tObjektLinie &>(*bild.bildobjekte[0]).punkt[0].x = 77;
    bild.UnDoPop();
    EXPECT_EQ(linien(bild), (std::vector<int>{1}));
    EXPECT_EQ(bild.bildobjekte[0]->Objektname, "L1");
    EXPECT_EQ(bild.bildobjekte[0]->ObjName(), "L1");
}

TEST(tBild, GridInvertsEveryStepthPixelAndASecondGridRemovesIt)
{
    const QSize schirm = terminal_aufloesung();
    // One pixel larger than the screen each way, so that grid points lying exactly on the right
    // and lower border can be counted.
    Blatt b(schirm.width() + 1, schirm.height() + 1, 0x123456);
    tBild bild;
    bild.grid(*b.canvas, 8, 8, true);
    // Inverting needs another pen mode, and the canvas must come back with the normal one.
    EXPECT_EQ(b.canvas->Pen.Mode, TCanvas::pmCopy);
    // The inverse of 0x123456 is 0xFFFFFF - 0x123456 = 0xEDCBA9.
    EXPECT_EQ(b.pixel(0, 0), 0xEDCBA9u);
    EXPECT_EQ(b.pixel(8, 16), 0xEDCBA9u);
    EXPECT_EQ(b.pixel(4, 8), 0x123456u);
    int gesetzt = 0;
    for (int y = 0; y <= schirm.height(); ++y)
        gesetzt += b.zeile(y, 0xEDCBA9).count(u'#');
    // Both borders carry points, hence the + 1: a width of 320 with step 8 would give 41 columns,
    // at 0 to 320.
    EXPECT_EQ(gesetzt, (schirm.width() / 8 + 1) * (schirm.height() / 8 + 1));
    // Steps this small are raised. The new grid hits (4, 4) but not (4, 2), which a vertical step
    // of 1 would hit. The point (0, 0) belongs to both grids, and being inverted twice it has the
    // ground colour again.
    bild.grid(*b.canvas, 0, 1, true);
    EXPECT_EQ(b.pixel(4, 4), 0xEDCBA9u);
    EXPECT_EQ(b.pixel(0, 0), 0x123456u);
    EXPECT_EQ(b.pixel(4, 2), 0x123456u);
    // With the last argument false nothing is drawn; another grid would have turned (4, 4) back to
    // the ground colour.
    bild.grid(*b.canvas, 0, 1, false);
    EXPECT_EQ(b.pixel(4, 4), 0xEDCBA9u);
}

TEST(tBild, AnEmptyPictureWritesItsHeadAndEndOnly)
{
    tBild bild;
    bild.Bildindex = 2;
    bild.bildnummer = 7;
    bild.Bildname = "Übersicht";
    bild.hgfarbe = 16777215;
    bild.BildUserAccess = true;
    bild.BildUserLevel = 10;
    // The picture also owns its keys, but keys without a function write no line.
    EXPECT_EQ(zeilen([&](const SaveProcedure &s) { bild.V7SaveToProjekt(s); }),
              (QStringList{R"(-Picture(2;7;"Übersicht";16777215;True;10))", "-PictureEnd"}));
}

TEST(tBild, ReadsItsObjectsAndSkipsUnknownOrDamagedLinesWithTheirNumbers)
{
    const QStringList rest{
        R"(-ObjektLine("a";0;0;0;0;1;0;1;2;3;4))",
        "; Kommentar",
        R"(-ObjektWunder("x";1;2))",
        "",
        R"(-ObjektRechteck("b";0;0;0;0;1;0;255;1;10;10;50;10;50;30;10;30))",
        R"(-ObjektKreis("c";x;0))",
        R"(  -ObjektPolygon("d";0;0;0;0;1;0;255;1;3;0;0;5;5;0;0))",
        R"(-ObjektHologramm("unbekannt";0;0;0))",
        "-PictureEnd",
        R"(-ObjektLine("danach";0;0;0;0;1;0;1;2;3;4))",
    };
    tBild bild;
    bild.Startzeile = 40;
    // An object from before the loading; it must be gone afterwards.
    bild.bildobjekte.push_back(linie(9));
    const LadeProcedure lade = lader(rest);
    EXPECT_FALSE(bild.V7LoadFromProjekt(R"(-Picture(3;12;"Kessel";255;False;0))", lade));
    EXPECT_EQ(bild.Bildindex, 3);
    EXPECT_EQ(bild.bildnummer, 12);
    EXPECT_EQ(bild.Bildname, "Kessel");
    EXPECT_EQ(bild.hgfarbe, 255u);
    EXPECT_EQ(bild.zoomfaktor, 1.0);
    ASSERT_EQ(bild.bildobjekte.size(), 3u);
    EXPECT_EQ(bild.bildobjekte[0]->Objektname, "a");
    EXPECT_EQ(bild.bildobjekte[1]->Objektname, "b");
    // The line of "d" is indented, which the reader accepts.
    EXPECT_EQ(bild.bildobjekte[2]->Objektname, "d");
    EXPECT_EQ(bild.bildobjekte[1]->width, 40);
    ASSERT_EQ(bild.Ladefehler.size(), 3u);
    EXPECT_EQ(bild.Ladefehler[0].zeile, 43);
    EXPECT_TRUE(bild.Ladefehler[0].unbekannt);
    EXPECT_EQ(bild.Ladefehler[1].zeile, 46);
    EXPECT_FALSE(bild.Ladefehler[1].unbekannt);
    EXPECT_EQ(bild.Ladefehler[2].zeile, 48);
    // The reader stops right behind the end mark, so the next line is still there for whoever
    // reads the project on.
    EXPECT_EQ(lade().value_or(QString()), R"(-ObjektLine("danach";0;0;0;0;1;0;1;2;3;4))");
}

TEST(tBild, APictureCutOffEndsAtTheEndOfTheFile)
{
    tBild bild;
    bild.Startzeile = 5;
    // It keeps what it read; the line where the file ends is reported.
    EXPECT_FALSE(bild.V7LoadFromProjekt(R"(-Picture(1;1;"A";0;False;0))",
                                        lader({R"(-ObjektLine("a";0;0;0;0;1;0;1;2;3;4))"})));
    EXPECT_EQ(bild.bildobjekte.size(), 1u);
    ASSERT_EQ(bild.Ladefehler.size(), 1u);
    EXPECT_EQ(bild.Ladefehler[0].zeile, 6);
    EXPECT_TRUE(bild.Ladefehler[0].ohneEnde);
    // The end mark counts only as a line of its own. Inside a quoted name it is ordinary text,
    // both in the head and in an object.
    tBild text;
    EXPECT_TRUE(text.V7LoadFromProjekt(R"(-Picture(1;1;"-PictureEnd";0;False;0))",
                                       lader({R"(-ObjektLine("-PictureEnd";0;0;0;0;1;0;1;2;3;4))", "-PictureEnd"})));
    EXPECT_EQ(text.Bildname, "-PictureEnd");
    EXPECT_EQ(text.bildobjekte.size(), 1u);
    tBild kaputt;
    kaputt.Startzeile = 9;
    // A damaged head reads nothing more: its lines stay for the project reader.
    EXPECT_FALSE(kaputt.V7LoadFromProjekt(R"(-Picture(x;4;"neu";0;False;0))",
                                          lader({R"(-ObjektLine("a";0;0;0;0;1;0;1;2;3;4))", "-PictureEnd"})));
    EXPECT_NE(kaputt.Bildname, "neu");
    EXPECT_TRUE(kaputt.bildobjekte.empty());
    ASSERT_EQ(kaputt.Ladefehler.size(), 1u);
    EXPECT_EQ(kaputt.Ladefehler[0].zeile, 9);
    EXPECT_TRUE(kaputt.Ladefehler[0].kopf);
    // A line that does not start as a picture head changes nothing and takes no line from the
    // callback.
    tBild fremd;
    fremd.Bildname = "alt";
    const LadeProcedure rest = lader({"-PictureEnd"});
    EXPECT_FALSE(fremd.V7LoadFromProjekt(R"(x-Picture(1;4;"neu";0;False;0))", rest));
    EXPECT_EQ(fremd.Bildname, "alt");
    EXPECT_EQ(rest().value_or(QString()), "-PictureEnd");
}

TEST(tBild, WritesItsObjectsInOrder)
{
    tBild bild;
    bild.bildnummer = 1;
    bild.Bildname = "A";
    auto r = std::make_unique<tObjektRechteck>();
    r->platzieren(1, 2, 3, 4);
    bild.bildobjekte.push_back(linie(5));
    bild.bildobjekte.push_back(std::move(r));
    const QStringList z = zeilen([&](const SaveProcedure &s) { bild.V7SaveToProjekt(s); });
    // The head, two objects and the end mark.
    ASSERT_EQ(z.size(), 4);
    EXPECT_TRUE(z[1].startsWith(R"(-ObjektLine("L5";)"));
    EXPECT_TRUE(z[2].startsWith("-ObjektRechteck("));
    EXPECT_EQ(z[3], "-PictureEnd");
}

namespace {

// An object whose check fails and says so.
class Fehlerhaft : public tObjektLinie {
public:
    // Passes the level on unchanged, so the indent in a report shows which level the picture
    // handed to its objects. Other tests look for the text to see whether the objects were checked
    // at all.
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override
    {
        BackInfo(level, "Objekt [F] kaputt");
        return false;
    }
};

} // namespace

TEST(tBild, TargetFileHoldsThePictureLineObjectsAndEnd)
{
    TempDir dir;
    tBild bild;
    bild.bildnummer = 7;
    bild.hgfarbe = 16777215;
    bild.BildUserAccess = true;
    bild.BildUserLevel = 10;
    // The callback receives just the picture's head line. The complete content goes into the file
    // named after the picture number.
    EXPECT_EQ(zeilen([&](const SaveProcedure &s) { EXPECT_TRUE(bild.ZielSchreiben(s, dir.path())); }),
              QStringList{"-(Picture;7;16777215;True;10)"});
    EXPECT_EQ(dir.read("7.pic"), "-(Picture;7;16777215;True;10)\r\n-(PictureEnd)\r\n");

    auto r = std::make_unique<tObjektRechteck>();
    // The four numbers are two corners, (10.5, 10) and (50, 30). The target file holds whole
    // coordinates, so 10.5 appears as 10.
    r->platzieren(10.5, 10, 50, 30);
    r->StiftFarbe = 0;
    bild.bildobjekte.push_back(std::move(r));
    bild.bildobjekte.push_back(linie(4));
    // The second call replaces the file written above and does without a callback.
    EXPECT_TRUE(bild.ZielSchreiben({}, dir.path()));
    EXPECT_EQ(dir.read("7.pic"), "-(Picture;7;16777215;True;10)\r\n"
                                 "-(OBar;0;0;0;0;1;1;0;1;10;10;50;10;50;30;10;30)\r\n"
                                 "-(OLine;0;0;0;15;1;1;4;0;4;10)\r\n"
                                 "-(PictureEnd)\r\n");
    EXPECT_TRUE(bild.Zielfehler.isEmpty());
}

TEST(tBild, AFailedPictureFileIsReportedAndKeepsTheOldFile)
{
    TempDir dir;
    dir.useAsProgramDir();
    tBild bild;
    bild.bildnummer = 3;
    // The folder for the target files does not exist yet, so writing fails and leaves an error
    // text. Once the folder is there, the next call must clear that text again.
    bild.V7SaveToTarget({});
    EXPECT_FALSE(bild.Zielfehler.isEmpty());
    QDir().mkpath(dir.file("download.$$$"));
    bild.V7SaveToTarget({});
    EXPECT_TRUE(bild.Zielfehler.isEmpty());
    EXPECT_EQ(dir.read("download.$$$/3.pic"), "-(Picture;3;0;False;0)\r\n-(PictureEnd)\r\n");
    // A folder that is not empty takes the name 4.pic, so no file can be put in its place.
    QDir().mkpath(dir.file("download.$$$/4.pic/x"));
    bild.bildnummer = 4;
    EXPECT_FALSE(bild.ZielSchreiben({}, dir.file("download.$$$")));
    EXPECT_FALSE(bild.Zielfehler.isEmpty());
}

TEST(tBild, CheckStopsAtTheFirstFailingObjectAndNamesThePicture)
{
    tBild bild;
    bild.Bildname = "Kessel";
    QStringList bericht;
    const BackinfoProcedure info = [&](int32_t level, const QString &text) {
        // Turns the level into leading blanks, so the expected strings check text and level
        // together.
        bericht << QString(level, u' ') + text;
    };
    bild.bildobjekte.push_back(linie(1));
    EXPECT_TRUE(bild.ValidCheck(2, info));
    EXPECT_TRUE(bericht.isEmpty());
    bild.bildobjekte.push_back(std::make_unique<Fehlerhaft>());
    bild.bildobjekte.push_back(std::make_unique<Fehlerhaft>());
    EXPECT_FALSE(bild.ValidCheck(2, info));
    // Two objects would fail, but only the first reports. The picture hands its objects its own
    // level plus 2, hence four blanks for the object and two for the picture.
    EXPECT_EQ(bericht, (QStringList{"    Objekt [F] kaputt", "  Bild [Kessel] mit Fehler"}));
}

TEST(tBild, SoftKeysHaveTheirNamesAndCodes)
{
    struct Fall {
        int position;
        const char *name;
        int code;
    };
    // Four blocks of 28 keys follow each other: plain, Shift, Ctrl and Alt, each with F1 to F16
    // and S1 to S12. From block to block the codes rise by 12 for F1 to F12, by 20 for F13 to F16
    // and by 32 for the S keys. Ctrl-S1, for example, is at position 2 * 28 + 16 = 72 with the
    // code 129 + 2 * 32 = 193.
    const Fall faelle[] = {
        {0, "F1", 1},          {11, "F12", 12},         {12, "F13", 49},         {15, "F16", 52},
        {16, "S1", 129},       {27, "S12", 140},        {28, "Shift-F1", 13},    {39, "Shift-F12", 24},
        {40, "Shift-F13", 69}, {43, "Shift-F16", 72},   {44, "Shift-S1", 161},   {55, "Shift-S12", 172},
        {56, "Ctrl-F1", 25},   {67, "Ctrl-F12", 36},    {68, "Ctrl-F13", 89},    {71, "Ctrl-F16", 92},
        {72, "Ctrl-S1", 193},  {83, "Ctrl-S12", 204},   {84, "Alt-F1", 37},      {95, "Alt-F12", 48},
        {96, "Alt-F13", 109},  {99, "Alt-F16", 112},    {100, "Alt-S1", 225},    {111, "Alt-S12", 236},
    };
    tBild bild;
    ASSERT_EQ(bild.tasten.size(), 112u);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(bild.tasten[f.position]->TastenName, f.name);
        EXPECT_EQ(bild.tasten[f.position]->TastenCode, f.code);
        EXPECT_EQ(bild.tasten[f.position]->FunkCode, tTaste::FunkOhne);
        // The lookup by code returns the picture's own key, not a copy, so changes made through it
        // take effect.
        EXPECT_EQ(bild.taste(f.code), bild.tasten[f.position].get());
    }
    // The table above samples only the ends of each run; the set shows that no code occurs twice
    // in between.
    std::set<int> codes;
    for (const auto &t : bild.tasten)
        codes.insert(t->TastenCode);
    EXPECT_EQ(codes.size(), 112u);
    EXPECT_EQ(bild.bildtasten().size(), 112u);
    // F13 to F16 take the codes 49 to 52, so 53 falls into a gap and gives null.
    EXPECT_EQ(bild.taste(53), nullptr);
}

TEST(tBild, KeysWithAFunctionAreWrittenAndReadBackIntoTheirKey)
{
    tBild bild;
    bild.Bildindex = 1;
    bild.bildnummer = 2;
    bild.Bildname = "A";
    // Shift-S1 has the code 161, so 163 is Shift-S3. It is set before F1 on purpose: the lines
    // must come in the order of the keys, not of the changes.
    tTaste &shiftS3 = *bild.taste(163);
    shiftS3.FunkCode = tTaste::FunkSonder;
    shiftS3.FunkValue = "4";
    tTaste &f1 = *bild.taste(1);
    f1.FunkCode = tTaste::FunkBildaufruf;
    f1.FunkValue = "A";
    bild.bildobjekte.push_back(linie(3));
    const QStringList z = zeilen([&](const SaveProcedure &s) { bild.V7SaveToProjekt(s); });
    // The head, two keys, the line object and the end mark.
    ASSERT_EQ(z.size(), 5);
    EXPECT_EQ(z[1], f1.projektSatz());
    EXPECT_EQ(z[2], shiftS3.projektSatz());
    EXPECT_TRUE(z[2].startsWith(R"(-KeyNew(163;"Shift-S3";)")) << z[2].toStdString();
    EXPECT_TRUE(z[3].startsWith("-ObjektLine("));

    tBild gelesen;
    EXPECT_TRUE(gelesen.V7LoadFromProjekt(z[0], lader(z.mid(1))));
    // Writing the loaded picture again must reproduce every line, which covers all saved values of
    // the keys.
    EXPECT_EQ(zeilen([&](const SaveProcedure &s) { gelesen.V7SaveToProjekt(s); }), z);
    EXPECT_EQ(gelesen.taste(163)->TastenName, "Shift-S3");
    EXPECT_EQ(gelesen.taste(163)->FunkValue, "4");
    EXPECT_EQ(gelesen.bildobjekte.size(), 1u);
}

TEST(tBild, KeyLinesOfUnknownCodesOrDamagedAreSkippedAndReported)
{
    tBild bild;
    bild.Startzeile = 1;
    EXPECT_FALSE(bild.V7LoadFromProjekt(R"(-Picture(1;1;"A";0;False;0))",
                                        lader({R"(-KeyNew(53;"F99";False;0;9;"1";False;0;-1;False;False;0;1))",
                                               R"(-KeyNew(x;"F1";False;0;9;"1";False;0;-1;False;False;0;1))",
                                               R"(-KeyNew(2;"F2";False;0;zwei;"1";False;0;-1;False;False;0;1))",
                                               R"(-Key(3;2;""))", "-PictureEnd"})));
    ASSERT_EQ(bild.Ladefehler.size(), 3u);
    EXPECT_EQ(bild.Ladefehler[0].zeile, 2);
    EXPECT_TRUE(bild.Ladefehler[0].unbekannt);
    EXPECT_EQ(bild.Ladefehler[1].zeile, 3);
    EXPECT_FALSE(bild.Ladefehler[1].unbekannt);
    EXPECT_EQ(bild.Ladefehler[2].zeile, 4);
    // The damaged line has a valid code, 2, but must not leave that key half filled.
    EXPECT_EQ(bild.taste(2)->FunkCode, tTaste::FunkOhne);
    // The shorter, older form of the line is still accepted. It stands for a picture call that
    // names its target by number, and the key keeps the name it was created with.
    EXPECT_EQ(bild.taste(3)->FunkCode, tTaste::FunkBildaufruf);
    EXPECT_EQ(bild.taste(3)->OldBildNum, 2);
    EXPECT_EQ(bild.taste(3)->TastenName, "F3");
}

TEST(tBild, TargetFileHoldsTheKeysBeforeTheObjects)
{
    TempDir dir;
    tProjekt projekt;
    // Makes the project the current one for as long as this object lives, so it must be declared
    // after the project.
    ProjektBezug bezug(&projekt);
    tBild bild;
    bild.bildnummer = 5;
    bild.taste(236)->FunkCode = tTaste::FunkSonder;
    bild.taste(236)->FunkValue = "2";
    bild.bildobjekte.push_back(linie(4));
    EXPECT_TRUE(bild.ZielSchreiben({}, dir.path()));
    // The key's line is taken from the key itself, so the check is about its place between head
    // and objects. The last expectation fixes how that line begins.
    EXPECT_EQ(dir.read("5.pic"), "-(Picture;5;0;False;0)\r\n" + bild.taste(236)->targetSatz(projekt).toUtf8()
                                     + "\r\n-(OLine;0;0;0;15;1;1;4;0;4;10)\r\n-(PictureEnd)\r\n");
    EXPECT_TRUE(bild.taste(236)->targetSatz(projekt).startsWith("-(Key;236;"));
}

TEST(tBild, CheckReportsAPictureNumberThatAnotherPictureHas)
{
    tProjekt projekt;
    ProjektBezug bezug(&projekt);
    const auto neu = [&](const char *name, uint16_t nummer) {
        auto b = std::make_unique<tBild>();
        b->Bildname = name;
        b->bildnummer = nummer;
        // Taken before the move; the picture keeps its address when the list takes it over, so the
        // returned pointer stays valid as long as the project.
        tBild &bild = *b;
        projekt.Bilder.push_back(std::move(b));
        return &bild;
    };
    tBild *eins = neu("Eins", 1);
    tBild *zwei = neu("Zwei", 2);
    QStringList bericht;
    const BackinfoProcedure info = [&](int32_t level, const QString &text) {
        bericht << QString(level, u' ') + text;
    };
    EXPECT_TRUE(eins->ValidCheck(0, info));
    EXPECT_TRUE(zwei->ValidCheck(0, info));
    EXPECT_TRUE(bericht.isEmpty());
    // Now both pictures have the number 1. Each check names the other picture, whichever of the
    // two is asked.
    zwei->bildnummer = 1;
    EXPECT_FALSE(zwei->ValidCheck(0, info));
    EXPECT_EQ(bericht, (QStringList{"  Bild [Zwei] Bildnummer 1 hat auch das Bild [Eins].", "Bild [Zwei] mit Fehler"}));
    bericht.clear();
    EXPECT_FALSE(projekt.ValidCheck(0, info));
    // The project reports further steps before this, so only the last three lines are compared. It
    // checks its pictures in order and ends at the first failure: "Eins" is named, and no line
    // about "Zwei" as the failing picture follows.
    EXPECT_EQ(bericht.mid(bericht.size() - 3),
              (QStringList{"Prüfe Bilder...", "    Bild [Eins] Bildnummer 1 hat auch das Bild [Zwei].",
                           "  Bild [Eins] mit Fehler"}));
}

TEST(tBild, CheckStopsAtAFailingKeyBeforeTheObjects)
{
    tProjekt projekt;
    ProjektBezug bezug(&projekt);
    tBild bild;
    bild.Bildname = "K";
    bild.taste(1)->FunkCode = tTaste::FunkBildaufruf;
    // No picture of this name is in the project, so the key's call leads nowhere.
    bild.taste(1)->FunkValue = "fehlt";
    bild.bildobjekte.push_back(std::make_unique<Fehlerhaft>());
    QStringList bericht;
    EXPECT_FALSE(bild.ValidCheck(0, [&](int32_t level, const QString &text) { bericht << QString(level, u' ') + text; }));
    // One line from the key and one from the picture. The object would fail as well, but its check
    // is not reached.
    ASSERT_EQ(bericht.size(), 2);
    EXPECT_FALSE(bericht[0].contains("Objekt [F]"));
    EXPECT_EQ(bericht[1], "Bild [K] mit Fehler");
}

TEST(tBild, FreeNumbersAreTheSmallestUnused)
{
    tProjekt projekt;
    // The numbers 1, 2 and 4 leave 3 as the smallest gap, while the indexes 2, 3 and 5 leave 1.
    // Both kinds start counting at 1.
    for (uint16_t n : {1, 2, 4}) {
        projekt.Bilder.push_back(std::make_unique<tBild>());
        projekt.Bilder.back()->bildnummer = n;
        projekt.Bilder.back()->Bildindex = uint16_t(n + 1);
    }
    EXPECT_EQ(GetFreeBildnummer(projekt), 3);
    EXPECT_EQ(GetFreeBildindex(projekt), 1);
    EXPECT_FALSE(BildnummerFrei(projekt, 4));
    EXPECT_TRUE(BildnummerFrei(projekt, 3));
    // Without an argument the current project is asked. None is set yet, so nothing is taken and 1
    // is free; after the next line the same call sees the pictures.
    EXPECT_EQ(GetFreeBildnummer(), 1);
    ProjektBezug bezug(&projekt);
    EXPECT_EQ(GetFreeBildnummer(), 3);
    EXPECT_EQ(GetFreeBildindex(), 1);
    EXPECT_FALSE(BildnummerFrei(2));
}

TEST(tBild, APolygonWithMorePointsThanItHoldsIsReportedAndTheRestOfThePictureLoads)
{
    QString zaun = R"(-ObjektPolygon("Zaun";0;0;0;0;1;0;255;1;400)";
    // Adds the 400 points the record announces, so its count and its values agree and the number
    // of points is the only thing wrong with it.
    for (int i = 0; i < 400; ++i)
        zaun += QStringLiteral(";%1;%2").arg(i).arg(i % 7);
    zaun += u')';
    tBild bild;
    bild.Startzeile = 1;
    EXPECT_FALSE(bild.V7LoadFromProjekt(R"(-Picture(1;1;"A";0;False;0))",
                                        lader({zaun, R"(-ObjektLine("a";0;0;0;0;1;0;1;2;3;4))", "-PictureEnd"})));
    ASSERT_EQ(bild.Ladefehler.size(), 1u);
    EXPECT_EQ(bild.Ladefehler[0].zeile, 2);
    // The kind is known, so this counts as a damaged line. It is dropped whole instead of being
    // cut to the points that fit, and the next line loads as usual.
    EXPECT_FALSE(bild.Ladefehler[0].unbekannt);
    ASSERT_EQ(bild.bildobjekte.size(), 1u);
    EXPECT_EQ(bild.bildobjekte[0]->Objektname, "a");
}
