/*
 * Drives the main window's commands through their actions and checks what they leave behind: the
 * report of the project check, the captions after a change of language, the printer setup, the
 * download page, the about window and quitting. Questions are answered from umgebung.antworten and
 * dialogs by beimDialog, so both must be set up before the command is triggered; a question
 * without an answer gets No. The check writes its report into the window that the global
 * CheckUpProjekt points to, which the fixture sets for the length of each test.
 */
#include "HauptFensterUmgebung.h"

#include "BilderSeite.h"
#include "TCheckUpProjekt.h"
#include "TFirstQVXWin.h"
#include "THauptFenster.h"

#include "tBild.h" // editor/objects

#include "TDialogOptionenProgramm.h" // editor/model/dialogs
#include "tKopf.h"                   // editor/model
#include "tProjekt.h"                // editor/model
#include "tTaste.h"                  // editor/model
#include "toptionen.h"               // editor/model

#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Takes the addresses the program hands to the browser.
class Browser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> geoeffnet;
public slots:
    // QDesktopServices calls this slot by its name, given as a string, so a renamed slot would
    // still compile but no longer be reached.
    void oeffnen(const QUrl &adresse) { geoeffnet << adresse; }
};

class HauptFensterBefehleTest : public ::testing::Test {
protected:
    HauptFensterBefehleTest()
    {
        // The check command finds its report window through this global pointer, so it is set
        // before a test can trigger the command.
        CheckUpProjekt = &pruefung;
        fenster.Neu1->trigger();
        projekt().filename = umgebung.projekte.file(QStringLiteral("Pruefung.qvx"));
    }
    // The destructor's body runs before the members are destroyed, so the pointer is cleared while
    // the window still exists.
    ~HauptFensterBefehleTest() override { CheckUpProjekt = nullptr; }

    static tProjekt &projekt() { return *THauptFenster::projekt(); }
    // Splitting gives at least one entry even for an empty report, so first() and last() can be
    // used without a check.
    QStringList bericht() const { return pruefung.Memo1->toPlainText().split(u'\n'); }
    // Creates the picture with the real command, which appends it, and then sets the name
    // directly. The project holds its pictures by pointer, so the reference stays good when more
    // are added, until this picture itself is deleted.
    tBild &bild(const QString &name)
    {
        bildAnlegen(fenster.bilderSeite()->TBbildNeu);
        auto &b = static_cast<tBild &>(*projekt().Bilder.back());
        b.Bildname = name;
        return b;
    }
    void bildLoeschen(int zeile)
    {
        // The names were set past the page, so its list is rebuilt before a row is selected.
        fenster.bilderSeite()->generate_bildliste();
        fenster.bilderSeite()->auswaehlen(zeile);
        umgebung.antworten.push_back(j_bk);
        fenster.bilderSeite()->TBbildDelete->trigger();
    }

    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    // Declared last and so destroyed first: it takes itself off its parent `fenster`, which would
    // otherwise delete a member as its child.
    TCheckUpProjekt pruefung{&fenster};
};

TEST_F(HauptFensterBefehleTest, TheCheckWindowIsTheSpecifiedReportWindow)
{
    EXPECT_EQ(pruefung.windowTitle(), QStringLiteral("CheckUpProjekt"));
    EXPECT_EQ(pruefung.size(), QSize(852, 412));
    EXPECT_TRUE(pruefung.Memo1->isReadOnly());
    EXPECT_FALSE(pruefung.isModal());
}

TEST_F(HauptFensterBefehleTest, ACleanProjectIsSavedWhenAskedAndEndsWithoutError)
{
    // A changed project makes the check ask about saving first, which is the question answered in
    // the next line.
    projekt().veraendert = true;
    umgebung.antworten.push_back(j_bk); // save first? - yes
    fenster.AdvToolBarButton8->trigger();
    EXPECT_FALSE(projekt().veraendert);
    EXPECT_TRUE(QFile::exists(projekt().filename));
    EXPECT_TRUE(pruefung.isVisible());
    const QStringList zeilen = bericht();
    EXPECT_EQ(zeilen.first(), QStringLiteral("Starte überprüfung ..."));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Prüfe Variablen...")));
    EXPECT_EQ(zeilen.last(), QStringLiteral("beendet ohne Fehler."));
}

