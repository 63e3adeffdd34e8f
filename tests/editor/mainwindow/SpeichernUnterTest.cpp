// Saving a project under a new name, in its folder or another one, takes
// every picture along into the new bitmap folder.
#include "HauptFensterUmgebung.h"
#include "Schreibschutz.h"

#include "TouchfeldZeichnung.h" // editor/objects
#include "tBild.h"              // editor/objects
#include "tObjektBitmap.h"      // editor/objects
#include "tObjektTouchfeld.h"   // editor/objects

#include "GrafikBezug.h"   // editor/model
#include "ProjektDatei.h"  // editor/model
#include "tGrafikItem.h"   // editor/model
#include "tGrafikliste.h"  // editor/model
#include "tProjekt.h"      // editor/model

#include <QDirIterator>
#include <optional>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// The pictures of the project: file name, format and colour.
struct Bilddatei {
    const char *name;
    const char *format;
    Qt::GlobalColor farbe;
};
constexpr Bilddatei Bilddateien[] = {
    {"ventil.bmp", "BMP", Qt::red},   {"symbol.png", "PNG", Qt::green}, {"zu.bmp", "BMP", Qt::blue},
    {"taste_n.bmp", "BMP", Qt::cyan}, {"taste_p.bmp", "BMP", Qt::yellow},
};

// Every file below `ordner` by its relative path, with its bytes.
QMap<QString, QByteArray> inhalt(const QString &ordner)
{
    QMap<QString, QByteArray> dateien;
    QDirIterator it(ordner, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        dateien.insert(QDir(ordner).relativeFilePath(f.fileName()), f.readAll());
    }
    return dateien;
}

// A project "Alt/Anlage.qvx" saved and opened again, so its records name
// the pictures in "Anlage\": a bitmap object, a graphic list of a PNG and a
// BMP, and a touch area with a normal and a pressed picture.
class SpeichernUnterTest : public ::testing::Test {
protected:
    SpeichernUnterTest()
    {
        fenster.Neu1->trigger();
        for (const Bilddatei &b : Bilddateien) {
            QImage bild(12, 8, QImage::Format_RGB32);
            bild.fill(b.farbe);
            const QString datei = aussen.write(QString::fromLatin1(b.name), {});
            bild.save(datei, b.format);
        }
        objekteAnlegen();
        projekt().filename = umgebung.projekte.file(QStringLiteral("Alt/Anlage.qvx"));
        QDir().mkpath(umgebung.projekte.file(QStringLiteral("Alt")));
        EXPECT_TRUE(fenster.TB_SaveClick());
        fenster.load_projekt(projekt().filename);
        umgebung.meldungen.clear();
        vorher = altesProjekt();
    }

    static tProjekt &projekt() { return *THauptFenster::projekt(); }
    // The old project file and every file of its bitmap folder.
    QMap<QString, QByteArray> altesProjekt() const
    {
        QMap<QString, QByteArray> dateien = inhalt(umgebung.projekte.file(QStringLiteral("Alt/Anlage")));
        dateien.insert(QStringLiteral("Anlage.qvx"), umgebung.projekte.read(QStringLiteral("Alt/Anlage.qvx")));
        return dateien;
    }
    QString aussenDatei(const char *name) const { return aussen.file(QString::fromLatin1(name)); }

    void objekteAnlegen()
    {
        auto b = std::make_unique<tBild>();
        b->bildnummer = 1;
        b->Bildname = QStringLiteral("Start");
        auto bitmap = std::make_unique<tObjektBitmap>();
        bitmap->BMPFileName = aussenDatei("ventil.bmp");
        bitmap->platzieren(10, 10, 40, 30);
        b->bildobjekte.push_back(std::move(bitmap));
        auto touch = std::make_unique<tObjektTouchfeld>();
        touch->BMPFileNormal = aussenDatei("taste_n.bmp");
        touch->BMPFilePressed = aussenDatei("taste_p.bmp");
        b->bildobjekte.push_back(std::move(touch));
        projekt().Bilder.push_back(std::move(b));
        auto liste = std::make_unique<tGrafikliste>();
        liste->Name = QStringLiteral("Zustand");
        liste->breite = 12;
        liste->hoehe = 8;
        for (const char *name : {"symbol.png", "zu.bmp"}) {
            liste->Items.push_back(std::make_unique<tGrafikItem>());
            liste->Items.back()->ObjektName = aussenDatei(name);
            liste->Items.back()->vergleichswert = uint16_t(liste->Items.size());
        }
        projekt().Grafiklisten.push_back(std::move(liste));
    }

