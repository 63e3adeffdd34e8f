// The target image of a project: the files, their bytes and what stops it.
#include "ZielSchreiber.h"

#include "ZielabbildProjekt.h"
#include "tObjektPlotgraf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives a marker text and not an empty array, which would look the
// same as an empty file.
QByteArray datei(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

QStringList dateien(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::Files, QDir::Name);
}

// Holds a temporary folder, a complete project, the destination and the progress messages. The
// list Downloaddateien is shared by the whole program, so it is emptied before and after each test
// to keep entries of one test out of the next.
class Zielabbild : public ::testing::Test {
protected:
    void SetUp() override { downloaddateien_leeren(); }
    void TearDown() override { downloaddateien_leeren(); }

    // Each call makes a new writer for the same destination, so a test can write twice and see how
    // the second run deals with the files of the first. Progress messages add up over the calls.
    bool schreiben(QString *fehler = nullptr)
    {
        ZielSchreiber schreiber(fixture.projekt, ziel, [this](const QString &t) { fortschritt << t; });
        const bool ok = schreiber.schreiben();
        if (fehler)
            *fehler = schreiber.fehler();
        return ok;
    }

    // Has to stay ahead of the next two members: they are initialised from it, and members are
    // built in the order of their declaration.
    TempDir dir;
    ZielabbildProjekt fixture{dir};
    QString ziel = dir.file(QStringLiteral("download.$$$"));
    QStringList fortschritt;
};

TEST_F(Zielabbild, TheFixtureProjectGivesTheExpectedFilesByteForByte)
{
    QString fehler;
    ASSERT_TRUE(schreiben(&fehler)) << fehler.toStdString();
    const QString erwartet = QStringLiteral(QVX_TEST_DATA "/zielabbild");
    // Comparing the folder listings also finds surplus files, which the loop over the expected
    // names would miss.
    EXPECT_EQ(dateien(ziel), dateien(erwartet));
    for (const QString &name : dateien(erwartet))
        EXPECT_EQ(datei(ziel + '/' + name), datei(erwartet + '/' + name)) << name.toStdString();
    EXPECT_EQ(fortschritt, QStringList{"erzeuge PIC1"});
    EXPECT_EQ(Downloaddateien[0], "SYS_0816.FON");
    ASSERT_EQ(fixture.projekt.BMPListe.size(), 1u);
    // Writing also changes the project: the graphic's item now carries the number 1.
    EXPECT_EQ(fixture.projekt.Grafiklisten[0]->Items[0]->HCDNummer, 1);
}

TEST_F(Zielabbild, ProjectV7SaveToTargetWritesIntoTheProgramFolder)
{
    // V7SaveToTarget is given no folder, so the program folder has to point to the temporary one
    // before the call. Errors are then read from Zielfehler.
    dir.useAsProgramDir();
    fixture.projekt.V7SaveToTarget({});
    EXPECT_TRUE(fixture.projekt.Zielfehler.isEmpty()) << fixture.projekt.Zielfehler.toStdString();
    EXPECT_EQ(dateien(dir.file("download.$$$")).size(), 4);
}

TEST_F(Zielabbild, APictureWithATrendNeedsTheScaleFont)
{
    // Searches the shared list anew at each call, so the same check serves before and after the
    // trend is added.
    const auto genannt = [] {
        return std::find(Downloaddateien.begin(), Downloaddateien.end(), "3_______.FON") != Downloaddateien.end();
    };
    ASSERT_TRUE(schreiben());
    EXPECT_FALSE(genannt());

    auto trend = std::make_unique<tObjektPlotgraf>();
    trend->platzieren(20, 40, 220, 140);
    trend->zeitachse = 2;
    static_cast<tBild &>(*fixture.projekt.Bilder[0]).bildobjekte.push_back(std::move(trend));
    // Emptied so that the font, if found, can come only from the second run.
    downloaddateien_leeren();
    ASSERT_TRUE(schreiben());
    EXPECT_TRUE(genannt());
    // The four coordinates given to platzieren appear unchanged in the record.
    EXPECT_TRUE(datei(ziel + "/10.pic").contains("-(OPlotgraf;0;0;0;15;1;1;0;1;20;40;220;140;0;0;0;1;2;15;1;1)"));
}

TEST_F(Zielabbild, WithoutUsersAndPicturesThereIsNoUserFileAndNoPictureFile)
{
    ASSERT_TRUE(schreiben());
    fixture.projekt.Benutzer.clear();
    fixture.projekt.Bilder.clear();
    // The picture file is removed by hand, but user.dat stays from the first run, so its absence
    // at the end shows that the second run deletes it.
    QFile::remove(ziel + "/10.pic");
    ASSERT_TRUE(schreiben());
    EXPECT_EQ(dateien(ziel), (QStringList{"PIC1.bmp", "Project.run"}));  // the old user.dat is gone
    EXPECT_FALSE(datei(ziel + "/Project.run").contains("Picture"));
}