TEST_F(HauptFensterBefehleTest, TheCheckOfANewProjectWarnsOfItsOverlappingPlcAreasAndStillPasses)
{
    const QStringList warnungen = {
        QStringLiteral("  Der Transferblock „Lesen“ überlappt den Transferblock „Schreiben“."),
        QStringLiteral("  Der Transferblock „Lesen“ überlappt das LED Register."),
        QStringLiteral("  Der Transferblock „Schreiben“ überlappt das LED Register."),
    };
    projekt().veraendert = true;
    umgebung.antworten.push_back(j_bk);
    fenster.AdvToolBarButton8->trigger();
    QStringList zeilen = bericht();
    // indexOf gives -1 without the heading, hence the assertion. The three warnings must follow it
    // directly and in this order.
    const qsizetype kopf = zeilen.indexOf(QStringLiteral("Prüfe Steuerungsbereiche..."));
    ASSERT_GE(kopf, 0) << zeilen.join(u'\n').toStdString();
    EXPECT_EQ(zeilen.mid(kopf + 1, warnungen.size()), warnungen) << zeilen.join(u'\n').toStdString();
    EXPECT_EQ(zeilen.last(), QStringLiteral("beendet ohne Fehler."));

    // The blocks apart, with the acknowledgement read-back in use: no warning.
    projekt().TransWriteAdr = 22;
    // With \"Schreiben\" starting at 22, the LED register at 43 and the read-back at 45, the areas
    // have 21 and 2 addresses of room and do not meet.
    projekt().LEDRegAdr = 43;
    projekt().QBitsReadEnable = true;
    projekt().QBitsReadAdr = 45;
    // The first run saved the project, and writing the fields directly does not mark it as
    // changed. So no question comes up and no answer is queued.
    fenster.AdvToolBarButton8->trigger();
    zeilen = bericht();
    EXPECT_FALSE(zeilen.join(u'\n').contains(QStringLiteral("überlappt"))) << zeilen.join(u'\n').toStdString();
    EXPECT_EQ(zeilen.last(), QStringLiteral("beendet ohne Fehler."));
}

TEST_F(HauptFensterBefehleTest, TheCheckNamesTheRegistersInsideTheTransferBlocksAndStillPasses)
{
    projekt().TransWriteAdr = 22;
    projekt().LEDRegAdr = 43;
    projekt().MelungenAktiv = true;
    projekt().MeldeRegister = 12; // 12 .. 21: the end of "Lesen"
    projekt().BR_Aktive = true;
    projekt().Benutzerregister = 22; // the first word of "Schreiben"
    projekt().veraendert = true;
    umgebung.antworten.push_back(j_bk);
    fenster.AdvToolBarButton8->trigger();
    QStringList zeilen = bericht();
    const qsizetype kopf = zeilen.indexOf(QStringLiteral("Prüfe Steuerungsbereiche..."));
    ASSERT_GE(kopf, 0) << zeilen.join(u'\n').toStdString();
    // The third line is the heading of the next section, which proves that there are exactly two
    // warnings and none for the LED register.
    EXPECT_EQ(zeilen.mid(kopf + 1, 3),
              (QStringList{QStringLiteral("  Der Transferblock „Lesen“ überlappt das Register „Betriebsmeldungen ab Adresse“."),
                           QStringLiteral("  Der Transferblock „Schreiben“ überlappt das Register „Benutzernummer zur SPS senden“."),
                           QStringLiteral("Prüfe Variablen...")}))
        << zeilen.join(u'\n').toStdString();
    EXPECT_EQ(zeilen.last(), QStringLiteral("beendet ohne Fehler."));

    // Both registers moved apart from the blocks.
    projekt().MeldeRegister = 1000;
    // The sum is 46, behind the LED register at 43.
    projekt().Benutzerregister = 21 + 22 + 2 + 1;
    fenster.AdvToolBarButton8->trigger();
    zeilen = bericht();
    EXPECT_FALSE(zeilen.join(u'\n').contains(QStringLiteral("überlappt"))) << zeilen.join(u'\n').toStdString();
    EXPECT_EQ(zeilen.last(), QStringLiteral("beendet ohne Fehler."));
}

TEST_F(HauptFensterBefehleTest, NoToTheSaveQuestionRunsNoCheck)
{
    // A marker text: a check that ran would replace it with its own report.
    pruefung.Memo1->setPlainText(QStringLiteral("vorher"));
    projekt().veraendert = true;
    umgebung.antworten.push_back(n_bk);
    fenster.AdvToolBarButton8->trigger();
    // Just the save question; after No there is no further message.
    EXPECT_EQ(umgebung.meldungen.size(), 1);
    EXPECT_TRUE(projekt().veraendert);
    EXPECT_EQ(pruefung.Memo1->toPlainText(), QStringLiteral("vorher"));
    EXPECT_FALSE(pruefung.isVisible());
}

