// The steps every download command runs before its transport: save
// question, project check, target files and fonts.
#include "DownloadVorbereitung.h"

#include "MsgInfo.h"
#include "ZielabbildProjekt.h"
#include "tBild.h"
#include "tObjektBargraf.h"
#include "tObjektEinAusgabe.h"
#include "tObjektPlotgraf.h"

#include <QDir>
#include <functional>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QStringList dateien(const QString &ordner)
{
    // Subfolders are left out and the names come sorted, so the result can be compared with a
    // fixed list.
    return QDir(ordner).entryList(QDir::Files, QDir::Name);
}

class Vorbereitung : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Downloaddateien is shared by the whole process. It is emptied before and after each test
        // so that no entries pass from one test to the next.
        downloaddateien_leeren();
        // An unchanged project raises no save question; the test that wants the question sets the
        // flag itself.
        fixture.projekt.veraendert = false;
        fixture.projekt.TextListen.pop_back();  // the check refuses an empty text list
        // The short texts let a test recognise a font after copying. The second name ends in
        // ".fon" here but is expected as ".FON" in the target folder.
        dir.write("fonts/SYS_0816.FON", "alarmfont");
        dir.write("fonts/3_______.fon", "achsenfont");
        // antwort is read when the question comes, so a test can change the answer between two
        // calls of pruefen().
        m_vorher = setMsgInfoHandler([this](uint8_t, uint8_t, const QString &text) {
            fragen << text;
            return antwort;
        });
    }
    void TearDown() override
    {
        setMsgInfoHandler(std::move(m_vorher));
        downloaddateien_leeren();
    }

    // Without an argument sichern is an empty function, which is enough as long as the project is
    // unchanged. The level is turned into leading spaces, as the expected report lines show.
    bool pruefen(const DownloadVorbereitung::Sichern &sichern = {})
    {
        return vorbereitung.projektPruefen(sichern, [this](int32_t level, const QString &text) {
            bericht << QString(level, ' ') + text;
        });
    }

    // The order of these members matters: fixture is built with dir, and vorbereitung with the
    // project of fixture and the path of dir. They are destroyed in reverse.
    TempDir dir;
    ZielabbildProjekt fixture{dir};
    DownloadVorbereitung vorbereitung{fixture.projekt, dir.path()};
    QStringList bericht;
    QStringList fragen;
    backinfo antwort = j_bk;

private:
    MsgInfoHandler m_vorher;
};

TEST_F(Vorbereitung, BuildsTheImageWithItsFontsOverAnOldOne)
{
    // Leftovers of an earlier download: a file the new image does not have, a file it has under
    // the same name, and a subfolder. The first must vanish, the second be replaced and the third
    // stay.
    dir.write("download.$$$/alt.txt", "alt");
    dir.write("download.$$$/PIC1.bmp", "altes Bild");
    QDir().mkpath(dir.file("download.$$$/unterordner"));
    ASSERT_TRUE(pruefen()) << bericht.join('\n').toStdString();
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_EQ(bericht.first(), "Starte überprüfung ...");
    EXPECT_EQ(bericht.last(), "beendet ohne Fehler.");
    EXPECT_TRUE(bericht.contains("Prüfe Benutzer..."));
    QStringList texte;
    ASSERT_TRUE(vorbereitung.zielErzeugen([&](const QString &t) { texte << t; }))
        << vorbereitung.fehler().toStdString();
    EXPECT_EQ(dateien(vorbereitung.zielordner()),
              (QStringList{"10.pic", "3_______.FON", "PIC1.bmp", "Project.run", "SYS_0816.FON", "user.dat"}));
    EXPECT_EQ(dir.read("download.$$$/3_______.FON"), "achsenfont");
    QFile erwartet(QStringLiteral(QVX_TEST_DATA "/zielabbild/PIC1.bmp"));
    ASSERT_TRUE(erwartet.open(QIODevice::ReadOnly));
    EXPECT_EQ(dir.read("download.$$$/PIC1.bmp"), erwartet.readAll());  // written anew
    EXPECT_FALSE(QFile::exists(dir.file("download.$$$/alt.txt")));
    EXPECT_TRUE(QDir(dir.file("download.$$$/unterordner")).exists());
    EXPECT_EQ(texte, QStringList{"erzeuge PIC1"});
    // After a successful build the shared list has to be empty again.
    EXPECT_TRUE(Downloaddateien[0].isEmpty());
}

TEST_F(Vorbereitung, AChangedProjectIsSavedFirstOrTheDownloadEnds)
{
    struct Fall {
        backinfo antwort;
        bool speichertWirklich;
        bool ergebnis;
    };
    // Answer no: nothing is saved and the check ends. Answer yes, but the project is still marked
    // as changed: it ends too. Only a save that clears the flag lets it go on. This case must come
    // last, because it leaves the target folder behind and the others expect none.
    for (const Fall fall : {Fall{n_bk, true, false}, Fall{j_bk, false, false}, Fall{j_bk, true, true}}) {
        fixture.projekt.veraendert = true;
        antwort = fall.antwort;
        fragen.clear();
        int gespeichert = 0;
        const bool ok = pruefen([&] {
            ++gespeichert;
            fixture.projekt.veraendert = !fall.speichertWirklich;
            // Reports success in both saving cases, so the result depends on veraendert and not on
            // this return value.
            return true;
        });
        EXPECT_EQ(ok, fall.ergebnis);
        EXPECT_EQ(fragen, QStringList{"Projekt noch nicht gesichert, nun sichern ?"});
        EXPECT_EQ(gespeichert, fall.antwort == j_bk ? 1 : 0);
        EXPECT_EQ(QDir(vorbereitung.zielordner()).exists(), fall.ergebnis);
    }
}

