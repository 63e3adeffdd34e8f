// The bar graph, the date and the time field as the editor writes them into
// the picture file, read by the runtime into objects with the same values.
// The editor's trend plot has no writer yet: its line is added as the
// target record layout gives it.
#include "Laufzeitleser.h"
#include "ZielSchreiber.h"     // editor/model
#include "ZielabbildProjekt.h" // tests/editor/objects
#include "tObjektBargraf.h"    // editor/objects
#include "tObjektDatum.h"
#include "tObjektZeit.h"

#include "CodePage.h" // platform
#include "Paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The trend line goes in before the picture's end line, as the editor would write it.
void trendEinfuegen(int bildnummer, const QString &zeile)
{
    const QString ordner = qvx::Paths::runtimeFolder(QStringLiteral("projekt"));
    const QString pfad = qvx::Paths::findNoCase(ordner, QStringLiteral("%1.PIC").arg(bildnummer));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    QByteArray inhalt = datei.readAll();
    datei.close();
    const qsizetype ende = inhalt.indexOf("-(PictureEnd)");
    ASSERT_GE(ende, 0);
    inhalt.insert(ende, zeile.toLatin1() + "\r\n");
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(inhalt);
}

} // namespace

TEST(WertobjekteLaufzeit, TheRuntimeReadsTheEditorsBarGraphTrendDateAndTime)
{
    TempDir root;
    root.useAsRoot();
    ZielabbildProjekt fixture{root};
    auto &bild = static_cast<tBild &>(*fixture.projekt.Bilder[0]);

    auto bargraf = std::make_unique<tObjektBargraf>();
    ASSERT_TRUE(bargraf->V7LoadFromProjekt(
        QStringLiteral(R"(-ObjektBargraf("Füllstand";3;1;7;255;2;1;65280;4;60;120;10;20;2;-5;250.5;1))"), {}));
    bild.bildobjekte.push_back(std::move(bargraf));

    auto datum = std::make_unique<tObjektDatum>();
    datum->font = QStringLiteral("S008X016.FON");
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

    downloaddateien_leeren();
    ZielSchreiber schreiber(fixture.projekt, qvx::Paths::runtimeFolder(QStringLiteral("projekt")));
    ASSERT_TRUE(schreiber.schreiben()) << schreiber.fehler().toStdString();
    trendEinfuegen(bild.bildnummer, QStringLiteral("-(OPlotgraf;0;0;0;16711680;1;0;255;1;169;119;70;20;1;-10;90;6;3;255;1;1)"));

    QStringList bericht;
    const QVariantMap w = laufzeitBildLesen(bild.bildnummer, bericht);
    ASSERT_EQ(w["Objekte"].toInt(), 6);  // the background, the line and the four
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
        {"Objekt3.Kennung", 13},
        {"Objekt3.Punkt", QPoint(30, 40)},
        {"Objekt3.Font", QStringLiteral("S008X016.FON")},
        {"Objekt3.Status", 2 + 8 + 16 + 32},
        {"Objekt3.Trenner", qvx::CodePage::ansiToOem(QStringLiteral("ß"))},  // code page 437, drawn as it stands
        {"Objekt3.Stiftfarbe", 0x123456},
        {"Objekt3.Fuellfarbe", 0x654321},
        {"Objekt4.Kennung", 14},
        {"Objekt4.Punkt", QPoint(50, 60)},
        {"Objekt4.Font", QStringLiteral("SYST_008.FON")},
        {"Objekt4.Status", 2},
        {"Objekt4.AM", QStringLiteral("vm")},
        {"Objekt4.PM", qvx::CodePage::ansiToOem(QStringLiteral("nä"))},
        {"Objekt4.Trenner", QStringLiteral(":")},
        {"Objekt5.Kennung", 9},
        {"Objekt5.P0", QPoint(169, 119)},
        {"Objekt5.P1", QPoint(70, 20)},
        {"Objekt5.Richtung", true},
        {"Objekt5.Min", -10},
        {"Objekt5.Max", 90},
        {"Objekt5.Takt", 6},
        {"Objekt5.Zeitachse", 3},
        {"Objekt5.Achsenfarbe", 255},
        {"Objekt5.Variable", 0},
        {"Objekt5.Statusvariable", 0},
        {"Objekt5.Stiftfarbe", 16711680},
    };
    for (const auto &[name, wert] : werte)
        EXPECT_EQ(w[name].toString(), wert.toString()) << name;
    // The runtime here has no fonts loaded and says so; nothing else.
    for (const QString &zeile : bericht)
        EXPECT_TRUE(zeile.contains(".FON")) << zeile.toStdString();
    downloaddateien_leeren();
}