TEST_F(HauptFensterBefehleTest, ASoftKeyCallingADeletedPictureIsReported)
{
    tBild &start = bild(QStringLiteral("Start"));
    bild(QStringLiteral("Ende"));
    // The key refers to the picture by its name, so the reference outlives the deletion of
    // \"Ende\" below.
    start.tasten[0]->FunkCode = tTaste::FunkBildaufruf;
    start.tasten[0]->FunkValue = QStringLiteral("Ende");
    bildLoeschen(1);
    ASSERT_EQ(projekt().Bilder.size(), 1u);
    // Saved beforehand, so the check has nothing to ask. An unexpected question would be answered
    // with No and the check would not run.
    ASSERT_TRUE(fenster.TB_SaveClick());

    fenster.AdvToolBarButton8->trigger();
    const QStringList zeilen = bericht();
    const QString taste = QStringLiteral("    Taste [") + start.tasten[0]->TastenName + QStringLiteral("] ungültiger Bildaufruf angegeben.");
    EXPECT_TRUE(zeilen.contains(taste)) << zeilen.join(u'\n').toStdString();
    // An error in a key also marks the picture it belongs to.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("  Bild [Start] mit Fehler")));
    EXPECT_EQ(zeilen.last(), QStringLiteral("beendet mit Fehler."));
    EXPECT_TRUE(pruefung.isVisible());
}

TEST_F(HauptFensterBefehleTest, AProjectKeyCallingADeletedPictureIsReported)
{
    bild(QStringLiteral("Start"));
    bild(QStringLiteral("Ende"));
    // This key belongs to the project and not to a picture, so it is reported in the section of
    // its own and without a picture's name.
    auto global = std::make_unique<tTaste>();
    global->TastenName = QStringLiteral("S1");
    global->FunkCode = tTaste::FunkBildaufruf;
    global->FunkValue = QStringLiteral("Ende");
    projekt().tasten.push_back(std::move(global));
    ASSERT_TRUE(fenster.TB_SaveClick());
    fenster.AdvToolBarButton8->trigger();
    // The same key passes as long as \"Ende\" exists, so the error in the second run comes from
    // the deletion alone.
    EXPECT_EQ(bericht().last(), QStringLiteral("beendet ohne Fehler."));

    bildLoeschen(1);
    ASSERT_TRUE(fenster.TB_SaveClick());
    fenster.AdvToolBarButton8->trigger();
    const QStringList zeilen = bericht();
    EXPECT_EQ(zeilen.first(), QStringLiteral("Starte überprüfung ...")); // the memo starts afresh
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Prüfe Tasten...")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("  Taste [S1] ungültiger Bildaufruf angegeben.")));
    EXPECT_EQ(zeilen.last(), QStringLiteral("beendet mit Fehler."));
}