TEST_F(Vorbereitung, AFailedCheckEndsWithItsReport)
{
    // Message numbers run from 1 to 65535, so 0 lies just below the range.
    fixture.projekt.meldungen[0]->MeldeNummer = 0;
    EXPECT_FALSE(pruefen());
    EXPECT_EQ(bericht.last(), "beendet mit Fehler.");
    EXPECT_TRUE(bericht.contains("  Meldung [Pumpe läuft] Meldenummer 0 ist ungültig (1 bis 65535)."))
        << bericht.join('\n').toStdString();
    EXPECT_FALSE(QDir(vorbereitung.zielordner()).exists());
}

namespace {

std::unique_ptr<tGrafikobjekt> trend(uint16_t wadr, uint16_t sadr)
{
    auto p = std::make_unique<tObjektPlotgraf>();
    p->platzieren(10, 10, 140, 80);
    p->wadr = wadr;
    p->sadr = sadr;
    return p;
}

} // namespace

TEST_F(Vorbereitung, AGraphWhoseVariableWasDeletedStopsTheDownload)
{
    struct Fall {
        const char *name;
        // A std::function also accepts a lambda that returns a pointer to a derived class and
        // converts the result; a plain function pointer would not.
        std::function<std::unique_ptr<tGrafikobjekt>()> objekt;
        const char *meldung;
    };
    // The fixture's only variable has the index 1; index 2 was deleted.
    const Fall faelle[] = {
        {"barGraph",
         [] {
             auto b = std::make_unique<tObjektBargraf>();
             b->platzieren(10, 10, 40, 80);
             b->badresse = 2;
             return b;
         },
         "Objekt [Bargraf] keine gültige Lese-Variable angegeben"},
        {"trendValue", [] { return trend(2, 1); }, "Objekt [Plotgraf] keine gültige Lese-Variable angegeben"},
        {"trendStatus", [] { return trend(1, 2); }, "Objekt [Plotgraf] keine gültige Status-Variable angegeben"},
    };
    // A reference to the picture's own list, so what is pushed here is seen by the check.
    auto &objekte = static_cast<tBild &>(*fixture.projekt.Bilder[0]).bildobjekte;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        bericht.clear();
        objekte.push_back(f.objekt());
        EXPECT_FALSE(pruefen());
        EXPECT_EQ(bericht.last(), "beendet mit Fehler.");
        // The report lines are indented by level and may go on after the expected text, hence
        // trimmed() and startsWith().
        EXPECT_TRUE(std::any_of(bericht.begin(), bericht.end(), [&](const QString &z) {
            return z.trimmed().startsWith(QString::fromUtf8(f.meldung));
        })) << bericht.join('\n').toStdString();
        EXPECT_FALSE(QDir(vorbereitung.zielordner()).exists());
        // Removes the object so that the next case holds only its own fault. The checks above are
        // EXPECT and not ASSERT, so this line is reached even if one fails.
        objekte.pop_back();
    }
}

TEST_F(Vorbereitung, AFieldWhoseVariableWasDeletedStopsTheDownload)
{
    auto feld = std::make_unique<tObjektEinAusgabe>();
    feld->werkzeugvorgaben(tObjektEinAusgabe::Variante::Eingabe);
    feld->InVarIdx = 1;
    feld->platzieren(10, 10);
    static_cast<tBild &>(*fixture.projekt.Bilder[0]).bildobjekte.push_back(std::move(feld));
    // Here the field's index 1 is valid until the variables are removed, as when a variable is
    // deleted after the field was set up.
    fixture.projekt.variablen.clear();
    EXPECT_FALSE(pruefen());
    EXPECT_EQ(bericht.last(), "beendet mit Fehler.");
    EXPECT_TRUE(std::any_of(bericht.begin(), bericht.end(), [](const QString &z) {
        return z.trimmed() == "Objekt [Eingabefeld] keine gültige Schreibe/Lese-Variable angegeben.";
    })) << bericht.join('\n').toStdString();
    EXPECT_FALSE(QDir(vorbereitung.zielordner()).exists());
}

TEST_F(Vorbereitung, AFontThatCannotBeCopiedStopsTheBuildWithItsName)
{
    // Lies one level above the fonts folder, so "../X.FON" names a file that exists and must still
    // be refused.
    dir.write("X.FON", "neben dem Zeichensatzordner");
    for (const QString &font : {QStringLiteral("FEHLT.FON"), QStringLiteral("../X.FON")}) {
        fixture.projekt.alarme[0]->zeichensatz = font;
        // The project check passes with such a font name; only zielErzeugen() fails, and its error
        // gives the name in capitals.
        ASSERT_TRUE(pruefen());
        EXPECT_FALSE(vorbereitung.zielErzeugen());
        EXPECT_TRUE(vorbereitung.fehler().contains(font.toUpper())) << vorbereitung.fehler().toStdString();
        // A build that stops halfway must not leave entries in the shared list either.
        EXPECT_TRUE(Downloaddateien[0].isEmpty());
    }
}

} // namespace
