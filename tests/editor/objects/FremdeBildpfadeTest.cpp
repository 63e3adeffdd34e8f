// Picture paths that lead out of the project's folder ("..\x.bmp", an
// absolute path, a link to a picture or a linked bitmap folder) in a project
// file or the clipboard: the records are kept, the files are never opened,
// and the load says so.
#include "../model/Meldungen.h"
#include "TempDir.h"

#include "BildLeser.h"
#include "Zwischenablagetext.h"
#include "tBild.h"
#include "tObjektBitmap.h"

#include "BitmapOrdner.h"
#include "ProjektDatei.h"
#include "ZielSchreiber.h"
#include "tBMPListe.h"
#include "tGrafikItem.h"
#include "tGrafikliste.h"
#include "tProjekt.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <optional>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace {

struct FremdeBildpfade : ::testing::Test {
    FremdeBildpfade()
    {
        bild_satzart_anmelden();
        // The secrets are red; nothing of the project is.
        QImage rot(4, 4, QImage::Format_RGB32);
        rot.fill(Qt::red);
        dir.write("secret.bmp", {});
        rot.save(dir.file("secret.bmp"), "BMP");
        dir.write("woanders/secret.bmp", {});
        rot.save(dir.file("woanders/secret.bmp"), "BMP");
        absolut = QDir::toNativeSeparators(dir.file("woanders/secret.bmp"));
    }

    // "projekt/Anlage.qvx" with a bitmap object naming "..\secret.bmp" and a
    // graphic list entry naming the absolute path.
    QString projektSchreiben()
    {
        tObjektBitmap b;
        b.platzieren(0, 0, 4, 4);
        b.BMPFileName = QStringLiteral("..\\secret.bmp");
        QStringList zeilen{"{V7}", "-Picture(1;1;\"B\";0;False;0)"};
        b.V7SaveToProjekt([&](const QString &z) { zeilen << z; });
        zeilen << "-PictureEnd" << "-GrafikItemList(4;4;\"L\")"
               << "-GrafikItem(0;\"" + absolut + "\";0)" << "-GrafikItemListEnd";
        return dir.write("projekt/Anlage.qvx", zeilen.join("\r\n").toUtf8() + "\r\n");
    }

    // "projekt/Anlage.qvx" with one bitmap object naming `pfad`.
    QString projektMitBitmap(const QString &pfad)
    {
        tObjektBitmap b;
        b.platzieren(0, 0, 4, 4);
        b.BMPFileName = pfad;
        QStringList zeilen{"{V7}", "-Picture(1;1;\"B\";0;False;0)"};
        b.V7SaveToProjekt([&](const QString &z) { zeilen << z; });
        zeilen << "-PictureEnd";
        return dir.write("projekt/Anlage.qvx", zeilen.join("\r\n").toUtf8() + "\r\n");
    }

    static bool hatRot(const QString &datei)
    {
        const QImage bild(datei);
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixelColor(x, y) == Qt::red)
                    return true;
        return false;
    }

    TempDir dir;
    QString absolut;
    Meldungen meldungen;
};

TEST_F(FremdeBildpfade, AProjectFileKeepsThemReportsThemAndItsTargetImageHoldsNoneOfTheirPixels)
{
    auto p = ProjektDatei::laden(projektSchreiben());
    ASSERT_TRUE(p);
    const QString bericht = meldungen.texte().join('#');
    EXPECT_TRUE(bericht.contains("Zeile 3: die Bilddatei \"..\\secret.bmp\" liegt außerhalb")) << bericht.toStdString();
    EXPECT_TRUE(bericht.contains("Zeile 5: die Bilddatei \"" + absolut + "\" liegt außerhalb")) << bericht.toStdString();
    ASSERT_EQ(p->Bilder.size(), 1u);
    ASSERT_EQ(static_cast<tBild &>(*p->Bilder[0]).bildobjekte.size(), 1u);
    ASSERT_EQ(p->Grafiklisten.size(), 1u);

    // Saving copies neither into the bitmap folder and keeps the names.
    ASSERT_TRUE(ProjektDatei::speichern(*p));
    EXPECT_FALSE(QFile::exists(dir.file("projekt/Anlage/secret.bmp")));
    EXPECT_TRUE(dir.read("projekt/Anlage.qvx").contains("\"..\\secret.bmp\""));
    EXPECT_EQ(p->Grafiklisten[0]->Items[0]->ObjektName, absolut);

    const QString ziel = dir.file("download.$$$");
    ZielSchreiber schreiber(*p, ziel);
    ASSERT_TRUE(schreiber.schreiben()) << schreiber.fehler().toStdString();
    const QStringList bitmaps = QDir(ziel).entryList({"PIC*.bmp"}, QDir::Files);
    EXPECT_EQ(bitmaps.size(), 2);
    for (const QString &name : bitmaps)
        EXPECT_FALSE(hatRot(ziel + '/' + name)) << name.toStdString();
}

