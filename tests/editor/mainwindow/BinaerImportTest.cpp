// Opening a binary ".PRJ" project through the load command.
#include "HauptFensterUmgebung.h"
#include "../objects/AltProjektFixture.h"

#include "ProjektBefehle.h"
#include "THauptFenster.h"

#include "tBild.h"     // editor/objects
#include "tKopf.h"     // editor/model
#include "tProjekt.h"  // editor/model
#include "toptionen.h" // editor/model

#include <QAction>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

class BinaerImport : public ::testing::Test {
protected:
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;

    // Asked anew on each call, because a successful load replaces the project and a stored pointer
    // would go stale.
    tProjekt *projekt() const { return THauptFenster::projekt(); }

    // A project of two pictures, the first with one line, in "alt/".
    QString projektSchreiben()
    {
        AltProjekt prj;
        prj.kopf = AltProjekt::kopfSatz("Anlage", "ZEP602.TRM", "DRV_010.DRV", 0, 0);
        // Each record names its picture's file, so these names must match the files written next
        // to the project below.
        prj.bilder << AltProjekt::bildSatz("Start", "BLD00001.BIN", 1) << AltProjekt::bildSatz("Zwei", "BLD00002.BIN", 2);
        AltBild erstes(3);
        erstes.objekte = AltBild::linie(10, 10, 50, 50);
        umgebung.projekte.write(QStringLiteral("alt/BLD00001.BIN"), erstes.datei());
        umgebung.projekte.write(QStringLiteral("alt/BLD00002.BIN"), AltBild(4).datei());
        return umgebung.projekte.write(QStringLiteral("alt/ANLAGE.PRJ"), prj.datei());
    }
};

TEST_F(BinaerImport, OpensTheProjectWithItsFirstPictureAndNoFileName)
{
    fenster.Neu1->trigger();
    // Cleared so that the modified flag found after loading comes from the import and not from
    // New.
    projekt()->veraendert = false;
    const QString pfad = projektSchreiben();
    fenster.befehle()->laden(pfad);
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join(u'|').toStdString();
    ASSERT_TRUE(projekt());
    EXPECT_EQ(projekt()->Kopfdaten->ProjektName, QStringLiteral("Anlage"));
    // The imported project has no file name of its own and counts as modified, so the old binary
    // file is not taken as its place for saving.
    EXPECT_TRUE(projekt()->filename.isEmpty());
    EXPECT_TRUE(projekt()->veraendert);
    ASSERT_EQ(projekt()->Bilder.size(), 2u);
    EXPECT_EQ(AktBild, projekt()->Bilder.front().get());
    EXPECT_EQ(AktBild->bildobjekte.size(), 1u);
    // The folder is remembered with a trailing slash, which absolutePath() leaves off.
    EXPECT_EQ(optionen.DOSimportpfad, QFileInfo(pfad).absolutePath() + QLatin1Char('/'));
    EXPECT_TRUE(fenster.Timer1->isActive());
    EXPECT_TRUE(fenster.Hauptmenue->isEnabled());
}

TEST_F(BinaerImport, AFileThatCannotBeReadKeepsTheOpenProject)
{
    const QString gut = projektSchreiben();
    QFile f(gut);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray falsch = f.readAll();
    // Changes one byte of an otherwise valid file, so the signature alone causes the refusal.
    falsch[3] = 'X';
    struct Fall { const char *name; QString pfad; QString meldung; };
    // The first path is only composed and never written, which makes it the missing file.
    const Fall faelle[] = {
        {"missing", umgebung.projekte.file(QStringLiteral("alt/FEHLT.PRJ")), QStringLiteral("OS-Error : File not found !")},
        {"wrongSignature", umgebung.projekte.write(QStringLiteral("alt/FALSCH.PRJ"), falsch),
         QStringLiteral("Datei kann nicht geöffnet werden")},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        fenster.Neu1->trigger();
        tProjekt *offen = projekt();
        // Set to true so that a failed load which reset the flag would be noticed.
        offen->veraendert = true;
        // Emptied in each round, so the single message counted below belongs to this load.
        umgebung.meldungen.clear();
        fenster.befehle()->laden(fall.pfad);
        // Comparing the pointers shows that the same project object is still open, not an equal
        // new one.
        EXPECT_EQ(projekt(), offen);
        EXPECT_TRUE(offen->veraendert);
        ASSERT_EQ(umgebung.meldungen.size(), 1);
        EXPECT_TRUE(umgebung.meldungen[0].startsWith(fall.meldung)) << umgebung.meldungen[0].toStdString();
        EXPECT_TRUE(fenster.Hauptmenue->isEnabled());
        // Lowered again so that New in the next round starts from an unmodified project.
        offen->veraendert = false;
    }
}

} // namespace
