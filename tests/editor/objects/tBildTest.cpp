#include "ObjektTestHilfen.h"
#include "tBild.h"
#include "tObjektKreis.h"
#include "tObjektLinie.h"
#include "tObjektPolygon.h"
#include "tObjektRechteck.h"

#include "Mausprotokoll.h"
#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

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
    static_cast<tObjektLinie &>(*bild.bildobjekte[0]).punkt[0].x = 99;
    bild.UnDoPop();
    EXPECT_EQ(linien(bild), (std::vector<int>{1, 2}));
    EXPECT_EQ(bild.bildobjekte[1]->Objektname, "L2");
    EXPECT_TRUE(bild.bildobjekte[0]->changed);
    static_cast<tObjektLinie &>(*bild.bildobjekte[0]).punkt[0].x = 77;
    bild.UnDoPop();
    EXPECT_EQ(linien(bild), (std::vector<int>{1}));
    EXPECT_EQ(bild.bildobjekte[0]->Objektname, "L1");
    EXPECT_EQ(bild.bildobjekte[0]->ObjName(), "L1");
}

TEST(tBild, GridInvertsEveryStepthPixelAndASecondGridRemovesIt)
{
    const QSize schirm = terminal_aufloesung();
    Blatt b(schirm.width() + 1, schirm.height() + 1, 0x123456);
    tBild bild;
    bild.grid(*b.canvas, 8, 8, true);
    EXPECT_EQ(b.canvas->Pen.Mode, TCanvas::pmCopy);
    EXPECT_EQ(b.pixel(0, 0), 0xEDCBA9u);
    EXPECT_EQ(b.pixel(8, 16), 0xEDCBA9u);
    EXPECT_EQ(b.pixel(4, 8), 0x123456u);
    int gesetzt = 0;
    for (int y = 0; y <= schirm.height(); ++y)
        gesetzt += b.zeile(y, 0xEDCBA9).count(u'#');
    EXPECT_EQ(gesetzt, (schirm.width() / 8 + 1) * (schirm.height() / 8 + 1));
    bild.grid(*b.canvas, 0, 1, true);
    EXPECT_EQ(b.pixel(4, 4), 0xEDCBA9u);
    EXPECT_EQ(b.pixel(0, 0), 0x123456u);
    EXPECT_EQ(b.pixel(4, 2), 0x123456u);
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
        R"(-ObjektText("noch unbekannt";0;0;0))",
        "-PictureEnd",
        R"(-ObjektLine("danach";0;0;0;0;1;0;1;2;3;4))",
    };
    tBild bild;
    bild.Startzeile = 40;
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
    EXPECT_EQ(bild.bildobjekte[2]->Objektname, "d");
    EXPECT_EQ(bild.bildobjekte[1]->width, 40);
    ASSERT_EQ(bild.Ladefehler.size(), 3u);
    EXPECT_EQ(bild.Ladefehler[0].zeile, 43);
    EXPECT_TRUE(bild.Ladefehler[0].unbekannt);
    EXPECT_EQ(bild.Ladefehler[1].zeile, 46);
    EXPECT_FALSE(bild.Ladefehler[1].unbekannt);
    EXPECT_EQ(bild.Ladefehler[2].zeile, 48);
    EXPECT_EQ(lade().value_or(QString()), R"(-ObjektLine("danach";0;0;0;0;1;0;1;2;3;4))");
}

TEST(tBild, APictureCutOffEndsAtTheEndOfTheFile)
{
    tBild bild;
    EXPECT_TRUE(bild.V7LoadFromProjekt(R"(-Picture(1;1;"A";0;False;0))",
                                       lader({R"(-ObjektLine("a";0;0;0;0;1;0;1;2;3;4))"})));
    EXPECT_EQ(bild.bildobjekte.size(), 1u);
    tBild text;
    EXPECT_TRUE(text.V7LoadFromProjekt(R"(-Picture(1;1;"-PictureEnd";0;False;0))",
                                       lader({R"(-ObjektLine("-PictureEnd";0;0;0;0;1;0;1;2;3;4))", "-PictureEnd"})));
    EXPECT_EQ(text.Bildname, "-PictureEnd");
    EXPECT_EQ(text.bildobjekte.size(), 1u);
    tBild kaputt;
    kaputt.Startzeile = 9;
    EXPECT_FALSE(kaputt.V7LoadFromProjekt(R"(-Picture(x;4;"neu";0;False;0))",
                                          lader({R"(-ObjektLine("a";0;0;0;0;1;0;1;2;3;4))", "-PictureEnd"})));
    EXPECT_EQ(kaputt.Bildname, "neu");
    EXPECT_EQ(kaputt.bildnummer, 4);
    EXPECT_EQ(kaputt.bildobjekte.size(), 1u);
    ASSERT_EQ(kaputt.Ladefehler.size(), 1u);
    EXPECT_EQ(kaputt.Ladefehler[0].zeile, 9);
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
    ASSERT_EQ(z.size(), 4);
    EXPECT_TRUE(z[1].startsWith(R"(-ObjektLine("L5";)"));
    EXPECT_TRUE(z[2].startsWith("-ObjektRechteck("));
    EXPECT_EQ(z[3], "-PictureEnd");
}

namespace {

// An object whose check fails and says so.
class Fehlerhaft : public tObjektLinie {
public:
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
    EXPECT_EQ(zeilen([&](const SaveProcedure &s) { EXPECT_TRUE(bild.ZielSchreiben(s, dir.path())); }),
              QStringList{"-(Picture;7;16777215;True;10)"});
    EXPECT_EQ(dir.read("7.pic"), "-(Picture;7;16777215;True;10)\r\n-(PictureEnd)\r\n");

    auto r = std::make_unique<tObjektRechteck>();
    r->platzieren(10.5, 10, 50, 30);
    r->StiftFarbe = 0;
    bild.bildobjekte.push_back(std::move(r));
    bild.bildobjekte.push_back(linie(4));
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
    bild.V7SaveToTarget({});
    EXPECT_FALSE(bild.Zielfehler.isEmpty());
    QDir().mkpath(dir.file("download.$$$"));
    bild.V7SaveToTarget({});
    EXPECT_TRUE(bild.Zielfehler.isEmpty());
    EXPECT_EQ(dir.read("download.$$$/3.pic"), "-(Picture;3;0;False;0)\r\n-(PictureEnd)\r\n");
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
        bericht << QString(level, u' ') + text;
    };
    bild.bildobjekte.push_back(linie(1));
    EXPECT_TRUE(bild.ValidCheck(2, info));
    EXPECT_TRUE(bericht.isEmpty());
    bild.bildobjekte.push_back(std::make_unique<Fehlerhaft>());
    bild.bildobjekte.push_back(std::make_unique<Fehlerhaft>());
    EXPECT_FALSE(bild.ValidCheck(2, info));
    EXPECT_EQ(bericht, (QStringList{"    Objekt [F] kaputt", "  Bild [Kessel] mit Fehler"}));
}
