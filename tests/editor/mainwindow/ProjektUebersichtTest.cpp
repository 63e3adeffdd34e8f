/*
 * These tests work the project overview page of a real main window and check what its fields do to
 * the project and how they show it. The fixture opens a window, makes a new project and binds
 * references to the page and that project. From there control runs both ways: a test sends a
 * widget's signal or calls its slot and reads the project, or it alters the project and calls
 * show_projekt() so that the page follows. Since the veraendert flag is shared by all edits, tests
 * clear it just before the step they judge.
 */
#include "HauptFensterUmgebung.h"

#include "ProjektUebersicht.h"
#include "RegisterFelder.h"
#include "THauptFenster.h"

#include "TDialogSteuerung.h" // editor/model/dialogs
#include "tKopf.h"            // editor/model
#include "tOberflaeche.h"     // editor/model
#include "tProjekt.h"         // editor/model
#include "tSteuerung.h"       // editor/model

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ProjektUebersichtTest : public ::testing::Test {
protected:
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    // The comma expression runs Neu1 as part of member initialization. It has to stay after
    // fenster and before projekt, because the reference below must bind to the project made here;
    // members are initialized in the order they are declared.
    bool angelegt = (fenster.Neu1->trigger(), true);
    ProjektUebersicht &seite = *fenster.uebersicht();
    tProjekt &projekt = *THauptFenster::projekt();

    // A coupling of the workspace with this controller type (the first one
    // made so when none is).
    void steuerungVomTyp(int typ)
    {
        // Takes the last controller in the workspace and overwrites its type, so repeated calls
        // reuse one object. The list must not be empty, as back() would then be undefined. The
        // page follows only through show_projekt().
        tSteuerung *s = Oberflaeche->Steuerungen.back().get();
        s->steuerungstyp = uint8_t(typ);
        projekt.Steuerung = s;
        fenster.show_projekt();
    }
};

TEST_F(ProjektUebersichtTest, HeadFieldsMarkTheProjectChangedWhenLeft)
{
    struct Fall {
        const char *name;
        std::function<void()> verlassen;
    };
    // Name and author go through the signal a line edit sends when it is left. QPlainTextEdit has
    // no editingFinished, so the memo's slot is called directly.
    const Fall faelle[] = {
        {"Name", [&] { seite.PrjNameStr->editingFinished(); }},
        {"Autor", [&] { seite.PrjAutorStr->editingFinished(); }},
        {"Info", [&] { seite.PrjInfoStrChange(); }},
    };
    for (const Fall &fall : faelle) {
        projekt.veraendert = false;
        fall.verlassen();
        EXPECT_TRUE(projekt.veraendert) << fall.name;
    }
}

TEST_F(ProjektUebersichtTest, InfoMemoKeepsThreeLines)
{
    // Lines beyond the third join it: the memo never holds a fourth line
    // that saving would drop.
    seite.PrjInfoStr->setPlainText(QStringLiteral("eins\nzwei\ndrei\nvier\nfünf"));
    // Surplus lines are joined with single spaces, so five lines become three and "drei vier fünf"
    // lands whole in info3.
    EXPECT_EQ(seite.PrjInfoStr->toPlainText(), QStringLiteral("eins\nzwei\ndrei vier fünf"));
    seite.PrjInfoStrChange();
    EXPECT_EQ(projekt.Kopfdaten->info2, QStringLiteral("zwei"));
    EXPECT_EQ(projekt.Kopfdaten->info3, QStringLiteral("drei vier fünf"));
    // A shorter text has to empty the unused lines too; otherwise "zwei" and "drei vier fünf"
    // would survive from the step before.
    seite.PrjInfoStr->setPlainText(QStringLiteral("nur eine"));
    seite.PrjInfoStrChange();
    EXPECT_EQ(projekt.Kopfdaten->info1, QStringLiteral("nur eine"));
    EXPECT_EQ(projekt.Kopfdaten->info2, QString());
    EXPECT_EQ(projekt.Kopfdaten->info3, QString());
}

TEST_F(ProjektUebersichtTest, InfoMemoOfANewProjectIsEmpty)
{
    EXPECT_TRUE(seite.PrjInfoStr->toPlainText().isEmpty());
    // Empty parts at the end add no line breaks, but an empty first part keeps its break, so "b"
    // stays on the second line.
    EXPECT_EQ(ProjektUebersicht::infoText(QStringLiteral("a"), QString(), QString()), QStringLiteral("a"));
    EXPECT_EQ(ProjektUebersicht::infoText(QString(), QStringLiteral("b"), QString()), QStringLiteral("\nb"));
    // The empty second line is kept as z[1]. From the third line on, "c", "" and "d" are joined,
    // and the empty one adds no extra space.
    const std::array<QString, 3> z = ProjektUebersicht::infoZeilen(QStringLiteral("a\n\nc\n\nd"));
    EXPECT_EQ(z[0], QStringLiteral("a"));
    EXPECT_EQ(z[1], QString());
    EXPECT_EQ(z[2], QStringLiteral("c d"));
}

