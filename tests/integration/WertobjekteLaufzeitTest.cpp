// The bar graph, the trend plot, the date and time fields and the
// input/output field as the editor writes them into the picture file, read by
// the runtime into objects with the same values.
#include "Laufzeitleser.h"
#include "ZielGeschrieben.h"
#include "ZielabbildProjekt.h" // tests/editor/objects
#include "tObjektBargraf.h"    // editor/objects
#include "tObjektDatum.h"
#include "tObjektEinAusgabe.h"
#include "tObjektPlotgraf.h"
#include "tObjektZeit.h"

#include "CodePage.h" // platform
#include "Paths.h"


#include <gtest/gtest.h>

// The reader numbers objects from the background, Objekt0, and the fixture's line, Objekt1. The
// five objects built here follow in the order of the push_back calls: bar graph 2, trend 3, date
// 4, time 5, input/output field 6. Putting an object in between shifts the later keys of the
// table.
TEST(WertobjekteLaufzeit, TheRuntimeReadsTheEditorsBarGraphTrendDateAndTime)
{
    TempDir root;
    // The root is set before anything is written, because zielGeschrieben takes its destination
    // from Paths::runtimeFolder.
    root.useAsRoot();
    ZielabbildProjekt fixture{root};
    auto &bild = static_cast<tBild &>(*fixture.projekt.Bilder[0]);

    auto bargraf = std::make_unique<tObjektBargraf>();
    // Variable numbers count from 1 in a project line and from 0 in what the reader returns, so
    // the closing 1 is expected as Variable 0. The bound 250.5 tests the rounding of a half.
    ASSERT_TRUE(bargraf->V7LoadFromProjekt(
        QStringLiteral(R"(-ObjektBargraf("Füllstand";3;1;7;255;2;1;65280;4;60;120;10;20;2;-5;250.5;1))"), {}));
    bild.bildobjekte.push_back(std::move(bargraf));

    auto trend = std::make_unique<tObjektPlotgraf>();
    // The first corner, 169;119, lies below and to the right of the second, 70;20. Both are
    // expected back in this order, so sorting the corners on the way would fail the test.
    ASSERT_TRUE(trend->V7LoadFromProjekt(
        QStringLiteral(R"(-ObjektPlotgraf("";0;0;0;16711680;1;0;255;1;169;119;70;20;-10;90;1;6;3;255;1;1))"), {}));
    bild.bildobjekte.push_back(std::move(trend));

    auto datum = std::make_unique<tObjektDatum>();
    datum->font = QStringLiteral("S008X016.FON");
    // The four flags add up to 2 + 8 + 16 + 32 = 58, the status expected for Objekt4.
    datum->status = tObjektDatum::TMJ | tObjektDatum::TMN | tObjektDatum::MMN | tObjektDatum::JHA;
    datum->Tz = QStringLiteral("ß");
    datum->StiftFarbe = 0x123456;
    datum->FuellFarbe = 0x654321;
    datum->platzieren(30, 40);
    bild.bildobjekte.push_back(std::move(datum));

    auto zeit = std::make_unique<tObjektZeit>();
    zeit->font = QStringLiteral("SYST_008.FON");
    zeit->status = tObjektZeit::FuehrendeNull;
    zeit->stAM = QStringLiteral("vm");
    zeit->stPM = QStringLiteral("nä");
    zeit->Tz = QStringLiteral(":");
    zeit->platzieren(50, 60);
    bild.bildobjekte.push_back(std::move(zeit));

    auto feld = std::make_unique<tObjektEinAusgabe>();
    // The upper bound 100 stands before the lower bound -5 in the line, while the reader returns
    // them as the point (-5, 100), lower first. The variables 4 and 9 come back as 3 and 8.
    ASSERT_TRUE(feld->V7LoadFromProjekt(
        QStringLiteral(R"(-ObjektEinAusgabe("Feld";0;0;0;15;1;1;255;0;10;20;"S008X016.FON";0.1;4;True;9;"####.##";)"
                       R"(False;True;2.5;-1;True;100;-5;False;True;3;False;False))"),
        {}));
    bild.bildobjekte.push_back(std::move(feld));

    downloaddateien_leeren();
    // The write comes after the last push_back, since the picture file holds just the objects
    // present at this moment.
    ASSERT_TRUE(zielGeschrieben(fixture.projekt));

    QStringList bericht;
    const QVariantMap w = laufzeitBildLesen(bild.bildnummer, bericht);
    // A wrong count means that the indices below name other objects, so the test stops here
    // instead of reporting every field.
    ASSERT_EQ(w["Objekte"].toInt(), 7);  // the background, the line and the five
    // "ß" is byte 0xE1 in code page 437, and the reader's text shows that byte as the Windows-1252
    // letter "á". The expected texts therefore go through ansiToOem too.
    const std::pair<const char *, QVariant> werte[] = {
        {"Objekt2.Kennung", 8},
        {"Objekt2.Schaltart", 3},
        {"Objekt2.Schaltvariable", 0},
        {"Objekt2.Grenzwert", 7},
        {"Objekt2.Stiftfarbe", 255},
        {"Objekt2.Stiftbreite", 3},
        {"Objekt2.Fuellfarbe", 65280},
        {"Objekt2.Fuellmuster", 4},
        {"Objekt2.P0", QPoint(60, 120)},
        {"Objekt2.P1", QPoint(10, 20)},
        {"Objekt2.Richtung", 2},
        {"Objekt2.Min", -5},
        {"Objekt2.Max", 250},  // the target carries whole numbers, halves to even
        {"Objekt2.Variable", 0},
        {"Objekt4.Kennung", 13},
        {"Objekt4.Punkt", QPoint(30, 40)},
        {"Objekt4.Font", QStringLiteral("S008X016.FON")},
        {"Objekt4.Status", 2 + 8 + 16 + 32},
        {"Objekt4.Trenner", qvx::CodePage::ansiToOem(QStringLiteral("ß"))},  // code page 437, drawn as it stands
        {"Objekt4.Stiftfarbe", 0x123456},
        {"Objekt4.Fuellfarbe", 0x654321},
        {"Objekt5.Kennung", 14},
        {"Objekt5.Punkt", QPoint(50, 60)},
        {"Objekt5.Font", QStringLiteral("SYST_008.FON")},
        {"Objekt5.Status", 2},
        {"Objekt5.AM", QStringLiteral("vm")},
        {"Objekt5.PM", qvx::CodePage::ansiToOem(QStringLiteral("nä"))},
        {"Objekt5.Trenner", QStringLiteral(":")},
        {"Objekt3.Kennung", 9},
        {"Objekt3.P0", QPoint(169, 119)},
        {"Objekt3.P1", QPoint(70, 20)},
        {"Objekt3.Richtung", true},
        {"Objekt3.Min", -10},
        {"Objekt3.Max", 90},
        {"Objekt3.Takt", 6},
        {"Objekt3.Zeitachse", 3},
        {"Objekt3.Achsenfarbe", 255},
        {"Objekt3.Variable", 0},
        {"Objekt3.Statusvariable", 0},
        {"Objekt3.Stiftfarbe", 16711680},
        {"Objekt6.Kennung", 18},
        {"Objekt6.Punkt", QPoint(10, 20)},
        {"Objekt6.Font", QStringLiteral("S008X016.FON")},
        {"Objekt6.Faktor", 0.1},
        {"Objekt6.Variable", 3},  // 1-based in the file
        {"Objekt6.Schreibvariable", 8},
        {"Objekt6.Format", QStringLiteral("####.##")},
        {"Objekt6.Ausgabe", false},
        {"Objekt6.Skaliert", true},
        {"Objekt6.Steigung", 2.5},
        {"Objekt6.Versatz", -1},
        {"Objekt6.Grenzen", QPointF(-5, 100)},
        {"Objekt6.Passwort", false},
        {"Objekt6.Barcode", false},
    };
    for (const auto &[name, wert] : werte) {
        const int art = wert.typeId();
        // A QVariant holding a point has no text form: toString() would give an empty string on
        // both sides and the comparison would pass for any point. toPointF() takes both QPoint and
        // QPointF.
        if (art == QMetaType::QPoint || art == QMetaType::QPointF) {
            EXPECT_EQ(w[name].toPointF(), wert.toPointF()) << name;
        } else {
            // Comparing as text lets an int match an unsigned or a double of the same value. A
            // bool becomes "true" or "false", so it does not match 1 or 0.
            EXPECT_EQ(w[name].toString(), wert.toString()) << name;
        }
    }
    // The runtime here has no fonts loaded and says so; nothing else.
    for (const QString &zeile : bericht)
        EXPECT_TRUE(zeile.contains(".FON")) << zeile.toStdString();
    downloaddateien_leeren();
}