    // The picture paths of the open project, in the order of Bilddateien.
    static QStringList pfade()
    {
        const tBild &b = static_cast<const tBild &>(*projekt().Bilder.front());
        const auto &bitmap = dynamic_cast<const tObjektBitmap &>(*b.bildobjekte[0]);
        const auto &touch = dynamic_cast<const tObjektTouchfeld &>(*b.bildobjekte[1]);
        const tGrafikliste &liste = *projekt().Grafiklisten.front();
        return {bitmap.BMPFileName, liste.Items[0]->ObjektName, liste.Items[1]->ObjektName, touch.BMPFileNormal,
                touch.BMPFilePressed};
    }
    // The files the paths of the open project name; empty for a missing one.
    static QStringList gefunden()
    {
        QStringList dateien;
        for (const QString &pfad : pfade())
            dateien << grafik_bezug().ordner.datei(pfad);
        const tBild &b = static_cast<const tBild &>(*projekt().Bilder.front());
        const auto &bitmap = dynamic_cast<const tObjektBitmap &>(*b.bildobjekte[0]);
        EXPECT_EQ(bitmap.bilddatei(), dateien[0]);
        EXPECT_EQ(TouchfeldZeichnung::bildstand(pfade()[3]).datei, dateien[3]);
        return dateien;
    }

    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    TempDir aussen;
    QMap<QString, QByteArray> vorher;
};

struct ZielFall {
    const char *name;
    const char *datei;   // below the projects folder
    const char *ordner;  // the new bitmap folder's name
};

// Named by the case in the test list, not by the bytes of the struct.
void PrintTo(const ZielFall &fall, std::ostream *os)
{
    *os << fall.name;
}


class SpeichernUnterZiel : public SpeichernUnterTest, public ::testing::WithParamInterface<ZielFall> {};

} // namespace

TEST_F(SpeichernUnterTest, TheOpenedProjectNamesItsPicturesInItsBitmapFolder)
{
    EXPECT_EQ(pfade(), (QStringList{"Anlage\\ventil.bmp", "Anlage\\symbol.png", "Anlage\\zu.bmp",
                                    "Anlage\\taste_n.bmp", "Anlage\\taste_p.bmp"}));
    EXPECT_FALSE(gefunden().contains(QString()));
    EXPECT_EQ(vorher.size(), 6);
}

