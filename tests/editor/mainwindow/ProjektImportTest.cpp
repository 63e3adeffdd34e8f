#include "HauptFensterUmgebung.h"

#include "ProjektBefehle.h"
#include "THauptFenster.h"

#include "tKopf.h"        // editor/model
#include "tProjekt.h"     // editor/model
#include "toptionen.h"    // editor/model

#include <QAction>
#include <QFileInfo>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

class ProjektImport : public ::testing::Test {
protected:
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;

    tProjekt *projekt() const { return THauptFenster::projekt(); }
    ProjektBefehle &befehle() const { return *fenster.befehle(); }
    bool gesperrt() const
    {
        return !fenster.Hauptmenue->isEnabled() && !fenster.Schnellstart->isEnabled() && !fenster.Panel1->isEnabled();
    }
};

// The reader fills the fresh project, which the record writers know as the
// project in work, while the commands are locked; a success opens it changed.
TEST_F(ProjektImport, ASuccessfulReadReplacesTheOpenProjectMarkedChanged)
{
    fenster.Neu1->trigger();
    projekt()->veraendert = false;
    const QString pfad = umgebung.projekte.file(QStringLiteral("alt/Anlage.prj"));
    tProjekt *gelesen = nullptr;
    bool warGesperrt = false;
    const bool offen = befehle().importieren(pfad, [&](tProjekt &p) {
        gelesen = &p;
        warGesperrt = gesperrt();
        EXPECT_EQ(aktuelles_projekt(), &p);
        p.Kopfdaten = std::make_unique<tKopf>();
        p.Kopfdaten->ProjektName = QStringLiteral("Alt");
        p.veraendert = false;
        return true;
    });
    EXPECT_TRUE(offen);
    EXPECT_TRUE(warGesperrt);
    EXPECT_FALSE(gesperrt());
    ASSERT_EQ(projekt(), gelesen);
    EXPECT_TRUE(projekt()->veraendert);
    EXPECT_EQ(optionen.projektpfad, QFileInfo(pfad).absolutePath() + QLatin1Char('/'));
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join(QLatin1Char('\n')).toStdString();
}

// A failed read leaves the open project as it was, without the save query.
TEST_F(ProjektImport, AFailedReadKeepsTheOpenProject)
{
    fenster.Neu1->trigger();
    tProjekt *offen = projekt();
    offen->veraendert = true;
    const QString vorher = optionen.projektpfad;
    EXPECT_FALSE(befehle().importieren(umgebung.projekte.file(QStringLiteral("x/kaputt.qvx")), [](tProjekt &p) {
        p.Kopfdaten = std::make_unique<tKopf>();
        return false;
    }));
    EXPECT_EQ(projekt(), offen);
    EXPECT_TRUE(umgebung.meldungen.isEmpty());
    EXPECT_EQ(optionen.projektpfad, vorher);
    EXPECT_FALSE(gesperrt());
}

// The imported project waits for the save query of the open one: a wanted
// save that fails keeps the open project.
TEST_F(ProjektImport, TheOpenProjectIsClosedWithItsSaveQueryOnlyAfterTheRead)
{
    fenster.Neu1->trigger();
    tProjekt *offen = projekt();
    offen->veraendert = true;
    offen->filename = umgebung.projekte.write(QStringLiteral("datei.txt"), "x") + QStringLiteral("/Anlage.qvx");
    int gefragtVorDemLesen = -1;
    umgebung.antworten = {j_bk};
    EXPECT_FALSE(befehle().importieren(umgebung.projekte.file(QStringLiteral("Neu.qvx")), [&](tProjekt &) {
        gefragtVorDemLesen = int(umgebung.meldungen.size());
        return true;
    }));
    EXPECT_EQ(gefragtVorDemLesen, 0);
    EXPECT_EQ(projekt(), offen);
}

} // namespace