struct VerlinkterFall {
    const char *name;
    const char *link;    // made below "projekt"
    const char *ziel;    // what it points at, below the test folder
    const char *pfad;    // the record path
    bool draussen;       // the file lies out of the project's folder
};

class VerlinkteBildpfade : public FremdeBildpfade, public ::testing::WithParamInterface<VerlinkterFall> {};

TEST_P(VerlinkteBildpfade, ALinkOutOfTheProjectFolderIsRefusedAndNamedSaveAsCopiesNothingAndTheTargetHoldsNoPixelOfIt)
{
    const VerlinkterFall &fall = GetParam();
    QImage gruen(4, 4, QImage::Format_RGB32);
    gruen.fill(Qt::green);
    dir.write("projekt/Bilder/gut.bmp", {});
    gruen.save(dir.file("projekt/Bilder/gut.bmp"), "BMP");
    const QString pfad = QString::fromLatin1(fall.pfad);
    const QString datei = projektMitBitmap(pfad);
    ASSERT_TRUE(QFile::link(dir.file(QString::fromLatin1(fall.ziel)), dir.file("projekt/" + QString::fromLatin1(fall.link))));

    auto p = ProjektDatei::laden(datei);
    ASSERT_TRUE(p);
    const QString bericht = meldungen.texte().join('#');
    const bool genannt = bericht.contains("Zeile 3: die Bilddatei \"" + pfad + "\" liegt außerhalb");
    EXPECT_EQ(genannt, fall.draussen) << bericht.toStdString();
    const auto &bitmap = static_cast<const tObjektBitmap &>(*static_cast<tBild &>(*p->Bilder[0]).bildobjekte[0]);
    EXPECT_EQ(bitmap.BMPFileName, pfad);
    EXPECT_EQ(BitmapOrdner(dir.file("projekt"), "Anlage").datei(pfad).isEmpty(), fall.draussen);

    const QString ziel = dir.file("download.$$$");
    ZielSchreiber schreiber(*p, ziel);
    ASSERT_TRUE(schreiber.schreiben()) << schreiber.fehler().toStdString();
    const QStringList bitmaps = QDir(ziel).entryList({"PIC*.bmp"}, QDir::Files);
    ASSERT_EQ(bitmaps.size(), 1);
    EXPECT_FALSE(hatRot(ziel + '/' + bitmaps[0]));

    // Save As into another folder: the record stays, nothing comes along.
    QDir().mkpath(dir.file("neu"));
    ProjektDatei::speichernUnter(*p, dir.file("neu/Kopie.qvx"));
    QStringList kopiert;
    for (QDirIterator it(dir.file("neu/Kopie"), QDir::Files | QDir::System, QDirIterator::Subdirectories); it.hasNext();)
        kopiert << it.next();
    EXPECT_EQ(kopiert.isEmpty(), fall.draussen) << kopiert.join(' ').toStdString();
    for (const QString &kopie : kopiert)
        EXPECT_FALSE(hatRot(kopie)) << kopie.toStdString();
    if (fall.draussen) {
        EXPECT_TRUE(dir.read("neu/Kopie.qvx").contains("\"" + pfad.toUtf8() + "\""));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, VerlinkteBildpfade,
    ::testing::Values(VerlinkterFall{"linkedPicture", "logo.bmp", "secret.bmp", "logo.bmp", true},
                      VerlinkterFall{"linkedBitmapFolder", "Anlage", "woanders", "Anlage\\secret.bmp", true},
                      VerlinkterFall{"linkedFolderInLinkedPath", "Fremd", "woanders", "fremd\\SECRET.bmp", true},
                      VerlinkterFall{"linkInsideTheProject", "innen.bmp", "projekt/Bilder/gut.bmp", "innen.bmp", false}),
    [](const auto &info) { return std::string(info.param.name); });

// A picture text whose lines hold refused paths: each note names the line of
// the record that holds the path, cut off or whole, alone or in a group.
// "B:<path>" stands for a bitmap record naming the path, "C:<path>" for the
// same record cut off right behind the path.
struct ZeilenFall {
    const char *name;
    QStringList zeilen;  // behind the "-Picture(" line
    std::vector<std::pair<int, QString>> gesperrt;  // line, path
};

QString zeileFuer(const QString &zeile)
{
    if (!zeile.startsWith("B:") && !zeile.startsWith("C:"))
        return zeile;
    tObjektBitmap b;
    b.platzieren(0, 0, 4, 4);
    b.BMPFileName = zeile.mid(2);
    QString satz;
    b.V7SaveToProjekt([&](const QString &z) { satz = z; });
    const QString gequotet = '"' + b.BMPFileName + '"';
    return zeile.startsWith("B:") ? satz : satz.left(satz.indexOf(gequotet) + gequotet.size());
}

class GesperrteZeilen : public FremdeBildpfade, public ::testing::WithParamInterface<ZeilenFall> {};

TEST_P(GesperrteZeilen, EachRefusedPathNamesItsOwnLine)
{
    QStringList rest;
    for (const QString &zeile : GetParam().zeilen)
        rest << zeileFuer(zeile);
    tBild bild;
    bild.V7LoadFromProjekt("-Picture(4;5;\"L\";0;False;0)", [&rest]() -> std::optional<QString> {
        if (rest.isEmpty())
            return std::nullopt;
        return rest.takeFirst();
    });
    std::vector<std::pair<int, QString>> gesperrt;
    for (const tBild::Ladefehler_t &f : bild.Ladefehler)
        if (!f.gesperrt.isEmpty())
            gesperrt.emplace_back(f.zeile, f.gesperrt);
    EXPECT_EQ(gesperrt, GetParam().gesperrt);
}

INSTANTIATE_TEST_SUITE_P(
    Zeilen, GesperrteZeilen,
    ::testing::Values(ZeilenFall{"cutRecord", {"C:..\\cut.bmp", "-Group(;0)", "-PictureEnd"}, {{2, "..\\cut.bmp"}}},
                      ZeilenFall{"wholeRecordBeforeAGroup",
                                 {"B:..\\ganz.bmp", "-Group(\"G\";0;0;0)", "-GroupEnd", "-PictureEnd"},
                                 {{2, "..\\ganz.bmp"}}},
                      ZeilenFall{"membersOfAGroup",
                                 {"-Group(\"G\";0;0;0)", "B:..\\eins.bmp", "C:..\\zwei.bmp", "-GroupEnd", "-PictureEnd"},
                                 {{3, "..\\eins.bmp"}, {4, "..\\zwei.bmp"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FremdeBildpfade, TheClipboardKeepsTheObjectAndNamesTheLine)
{
    tObjektBitmap b;
    b.platzieren(0, 0, 4, 4);
    b.BMPFileName = absolut;
    QStringList zeilen{Zwischenablagekopf.toString()};
    b.V7SaveToClpbrd(zeilen);
    const Zwischenablageinhalt inhalt = zwischenablage_lesen(zeilen.join("\r\n"));
    ASSERT_EQ(inhalt.objekte.size(), 1u);
    EXPECT_TRUE(zwischenablage_bericht(inhalt).contains("Zeile 2: die Bilddatei \"" + absolut + "\""));
    EXPECT_TRUE(BitmapOrdner(dir.file("projekt"), "Anlage").datei(absolut).isEmpty());
    // Picked by the user in a dialog, the same file opens again.
    BitmapOrdner::freigeben(absolut);
    EXPECT_FALSE(BitmapOrdner(dir.file("projekt"), "Anlage").datei(absolut).isEmpty());
}

} // namespace