TEST_F(HauptFensterBefehleTest, AnotherLanguageSetsEveryCaptionAnewAndKeepsTheProject)
{
    // Written into the test's own copy of the program folder. The file's base name, 099, is the
    // value that the dialog and the options use for the language, and its first line is no key and
    // text pair. It holds only a few texts, so both replaced and missing ones can be checked.
    umgebung.programm.write(
        "system/099.BLF",
        QStringLiteral("Testsprache\r\n"
                       "MainMenu,CBeenden=\"&Quit\"\r\n"
                       "Buttons,HCheckProject=\"Check the project\"\r\n"
                       "ProjectReiter,CTabAlarm=\"Alarms\"\r\n"
                       "TabAlarm,CSortItem1=\"oldest first\"\r\n"
                       "Buttons,CAlarmNew=\"new alarm\"\r\n")
            .toUtf8());
    projekt().Kopfdaten->ProjektName = QStringLiteral("Anlage");
    beimDialog<TDialogOptionenProgramm>([](TDialogOptionenProgramm &d) {
        EXPECT_EQ(d.Sprache, QStringLiteral("044"));
        d.Sprache = QStringLiteral("099");
        d.okKnopf()->click();
    });
    fenster.Optionen1->trigger();

    EXPECT_EQ(optionen.Sprachefile, QStringLiteral("099"));
    EXPECT_EQ(fenster.Beenden2->text(), QStringLiteral("&Quit"));
    EXPECT_EQ(fenster.AdvToolBarButton8->toolTip(), QStringLiteral("Check the project"));
    EXPECT_EQ(fenster.pagecontrol1->tabText(fenster.pagecontrol1->indexOf(fenster.TabAlarme)), QStringLiteral("Alarms"));
    auto *sortierung = fenster.findChild<QComboBox *>(QStringLiteral("AdvComboBox1"));
    // Still three entries: the sort texts were replaced and not added a second time.
    ASSERT_EQ(sortierung->count(), 3);
    EXPECT_EQ(sortierung->itemText(0), QStringLiteral("oldest first"));
    EXPECT_EQ(fenster.findChild<QAction *>(QStringLiteral("TBAlarmNeu"))->text(), QStringLiteral("new alarm"));
    // Texts the file lacks keep their defaults.
    EXPECT_EQ(fenster.Drucken2->text(), QStringLiteral("&Drucken"));
    ASSERT_NE(THauptFenster::projekt(), nullptr);
    // The tree still starts with the project's name, so the change of language did not drop the
    // open project.
    EXPECT_EQ(baumTexte(*fenster.baum).first(), QStringLiteral("Anlage"));
    // The main window is not shown in this test, so isVisible() would be false for every widget in
    // it; isHidden() tells whether the box itself was hidden.
    EXPECT_TRUE(fenster.findChild<QGroupBox *>(QStringLiteral("AdvGroupBox4"))->isHidden());
}

TEST_F(HauptFensterBefehleTest, CancelledOptionsKeepTheLanguage)
{
    beimDialog<TDialogOptionenProgramm>([](TDialogOptionenProgramm &d) {
        // The choice is made before Cancel, so the test shows that it is discarded.
        d.Sprache = QStringLiteral("099");
        d.abbruchKnopf()->click();
    });
    fenster.Optionen1->trigger();
    EXPECT_EQ(optionen.Sprachefile, QStringLiteral("044"));
}

TEST_F(HauptFensterBefehleTest, ThePrinterSetupIsTheSystemDialog)
{
    bool gezeigt = false;
    beimDialog<QPrintDialog>([&](QPrintDialog &d) {
        gezeigt = true;
        d.reject();
    });
    fenster.Druckereinrichtung1Click();
    EXPECT_TRUE(gezeigt);
    // The printer exists even though the dialog was rejected.
    EXPECT_NE(fenster.drucker(), nullptr);
}

TEST_F(HauptFensterBefehleTest, TheDownloadPageOpensTheConfiguredAddress)
{
    Browser browser;
    // Links with the scheme https now go to `browser` and no real browser is started.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "oeffnen");
    const QString vorher = optionen.Downloadseite;
    EXPECT_TRUE(vorher.startsWith(QStringLiteral("https://")));
    optionen.Downloadseite = QStringLiteral("https://downloads.example.org/qvx");
    fenster.InfofromInternet2->trigger();
    // The handler is removed and the address restored before the expectation, while `browser`
    // still exists, so neither reaches a later test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    optionen.Downloadseite = vorher;
    EXPECT_EQ(browser.geoeffnet, QList<QUrl>{QUrl(QStringLiteral("https://downloads.example.org/qvx"))});
}

TEST_F(HauptFensterBefehleTest, TheAboutWindowShowsItself)
{
    fenster.InfoaboutQVXZorvpro2->trigger();
    // The command returns with the window still open, so it is looked up among the main window's
    // children and needs no dialog handler.
    auto *info = fenster.findChild<TFirstQVXWin *>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
}

TEST_F(HauptFensterBefehleTest, ExitClosesAfterTheQuitQuestion)
{
    fenster.show();
    // Without changes only the quit question can come up, so each attempt uses up one answer.
    projekt().veraendert = false;
    umgebung.antworten.push_back(n_bk); // quit? - no
    fenster.Beenden2->trigger();
    EXPECT_TRUE(fenster.isVisible());
    umgebung.antworten.push_back(j_bk);
    fenster.Beenden2->trigger();
    EXPECT_FALSE(fenster.isVisible());
    // One question for each of the two attempts, the refused one and the accepted one.
    EXPECT_EQ(umgebung.meldungen.size(), 2);
}

} // namespace

#include "HauptFensterBefehleTest.moc"