TEST_F(Zielabbild, OneFileAtTwoSizesGivesTwoBitmapsAndANegativeSizeCountsByItsMagnitude)
{
    // The copy names the same graphic file as the first list. Its different size alone calls for a
    // second bitmap.
    auto zweite = std::make_unique<tGrafikliste>(*fixture.projekt.Grafiklisten[0]);
    zweite->breite = -100;
    zweite->hoehe = 50;
    zweite->Items[0]->HCDNummer = 0;
    fixture.projekt.Grafiklisten.push_back(std::move(zweite));
    ASSERT_TRUE(schreiben());
    EXPECT_EQ(QImage(ziel + "/PIC1.bmp").size(), QSize(2, 2));
    EXPECT_EQ(QImage(ziel + "/PIC2.bmp").size(), QSize(100, 50));
    // Column 99 is the last of the 100, so the drawn picture has to reach the right edge of the
    // enlarged bitmap.
    EXPECT_EQ(QImage(ziel + "/PIC2.bmp").pixelColor(99, 0), QColor(Qt::green));
    EXPECT_EQ(fortschritt, (QStringList{"erzeuge PIC1", "erzeuge PIC2"}));
}

// One way to make writing fail: `vorbereiten` spoils a single thing in the project or the folders,
// and `meldungEnthaelt` is the part of the message that has to name it.
struct Fehlerfall {
    const char *name;
    std::function<void(ZielabbildProjekt &, const TempDir &, const QString &ziel)> vorbereiten;
    const char *meldungEnthaelt;
};

// Takes the parameter through WithParamInterface because Zielabbild already derives from Test;
// TestWithParam would bring in that base a second time.
class ZielabbildFehler : public Zielabbild, public ::testing::WithParamInterface<Fehlerfall> {};

TEST_P(ZielabbildFehler, StopsWithAMessageAndWritesNoProjectFile)
{
    GetParam().vorbereiten(fixture, dir, ziel);
    QString fehler;
    EXPECT_FALSE(schreiben(&fehler));
    EXPECT_TRUE(fehler.contains(QString::fromUtf8(GetParam().meldungEnthaelt))) << fehler.toStdString();
    // Holds wherever the run stops, also when the text that cannot be written belongs to
    // Project.run itself.
    EXPECT_FALSE(QFile::exists(ziel + "/Project.run"));
}

// Where a file must not be writable, a folder of the same name stands in its place, which needs no
// change of permissions. The names in the expected messages use the backslash of the project's
// paths, although the test writes its files with a slash.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ZielabbildFehler,
    ::testing::Values(
        Fehlerfall{"FolderIsAFile",
                   [](ZielabbildProjekt &, const TempDir &d, const QString &) { d.write("download.$$$", "x"); },
                   "download.$$$"},
        Fehlerfall{"PictureFileCannotBeWritten",
                   [](ZielabbildProjekt &, const TempDir &, const QString &z) { QDir().mkpath(z + "/10.pic"); },
                   "10.pic"},
        Fehlerfall{"BitmapCannotBeWritten",
                   [](ZielabbildProjekt &, const TempDir &, const QString &z) { QDir().mkpath(z + "/PIC1.bmp/x"); },
                   "PIC1.bmp"},
        Fehlerfall{"BitmapCannotBeRead",
                   [](ZielabbildProjekt &, const TempDir &d, const QString &) { d.write("Anlage/lampe.bmp", "kaputt"); },
                   "Anlage\\lampe.bmp"},
        Fehlerfall{"JpegMissing",
                   [](ZielabbildProjekt &f, const TempDir &, const QString &) {
                       f.projekt.Grafiklisten[0]->Items[0]->ObjektName = QStringLiteral("Anlage\\fehlt.JPG");
                   },
                   "Anlage\\fehlt.JPG"},
        Fehlerfall{"TwoPicturesOfOneNumber",
                   [](ZielabbildProjekt &f, const TempDir &, const QString &) {
                       // The project already has a picture 10, and both would be written to
                       // 10.pic.
                       f.projekt.Bilder.push_back(std::make_unique<tBild>());
                       f.projekt.Bilder.back()->bildnummer = 10;
                   },
                   "Bildnummer 10"},
        Fehlerfall{"TextOutsideWindows1252",
                   [](ZielabbildProjekt &f, const TempDir &, const QString &) {
                       // Windows-1252 has no code for Ω. The message gives file, line and
                       // character so that the text can be found in the project.
                       f.projekt.meldungen[0]->MeldeText = QStringLiteral("Ventil Ω");
                   },
                   "[Project.run] Zeile 10: das Zeichen \"Ω\""}),
    [](const ::testing::TestParamInfo<Fehlerfall> &info) { return std::string(info.param.name); });

TEST_F(Zielabbild, APasswordOutsideWindows1252IsReportedWithoutShowingIt)
{
    // The part before the Ω could be written, so a message quoting the password or just its
    // beginning would contain "geh". The report therefore has to make do with file and line,
    // unlike the one for ordinary texts.
    fixture.projekt.Benutzer[0]->Passwort = QStringLiteral("gehΩim");
    QString fehler;
    EXPECT_FALSE(schreiben(&fehler));
    EXPECT_TRUE(fehler.contains("[user.dat] Zeile 1")) << fehler.toStdString();
    EXPECT_FALSE(fehler.contains("geh")) << fehler.toStdString();
    EXPECT_FALSE(QFile::exists(ziel + "/user.dat"));
}

} // namespace