TEST_F(ProjektUebersichtTest, RegisterFieldsFollowTheControllerType)
{
    struct Fall {
        int typ;
        bool hauptDBDW;
        bool zusatzDBDW;
    };
    // Type 0 shows the plain address everywhere, type 1 shows DB and DW everywhere, and type 2
    // shows them only for Melde and Benutzer. isHidden() tells a field's own state, while
    // isVisible() would also depend on its parents being shown.
    for (const Fall &fall : {Fall{0, false, false}, Fall{1, true, true}, Fall{2, false, true}}) {
        steuerungVomTyp(fall.typ);
        for (RegisterFelder *r : {seite.TransRead, seite.TransWrite, seite.QuitRead, seite.LEDReg}) {
            EXPECT_EQ(!r->DB->isHidden(), fall.hauptDBDW) << fall.typ;
            EXPECT_EQ(!r->Adr->isHidden(), !fall.hauptDBDW) << fall.typ;
        }
        for (RegisterFelder *r : {seite.Melde, seite.Benutzer}) {
            EXPECT_EQ(!r->DW->isHidden(), fall.zusatzDBDW) << fall.typ;
            EXPECT_EQ(!r->Adr->isHidden(), !fall.zusatzDBDW) << fall.typ;
        }
    }
}

TEST_F(ProjektUebersichtTest, WhichSettingsMarkTheProjectChanged)
{
    struct Fall {
        const char *name;
        std::function<void()> handlung;
        bool veraendert;
    };
    // The cases run in order on one project and build on each other: "AdresseGleich" leaves the
    // field with the 7 stored just before, so nothing changes and the flag must stay false.
    // setText() does not send editingFinished, hence the explicit emission.
    const Fall faelle[] = {
        {"TransWriteEnable", [&] { seite.TransWriteEnable->click(); }, true},
        {"LEDRegEnable", [&] { seite.LEDRegEnable->click(); }, true},
        {"NumTastEnable", [&] { seite.NumTastEnable->click(); }, true},
        {"CheckBox3", [&] { seite.CheckBox3->click(); }, true},
        {"CheckBox2", [&] { seite.CheckBox2->click(); }, true},
        {"Adresse", [&] { seite.TransRead->Adr->setText(QStringLiteral("7")); seite.TransRead->Adr->editingFinished(); }, true},
        {"AdresseGleich", [&] { seite.TransRead->Adr->editingFinished(); }, false},
        {"MeldeAdresse", [&] { seite.Melde->Adr->setText(QStringLiteral("40")); seite.Melde->Adr->editingFinished(); }, true},
        {"BenutzerAdresse", [&] { seite.Benutzer->Adr->setText(QStringLiteral("41")); seite.Benutzer->Adr->editingFinished(); }, true},
        {"CheckBox1", [&] { seite.CheckBox1->click(); }, true},
        {"AlarmSortierung", [&] { seite.AdvComboBox1->activated(2); }, true},
    };
    for (const Fall &fall : faelle) {
        projekt.veraendert = false;
        fall.handlung();
        EXPECT_EQ(projekt.veraendert, fall.veraendert) << fall.name;
    }
    // The values left behind by the cases show that the edits reached the project and did more
    // than set the flag: 2 from activated(2), 7 from the typed address.
    EXPECT_EQ(projekt.AlarmBitSort, 2);
    EXPECT_EQ(projekt.TransReadAdr, 7);
    EXPECT_TRUE(projekt.BR_Aktive);
    EXPECT_TRUE(seite.Benutzer->Adr->isEnabled());
}

TEST_F(ProjektUebersichtTest, RegisterEnableBoxesSwitchTheirFields)
{
    // click() toggles the box, so the expectations below hold only when the register starts
    // enabled.
    ASSERT_TRUE(projekt.TransReadEnable);
    EXPECT_TRUE(seite.TransRead->Adr->isEnabled());
    seite.TransReadEnable->click();
    EXPECT_FALSE(projekt.TransReadEnable);
    EXPECT_FALSE(seite.TransRead->Adr->isEnabled());
    EXPECT_FALSE(seite.TransReadLabel->isEnabled());
}

TEST_F(ProjektUebersichtTest, CancelledCouplingDialogKeepsTheCouplingAndReappliesTheFields)
{
    tSteuerung *vorher = projekt.Steuerung;
    projekt.veraendert = false;
    // Forces the DB/DW view on purpose, so that a page which skips reapplying the fields after a
    // cancel is noticed when the controller type calls for the plain address.
    seite.Melde->dbdwSichtbar(true);
    beimDialog<TDialogSteuerung>([](TDialogSteuerung &dialog) { dialog.reject(); });
    seite.AdvToolBarButton5->trigger();
    EXPECT_EQ(projekt.Steuerung, vorher);
    EXPECT_FALSE(projekt.veraendert);
    EXPECT_EQ(seite.Melde->Adr->isHidden(), vorher->steuerungstyp == 1 || vorher->steuerungstyp == 2);
}

TEST_F(ProjektUebersichtTest, ProjectWithoutHeadOrCouplingShowsTheFallbacks)
{
    // Without a head the name field is left alone, which only a text put there beforehand can
    // show; the memo, in contrast, is emptied.
    seite.PrjNameStr->setText(QStringLiteral("bleibt"));
    projekt.Kopfdaten.reset();
    projekt.Steuerung = nullptr;
    projekt.Plattform = nullptr;
    fenster.show_projekt();
    EXPECT_EQ(seite.PrjNameStr->text(), QStringLiteral("bleibt"));
    EXPECT_TRUE(seite.PrjInfoStr->toPlainText().isEmpty());
    EXPECT_EQ(seite.PrjSpsStr->text(), QStringLiteral("kein Prozesstreiber zugeordnet"));
    EXPECT_EQ(seite.PrjTerminalStr->text(), QStringLiteral("kein Zielgerät zugeordnet"));
    EXPECT_FALSE(seite.Melde->Adr->isHidden());
    // With no head there is nowhere to store the name, so leaving the field must not mark the
    // project changed.
    projekt.veraendert = false;
    seite.PrjNameStrChange();
    EXPECT_FALSE(projekt.veraendert);
}

} // namespace