TEST_P(SpeichernUnterZiel, EveryPictureIsCopiedAndNamedInTheNewBitmapFolder)
{
    const QString neu = umgebung.projekte.file(QString::fromLatin1(GetParam().datei));
    const QString ordner = QString::fromLatin1(GetParam().ordner);
    QDir().mkpath(QFileInfo(neu).absolutePath());
    dateiWaehlen(neu);
    EXPECT_TRUE(fenster.Speichernunter2Click());
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();
    EXPECT_FALSE(projekt().veraendert);

    const QString neuerOrdner = QFileInfo(neu).absolutePath() + u'/' + ordner;
    QStringList erwartet;
    for (const Bilddatei &b : Bilddateien) {
        const QString name = QString::fromLatin1(b.name);
        erwartet << ordner + u'\\' + name;
        QFile kopie(neuerOrdner + u'/' + name);
        ASSERT_TRUE(kopie.open(QIODevice::ReadOnly)) << b.name;
        EXPECT_EQ(kopie.readAll(), vorher.value(name)) << b.name;
    }
    QFile datei(neu);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString satz = QString::fromUtf8(datei.readAll());
    EXPECT_FALSE(satz.contains(QStringLiteral("Anlage\\"))) << satz.toStdString();
    for (const QString &pfad : erwartet)
        EXPECT_TRUE(satz.contains(u'"' + pfad + u'"')) << pfad.toStdString();

    // Opened again, every picture is found in the new folder.
    fenster.load_projekt(neu);
    EXPECT_EQ(pfade(), erwartet);
    const QStringList dateien = gefunden();
    for (int i = 0; i < dateien.size(); ++i)
        EXPECT_EQ(QFileInfo(dateien[i]).absolutePath(), neuerOrdner) << erwartet[i].toStdString();
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();
    // The old project and its folder are as they were.
    EXPECT_EQ(altesProjekt(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Ziele, SpeichernUnterZiel,
                         ::testing::Values(ZielFall{"anotherFolder", "Neu/Kopie.qvx", "Kopie"},
                                           ZielFall{"sameFolder", "Alt/Zweit.qvx", "Zweit"},
                                           ZielFall{"dottedName", "Neu/Anlage.v2.qvx", "Anlage.v2"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Where the new bitmap folder cannot take the pictures.
struct SperrFall {
    const char *name;
    bool dateiImWeg;  // a plain file has the bitmap folder's name; else the folder is read-only
};

// Named by the case in the test list, not by the bytes of the struct.
void PrintTo(const SperrFall &fall, std::ostream *os)
{
    *os << fall.name;
}


class SpeichernUnterGesperrt : public SpeichernUnterTest, public ::testing::WithParamInterface<SperrFall> {};

TEST_P(SpeichernUnterGesperrt, ACopyThatFailsWritesNoFileAndKeepsTheProjectAsItWas)
{
    const QString neu = umgebung.projekte.file(QStringLiteral("Neu/Kopie.qvx"));
    const QString neuerOrdner = umgebung.projekte.file(QStringLiteral("Neu/Kopie"));
    const QString alterName = projekt().filename;
    const QString altesVerzeichnis = projekt().BMPVerzeichnis;
    const QStringList altePfade = pfade();
    QDir().mkpath(umgebung.projekte.file(QStringLiteral("Neu")));
    if (GetParam().dateiImWeg)
        umgebung.projekte.write(QStringLiteral("Neu/Kopie"), "kein Ordner");
    else
        QDir().mkpath(neuerOrdner);
    {
        std::optional<Schreibschutz> schutz;
        if (!GetParam().dateiImWeg)
            schutz.emplace(neuerOrdner);
        dateiWaehlen(neu);
        EXPECT_FALSE(fenster.Speichernunter2Click());
    }
    ASSERT_EQ(umgebung.meldungen.size(), 1) << umgebung.meldungen.join('\n').toStdString();
    const QString meldung = umgebung.meldungen.front();
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Projekt nicht gespeichert: nicht jedes Bild"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("keine Projektdatei"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.endsWith(QStringLiteral("Das Projekt behält seinen bisherigen Namen und seine Datei.")))
        << meldung.toStdString();
    for (const Bilddatei &b : Bilddateien)
        EXPECT_TRUE(meldung.contains(QString::fromLatin1(b.name))) << b.name;
    // The place of the bitmap folder holds what the user had there.
    EXPECT_EQ(QFileInfo(neuerOrdner).isDir(), !GetParam().dateiImWeg);
    if (!GetParam().dateiImWeg) {
        EXPECT_TRUE(QDir(neuerOrdner).isEmpty());
    }

    // Nothing at the new place; the project is the old file, unchanged.
    EXPECT_FALSE(QFile::exists(neu));
    EXPECT_FALSE(QFile::exists(ProjektDatei::tempName(neu)));
    EXPECT_EQ(projekt().filename, alterName);
    EXPECT_EQ(projekt().BMPVerzeichnis, altesVerzeichnis);
    EXPECT_EQ(pfade(), altePfade);
    EXPECT_FALSE(gefunden().contains(QString()));
    EXPECT_FALSE(projekt().veraendert);
    EXPECT_EQ(altesProjekt(), vorher);

    // The next save goes to the old file, which still names its own folder.
    umgebung.meldungen.clear();
    projekt().veraendert = true;
    EXPECT_TRUE(fenster.TB_SaveClick());
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(neu));
    const QString satz = QString::fromUtf8(umgebung.projekte.read(QStringLiteral("Alt/Anlage.qvx")));
    for (const QString &pfad : altePfade)
        EXPECT_TRUE(satz.contains(u'"' + pfad + u'"')) << pfad.toStdString();
    fenster.load_projekt(alterName);
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();
    EXPECT_EQ(pfade(), altePfade);
}

INSTANTIATE_TEST_SUITE_P(Sperren, SpeichernUnterGesperrt,
                         ::testing::Values(SperrFall{"readOnlyBitmapFolder", false},
                                           SperrFall{"fileInPlaceOfTheBitmapFolder", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SpeichernUnterTest, AFailedWriteAtTheNewPlaceKeepsTheProjectAsItWas)
{
    // The pictures can be copied, but the project text cannot be written.
    const QString neu = umgebung.projekte.file(QStringLiteral("Neu/Kopie.qvx"));
    QDir().mkpath(ProjektDatei::tempName(neu));
    const QString alterName = projekt().filename;
    const QString altesVerzeichnis = projekt().BMPVerzeichnis;
    const QStringList altePfade = pfade();
    dateiWaehlen(neu);
    EXPECT_FALSE(fenster.Speichernunter2Click());
    ASSERT_EQ(umgebung.meldungen.size(), 1) << umgebung.meldungen.join('\n').toStdString();
    const QString meldung = umgebung.meldungen.front();
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Projekt konnte nicht gespeichert werden !#"))) << meldung.toStdString();
    // The system's reason, and what is true of the project at a Save As.
    EXPECT_TRUE(meldung.contains(QDir::toNativeSeparators(ProjektDatei::tempName(neu)) + QStringLiteral(": ")
                                 + QString::fromLocal8Bit(std::strerror(EISDIR))))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.endsWith(QStringLiteral("Am neuen Ort bleibt nichts zurück.#"
                                                "Das Projekt behält seinen bisherigen Namen und seine Datei.")))
        << meldung.toStdString();
    EXPECT_FALSE(meldung.contains(QStringLiteral("bisherige Datei"))) << meldung.toStdString();
    // The copies and the bitmap folder they were made in are gone; the
    // folder in the place of the temporary file is the user's and stays.
    EXPECT_FALSE(QFileInfo::exists(umgebung.projekte.file(QStringLiteral("Neu/Kopie"))));
    EXPECT_TRUE(QFileInfo(ProjektDatei::tempName(neu)).isDir());
    EXPECT_FALSE(QFile::exists(neu));
    EXPECT_EQ(projekt().filename, alterName);
    EXPECT_EQ(projekt().BMPVerzeichnis, altesVerzeichnis);
    EXPECT_EQ(pfade(), altePfade);
    EXPECT_FALSE(gefunden().contains(QString()));
    EXPECT_EQ(altesProjekt(), vorher);
}

// One picture is no picture: the others were copied before it failed.
struct TeilFall {
    const char *name;
    bool fremderOrdner;  // the new bitmap folder is another project's, holding its own "ventil.bmp"
};

// Named by the case in the test list, not by the bytes of the struct.
void PrintTo(const TeilFall &fall, std::ostream *os)
{
    *os << fall.name;
}


class SpeichernUnterTeilweise : public SpeichernUnterTest, public ::testing::WithParamInterface<TeilFall> {};

TEST_P(SpeichernUnterTeilweise, AFailedSaveAsTakesAwayWhatItCopiedAndNothingElse)
{
    const QString neu = umgebung.projekte.file(QStringLiteral("Neu/Kopie.qvx"));
    const QString neuerOrdner = umgebung.projekte.file(QStringLiteral("Neu/Kopie"));
    QDir().mkpath(umgebung.projekte.file(QStringLiteral("Neu")));
    if (GetParam().fremderOrdner)
        umgebung.projekte.write(QStringLiteral("Neu/Kopie/ventil.bmp"), "ein anderes Bild");
    umgebung.projekte.write(QStringLiteral("Alt/Anlage/zu.bmp"), "kein Bild");
    vorher = altesProjekt();
    dateiWaehlen(neu);
    EXPECT_FALSE(fenster.Speichernunter2Click());
    ASSERT_EQ(umgebung.meldungen.size(), 1) << umgebung.meldungen.join('\n').toStdString();
    const QString meldung = umgebung.meldungen.front();
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Projekt nicht gespeichert: nicht jedes Bild"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("zu.bmp"))) << meldung.toStdString();
    EXPECT_FALSE(meldung.contains(QStringLiteral("ventil.bmp"))) << meldung.toStdString();

    if (GetParam().fremderOrdner) {
        // "ventil_1.bmp" and the other copies are gone; the other project's file stays.
        EXPECT_EQ(inhalt(neuerOrdner), (QMap<QString, QByteArray>{{"ventil.bmp", "ein anderes Bild"}}));
    } else {
        EXPECT_FALSE(QFileInfo::exists(neuerOrdner));
    }
    EXPECT_EQ(QDir(umgebung.projekte.file(QStringLiteral("Neu"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              GetParam().fremderOrdner ? QStringList{"Kopie"} : QStringList{});
    EXPECT_EQ(altesProjekt(), vorher);
    EXPECT_EQ(projekt().filename, umgebung.projekte.file(QStringLiteral("Alt/Anlage.qvx")));
}

INSTANTIATE_TEST_SUITE_P(Ordner, SpeichernUnterTeilweise,
                         ::testing::Values(TeilFall{"newBitmapFolder", false}, TeilFall{"anotherProjectsFolder", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SpeichernUnterTest, AProjectWhosePicturesAreMissingNamesThemInOneMessageWhenOpened)
{
    for (const char *name : {"Alt/Anlage/ventil.bmp", "Alt/Anlage/zu.bmp"})
        ASSERT_TRUE(QFile::remove(umgebung.projekte.file(QString::fromLatin1(name))));
    fenster.load_projekt(projekt().filename);
    ASSERT_EQ(umgebung.meldungen.size(), 1) << umgebung.meldungen.join('\n').toStdString();
    EXPECT_EQ(umgebung.arten.back(), MsgWarnung);
    const QStringList zeilen = umgebung.meldungen.front().split(u'#');
    EXPECT_EQ(zeilen.mid(1), (QStringList{QStringLiteral("Diese Bilddateien des Projekts fehlen:"),
                                          QStringLiteral("\"Anlage\\ventil.bmp\""), QStringLiteral("\"Anlage\\zu.bmp\"")}));
    // The project is open all the same, with its paths as they were.
    EXPECT_EQ(pfade()[0], QStringLiteral("Anlage\\ventil.bmp"));
    EXPECT_FALSE(projekt().veraendert);

    // Once the pictures are there again, the project opens without a word.
    umgebung.meldungen.clear();
    umgebung.projekte.write(QStringLiteral("Alt/Anlage/ventil.bmp"), vorher.value(QStringLiteral("ventil.bmp")));
    umgebung.projekte.write(QStringLiteral("Alt/Anlage/zu.bmp"), vorher.value(QStringLiteral("zu.bmp")));
    fenster.load_projekt(projekt().filename);
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();
}

TEST_F(SpeichernUnterTest, ABackupAtTheNewPlaceWithoutItsProjectFileStays)
{
    // "Kopie.BAK" is all that is left of another project "Kopie.qvx": a Save
    // As that makes a new "Kopie.qvx" has no old file to back up and leaves
    // that backup alone.
    const QString neu = umgebung.projekte.file(QStringLiteral("Neu/Kopie.qvx"));
    umgebung.projekte.write(QStringLiteral("Neu/Kopie.BAK"), "die letzte Sicherung eines anderen Projekts");
    dateiWaehlen(neu);
    EXPECT_TRUE(fenster.Speichernunter2Click());
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(neu));
    EXPECT_EQ(umgebung.projekte.read(QStringLiteral("Neu/Kopie.BAK")),
              QByteArray("die letzte Sicherung eines anderen Projekts"));

    // Saved again, the project's own old file becomes the backup.
    const QByteArray erste = umgebung.projekte.read(QStringLiteral("Neu/Kopie.qvx"));
    projekt().veraendert = true;
    EXPECT_TRUE(fenster.TB_SaveClick());
    EXPECT_EQ(umgebung.projekte.read(QStringLiteral("Neu/Kopie.BAK")), erste);
}

TEST_F(SpeichernUnterTest, AnUndoAfterASaveAsElsewhereGivesBackObjectsWhosePicturesAreFound)
{
    // Another project in the new folder has a bitmap folder of the old name,
    // holding a different "ventil.bmp".
    umgebung.projekte.write(QStringLiteral("Neu/Anlage/ventil.bmp"), "das Bild eines anderen Projekts");
    tBild &bild = static_cast<tBild &>(*projekt().Bilder.front());
    bild.UnDoPush();
    const QStringList vorUndo = gefunden();
    const QString neu = umgebung.projekte.file(QStringLiteral("Neu/Kopie.qvx"));
    dateiWaehlen(neu);
    ASSERT_TRUE(fenster.Speichernunter2Click());
    ASSERT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();

    // The objects of before come back with the pictures they showed.
    bild.UnDoPop();
    const QStringList dateien = gefunden();
    for (int i : {0, 3, 4}) {
        SCOPED_TRACE(pfade()[i].toStdString());
        ASSERT_FALSE(dateien[i].isEmpty());
        EXPECT_EQ(QFileInfo(dateien[i]).canonicalFilePath().toStdString(),
                  QFileInfo(vorUndo[i]).canonicalFilePath().toStdString());
    }
    // Saved, they take their pictures along into the new bitmap folder.
    projekt().veraendert = true;
    EXPECT_TRUE(fenster.TB_SaveClick());
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();
    EXPECT_EQ(pfade()[0], QStringLiteral("Kopie\\ventil.bmp"));
    EXPECT_EQ(umgebung.projekte.read(QStringLiteral("Neu/Kopie/ventil.bmp")), vorher.value(QStringLiteral("ventil.bmp")));
    EXPECT_EQ(umgebung.projekte.read(QStringLiteral("Neu/Anlage/ventil.bmp")), QByteArray("das Bild eines anderen Projekts"));
    EXPECT_EQ(altesProjekt(), vorher);
}

TEST_F(SpeichernUnterTest, AnUndoAfterAFailedSaveAsGivesBackObjectsThatSaveAsBefore)
{
    tBild &bild = static_cast<tBild &>(*projekt().Bilder.front());
    bild.UnDoPush();
    const QStringList vorUndo = gefunden();
    const QString neu = umgebung.projekte.file(QStringLiteral("Neu/Kopie.qvx"));
    QDir().mkpath(ProjektDatei::tempName(neu));
    dateiWaehlen(neu);
    EXPECT_FALSE(fenster.Speichernunter2Click());
    umgebung.meldungen.clear();

    bild.UnDoPop();
    EXPECT_EQ(gefunden(), vorUndo);
    projekt().veraendert = true;
    EXPECT_TRUE(fenster.TB_SaveClick());
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();
    EXPECT_EQ(pfade(), (QStringList{"Anlage\\ventil.bmp", "Anlage\\symbol.png", "Anlage\\zu.bmp",
                                    "Anlage\\taste_n.bmp", "Anlage\\taste_p.bmp"}));
    EXPECT_EQ(inhalt(umgebung.projekte.file(QStringLiteral("Alt/Anlage"))).size(), vorher.size() - 1);
}
