/*
 * Drives the main window the way a user does, through its actions, fields, tree and dialogs, and
 * checks the project, the files and the messages that result. The project is reached through the
 * static THauptFenster::projekt(), which is null while none is open. HauptFensterUmgebung supplies
 * the folders, hands out the prepared answers to questions and collects the messages. Answers and
 * dialog handlers have to be set up before the command that needs them, because the command waits
 * for them while it runs. The last fixture adds the windows and files a USB download needs.
 */
#include "HauptFensterUmgebung.h"

#include "BilderSeite.h"
#include "ProjektUebersicht.h"
#include "RegisterFelder.h"
#include "THauptFenster.h"
#include "DownloadAnbindung.h"
#include "TCheckUpProjekt.h"

#include "TDialogSteuerung.h" // editor/model/dialogs
#include "tDialogTerminal.h"  // editor/model/dialogs
#include "tBild.h"            // editor/objects
#include "tDummy.h"           // editor/model
#include "tKopf.h"            // editor/model
#include "tOberflaeche.h"     // editor/model
#include "tProjekt.h"         // editor/model
#include "tSteuerung.h"       // editor/model
#include "tTerminal.h"        // editor/model
#include "toptionen.h"        // editor/model
#include "TDialogDownloadUSB.h" // editor/transfer/dialogs
#include "TDownloadConnect.h"   // editor/transfer/dialogs

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Types `text` into a field as a user does and leaves it with Enter.
void eintippen(QLineEdit *feld, const QString &text)
{
    // With everything selected, the typed or inserted text replaces the old content instead of
    // being added to it.
    feld->selectAll();
    // The two encodings agree only for plain ASCII. "Anlage Süd" differs, as ü is one byte in
    // Latin-1 and two in UTF-8, so nothing is typed and the text is inserted below.
    QTest::keyClicks(feld, text.toLatin1() == text.toUtf8() ? text : QString());
    if (text.toLatin1() != text.toUtf8())
        feld->insert(text); // the test keyboard knows no umlauts
    QTest::keyClick(feld, Qt::Key_Return);
}

// The next terminal dialog chooses the terminal type at `zeile`.
void terminalWaehlen(int zeile)
{
    // Only prepares the handler; it acts when the dialog opens. Call it before the command that
    // opens the dialog.
    beimDialog<tDialogTerminal>([zeile](tDialogTerminal &dialog) {
        dialog.ListBox1->setCurrentRow(zeile);
        dialog.Knoepfe.OKButton->click();
    });
}

// Works like terminalWaehlen, for the controller dialog; zeile is the position in
// Oberflaeche->Steuerungen.
void steuerungWaehlen(int zeile)
{
    beimDialog<TDialogSteuerung>([zeile](TDialogSteuerung &dialog) {
        dialog.ListBox1->setCurrentRow(zeile);
        dialog.Knoepfe.OKButton->click();
    });
}

// Position of the first coupling of controller type `typ`.
int steuerungMitTyp(int typ)
{
    for (size_t i = 0; i < Oberflaeche->Steuerungen.size(); ++i) {
        if (Oberflaeche->Steuerungen[i]->steuerungstyp == typ)
            return int(i);
    }
    // No coupling has this type. The result serves as an index, so callers check it for a negative
    // value first.
    return -1;
}

// Fixture with a fresh window for each test. The window is held by pointer so that a test can
// destroy it and build another, and it is declared after the environment so that it goes first.
class THauptFensterTest : public ::testing::Test {
protected:
    HauptFensterUmgebung umgebung;
    std::unique_ptr<THauptFenster> fenster = std::make_unique<THauptFenster>();

    // Null while no project is open, so tests assert on it before they use it.
    tProjekt *projekt() const { return THauptFenster::projekt(); }
    ProjektUebersicht &seite() const { return *fenster->uebersicht(); }
    BilderSeite &bilder() const { return *fenster->bilderSeite(); }
};

TEST_F(THauptFensterTest, StartsWithoutProjectAndTheEmptyView)
{
    EXPECT_EQ(projekt(), nullptr);
    EXPECT_EQ(fenster->viewmode, THauptFenster::KeineAnsicht);
    EXPECT_TRUE(fenster->Panel1->isHidden());
    for (QAction *a : {fenster->Speichern2, fenster->Speichernunter2, fenster->schliessen2, fenster->TB_Save,
                       fenster->Drucken2, fenster->tb_Print})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_TRUE(fenster->Neu1->isVisible());
    EXPECT_EQ(fenster->Neu1->text(), QStringLiteral("&Neu"));
    EXPECT_EQ(fenster->TB_Save->toolTip(), QStringLiteral("Projekt sichern"));
    // The headings have a fixed order, checked at both ends: variables first, graphic lists last.
    ASSERT_EQ(fenster->baumkoepfe().size(), 7u);
    EXPECT_EQ(fenster->baumkoepfe()[0]->datatype, SatzVariablenKopf);
    EXPECT_EQ(fenster->baumkoepfe()[6]->datatype, SatzGrafikListKopf);
}

TEST_F(THauptFensterTest, TheSettingsMenuOffersTheGridOptions)
{
    auto *a = fenster->findChild<QAction *>(QStringLiteral("Grid2"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(fenster->Einstellung_menue->actions().contains(a));
}

TEST_F(THauptFensterTest, ProjectSurvivesSaveCloseAndReopenWithTreeAndSettings)
{
    fenster->AdvToolBarButton1->trigger();
    ASSERT_NE(projekt(), nullptr);
    EXPECT_FALSE(projekt()->veraendert);
    EXPECT_EQ(fenster->viewmode, THauptFenster::Uebersicht);
    // A new project starts with the first terminal of the list, which is why a different one is
    // chosen below.
    EXPECT_EQ(projekt()->Plattform, Oberflaeche->Terminals.front().get());

    eintippen(seite().PrjNameStr, QStringLiteral("Anlage Süd"));
    EXPECT_TRUE(projekt()->veraendert);
    ASSERT_GE(Oberflaeche->Terminals.size(), 2u);
    terminalWaehlen(1);
    seite().AdvToolBarButton4->trigger();
    ASSERT_EQ(projekt()->Plattform, Oberflaeche->Terminals[1].get());
    const int siemens = steuerungMitTyp(1);
    ASSERT_GE(siemens, 0);
    steuerungWaehlen(siemens);
    seite().AdvToolBarButton5->trigger();
    ASSERT_EQ(projekt()->Steuerung, Oberflaeche->Steuerungen[size_t(siemens)].get());
    // The window is not shown in this test, so isVisible would be false in any case. isVisibleTo
    // asks whether the field would show if its page did.
    EXPECT_TRUE(seite().TransRead->DB->isVisibleTo(fenster->TabInfo));
    eintippen(seite().TransRead->DB, QStringLiteral("18"));
    eintippen(seite().TransRead->DW, QStringLiteral("52"));
    seite().QuitReadEnable->click();
    eintippen(seite().QuitRead->DB, QStringLiteral("3"));
    // The block number is the high byte and the word the low one: 18 * 256 + 52 = 4660. For the
    // second address only the block 3 is typed, which gives 3 * 256 + 0 = 768.
    EXPECT_EQ(projekt()->TransReadAdr, 4660);
    EXPECT_EQ(projekt()->QBitsReadAdr, 768);

    fenster->Bilder2->trigger();
    EXPECT_EQ(fenster->pagecontrol1->currentWidget(), fenster->TabBilder);
    bildAnlegen(bilder().TBbildNeu);
    bildAnlegen(bilder().TBbildNeu);
    ASSERT_EQ(projekt()->Bilder.size(), 2u);
    EXPECT_EQ(projekt()->Bilder[1]->bildnummer, 2);
    EXPECT_EQ(bilder().zeilen(), 2);

    // Taken after the last change, so that the tree built from the file can be compared with it
    // line by line.
    const QStringList baumVorher = baumTexte(*fenster->baum);
    const QString datei = umgebung.projekte.file(QStringLiteral("Anlage.qvx"));
    // The project has no file name yet, so saving opens the file dialog, and its answer has to be
    // ready before.
    dateiWaehlen(datei);
    fenster->TB_Save->trigger();
    ASSERT_TRUE(QFileInfo::exists(datei)) << umgebung.meldungen.join('\n').toStdString();
    EXPECT_FALSE(projekt()->veraendert);
    EXPECT_EQ(projekt()->filename, datei);

    // The project has just been saved and counts as unchanged, so closing it asks nothing and
    // needs no prepared answer.
    fenster->schliessen2->trigger();
    EXPECT_EQ(projekt(), nullptr);
    EXPECT_EQ(fenster->viewmode, THauptFenster::KeineAnsicht);
    EXPECT_EQ(fenster->baum->topLevelItemCount(), 0);
    EXPECT_EQ(bilder().zeilen(), 0);

    dateiWaehlen(datei);
    fenster->AdvToolBarButton2->trigger();
    ASSERT_NE(projekt(), nullptr) << umgebung.meldungen.join('\n').toStdString();
    EXPECT_FALSE(projekt()->veraendert);
    EXPECT_EQ(baumTexte(*fenster->baum), baumVorher);
    EXPECT_EQ(projekt()->Kopfdaten->ProjektName, QStringLiteral("Anlage Süd"));
    EXPECT_EQ(seite().PrjNameStr->text(), QStringLiteral("Anlage Süd"));
    // Terminals and controllers belong to Oberflaeche and not to the project, so the reopened
    // project must point to the very same objects.
    EXPECT_EQ(projekt()->Plattform, Oberflaeche->Terminals[1].get());
    EXPECT_EQ(projekt()->Steuerung, Oberflaeche->Steuerungen[size_t(siemens)].get());
    EXPECT_EQ(seite().PrjTerminalStr->text(), Oberflaeche->Terminals[1]->PanelName);
    EXPECT_EQ(projekt()->TransReadAdr, 4660);
    EXPECT_TRUE(projekt()->QBitsReadEnable);
    EXPECT_EQ(projekt()->QBitsReadAdr, 768);
    EXPECT_EQ(seite().TransRead->DW->text(), QStringLiteral("52"));
    EXPECT_TRUE(seite().QuitReadEnable->isChecked());
    EXPECT_EQ(bilder().zeilen(), 2);
    EXPECT_TRUE(fenster->Timer1->isActive());
}

TEST_F(THauptFensterTest, TreeNodesChooseTheirViews)
{
    fenster->Neu1->trigger();
    bildAnlegen(bilder().TBbildNeu);
    // The text of a tree node and the page that a click on it must bring to the front.
    struct Fall {
        QString text;
        QWidget *seite;
    };
    const Fall faelle[] = {
        {QStringLiteral("Alarme"), fenster->TabAlarme},
        {QStringLiteral("Betriebsmeldungen"), fenster->TabMeldungen},
        {QStringLiteral("Benutzer"), fenster->TabBenutzer},
        {QStringLiteral("Variablen"), fenster->TabVariablen},
        {QStringLiteral("Textlisten"), fenster->TabTexte},
        {QStringLiteral("Grafiklisten"), fenster->TabGrafikListen},
        {QStringLiteral("Prozessbilder"), fenster->TabBilder},
        {QStringLiteral("neues Bild"), fenster->TabBildedit},
        {QStringLiteral("Projektübersicht"), fenster->TabInfo},
    };
    for (const Fall &fall : faelle) {
        // The search goes through all levels, since the nodes lie below the project's root.
        // Exactly one hit is required, or the click would be ambiguous.
        const auto knoten = fenster->baum->findItems(fall.text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(knoten.size(), 1) << fall.text.toStdString();
        // Goes back to the overview first, so that a click without effect is not hidden by the
        // page of the case before.
        fenster->viewstate(THauptFenster::Uebersicht);
        fenster->baum->setCurrentItem(knoten.front());
        fenster->baumClick();
        EXPECT_EQ(fenster->pagecontrol1->currentWidget(), fall.seite) << fall.text.toStdString();
    }
    // The click on the picture node made this picture the current one, and the later click on the
    // overview must not reset it.
    EXPECT_EQ(AktBild, projekt()->Bilder.front().get());
    // Reads as an implication: if the button is visible, the picture editor must be the page in
    // front.
    EXPECT_TRUE(fenster->tb_PicToClip->isVisible() == false || fenster->pagecontrol1->currentWidget() == fenster->TabBildedit);
}

TEST_F(THauptFensterTest, ProjectWithoutPicturesHasAnEmptyPictureNode)
{
    fenster->Neu1->trigger();
    const auto knoten = fenster->baum->findItems(QStringLiteral("Prozessbilder"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(knoten.size(), 1);
    EXPECT_EQ(knoten.front()->childCount(), 0);
    EXPECT_EQ(fenster->baum->topLevelItem(0)->childCount(), 8);
}

TEST_F(THauptFensterTest, CloseQuestionKeepsTheWindowUnlessAnsweredJa)
{
    fenster->show();
    fenster->Neu1->trigger();
    // The flag is set by hand; it is what makes closing ask about saving as well.
    projekt()->veraendert = true;
    // A single Nein to the first question is enough: the question about saving is not reached.
    umgebung.antworten = {n_bk};
    EXPECT_FALSE(fenster->close());
    EXPECT_NE(projekt(), nullptr);
    // Ja, Ja to saving, and the save dialog cancelled: the work stays.
    umgebung.antworten = {j_bk, j_bk};
    beimDialog<QFileDialog>([](QFileDialog &dialog) { dialog.reject(); });
    EXPECT_FALSE(fenster->close());
    EXPECT_TRUE(fenster->isVisible());
    // Ja, Nein: closes without saving.
    umgebung.antworten = {j_bk, n_bk};
    EXPECT_TRUE(fenster->close());
    EXPECT_FALSE(fenster->isVisible());
}

TEST_F(THauptFensterTest, SaveAsCancelledKeepsTheFileName)
{
    fenster->Neu1->trigger();
    // The file need not exist. Only the name matters, which must stay when the dialog is
    // cancelled.
    projekt()->filename = umgebung.projekte.file(QStringLiteral("Alt.qvx"));
    beimDialog<QFileDialog>([](QFileDialog &dialog) { dialog.reject(); });
    fenster->TB_SaveAs->trigger();
    EXPECT_EQ(projekt()->filename, umgebung.projekte.file(QStringLiteral("Alt.qvx")));
}

TEST_F(THauptFensterTest, FilesThatAreNoProjectLeaveTheOpenProject)
{
    fenster->Neu1->trigger();
    tProjekt *offen = projekt();
    // A file name and its content. A null content means that the file is not written at all.
    struct Fall {
        const char *name;
        QByteArray inhalt;
    };
    // A wrong ending with a valid first line, a right ending with a wrong content, and a file that
    // does not exist.
    const Fall faelle[] = {
        {"anlage.txt", "{V7}\r\n"},
        {"kaputt.qvx", "kein Projekt\r\n"},
        {"fehlt.qvx", QByteArray()},
    };
    for (const Fall &fall : faelle) {
        const QString pfad = fall.inhalt.isNull() ? umgebung.projekte.file(QString::fromLatin1(fall.name))
                                                  : umgebung.projekte.write(QString::fromLatin1(fall.name), fall.inhalt);
        // Messages pile up over the cases, so the list is emptied before each load and the count
        // below belongs to one file alone.
        umgebung.meldungen.clear();
        fenster->load_projekt(pfad);
        // Compares the pointer: the open project must be the same object, not an equal one loaded
        // again.
        EXPECT_EQ(projekt(), offen) << fall.name;
        EXPECT_EQ(umgebung.meldungen.size(), 1) << fall.name;
    }
}

TEST_F(THauptFensterTest, CommandLineFilesAreLoadedInTurn)
{
    const QString eins = umgebung.projekte.file(QStringLiteral("Eins.qvx"));
    const QString zwei = umgebung.projekte.file(QStringLiteral("Zwei.qvx"));
    for (const QString &datei : {eins, zwei}) {
        fenster->Neu1->trigger();
        // Each file carries its own base name as project name, "Eins" or "Zwei", which later tells
        // which one was loaded last.
        projekt()->Kopfdaten->ProjektName = QFileInfo(datei).baseName();
        projekt()->filename = datei;
        ASSERT_TRUE(fenster->TB_SaveClick());
    }
    // The assignment below builds the new window before it drops the old one. Without the reset
    // two windows would exist at once and share the static project.
    fenster.reset();
    // The empty entry and the missing file stand between the two good ones, to show that neither
    // stops the row. The last project loaded stays open.
    fenster = std::make_unique<THauptFenster>(QStringList{eins, QString(), QStringLiteral("fehlt.qvx"), zwei});
    ASSERT_NE(projekt(), nullptr);
    EXPECT_EQ(projekt()->Kopfdaten->ProjektName, QStringLiteral("Zwei"));
    EXPECT_EQ(fenster->baum->topLevelItem(0)->text(0), QStringLiteral("Zwei"));
}

TEST_F(THauptFensterTest, StatusPanelShowsTheProjectState)
{
    // Calls the timer's handler directly, so the test need not wait for a tick.
    fenster->Timer1Timer();
    EXPECT_EQ(fenster->StatusPanels[2]->text(), QStringLiteral("Kein Projekt geladen"));
    fenster->Neu1->trigger();
    fenster->Timer1Timer();
    EXPECT_EQ(fenster->StatusPanels[2]->text(), QStringLiteral("Projekt im Speicher"));
    projekt()->veraendert = true;
    // An old date that the handler must replace, because the project is marked as changed. The
    // field on the overview page has to follow.
    projekt()->Kopfdaten->Geaendert = QStringLiteral("01.01.2000");
    fenster->Timer1Timer();
    EXPECT_EQ(fenster->StatusPanels[2]->text(), QStringLiteral("Projekt verändert"));
    EXPECT_NE(projekt()->Kopfdaten->Geaendert, QStringLiteral("01.01.2000"));
    EXPECT_EQ(seite().PrjChangedStr->text(), projekt()->Kopfdaten->Geaendert);
}

TEST_F(THauptFensterTest, EmptyViewHidesPrintingForGood)
{
    // The window started in the empty view, which hid saving and printing. A new project brings
    // back saving only.
    fenster->Neu1->trigger();
    EXPECT_TRUE(fenster->Speichern2->isVisible());
    EXPECT_FALSE(fenster->Drucken2->isVisible());
    EXPECT_FALSE(fenster->tb_Print->isVisible());
}

TEST_F(THauptFensterTest, FullScreenTwiceReturnsToTheWindowState)
{
    fenster->show();
    fenster->ToolButton10Click();
    // The missing frame marks the full screen state; the second call must give the frame back and
    // leave the window neither maximised nor minimised.
    EXPECT_TRUE(fenster->windowFlags() & Qt::FramelessWindowHint);
    fenster->ToolButton10Click();
    EXPECT_FALSE(fenster->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(fenster->windowState(), Qt::WindowNoState);
}

} // namespace

namespace {

TEST(THauptFensterOptionen, AreReadAtStartAndWrittenAtClose)
{
    HauptFensterUmgebung umgebung;
    const QString ordner = umgebung.projekte.path() + QLatin1Char('/');
    {
        THauptFenster fenster;
        fenster.show();
        optionen.projektpfad = ordner;
        // One answer is enough here: without a project there is only the question about closing,
        // none about saving.
        umgebung.antworten = {j_bk};
        ASSERT_TRUE(fenster.close());
    }
    // Emptied in memory, so that the value found below can only come from the stored options.
    optionen.projektpfad.clear();
    THauptFenster zweites;
    EXPECT_EQ(optionen.projektpfad, ordner);
}

} // namespace

namespace {

// A wanted save that fails stops the command that asked for it and keeps the
// project with its changes.
TEST(THauptFensterSpeichern, FailedSaveStopsNewOpenAndClose)
{
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    fenster.Neu1->trigger();
    tProjekt *alt = THauptFenster::projekt();
    // An ordinary file used as a folder in the path below, so no file can be created there and
    // each save fails.
    const QString keinOrdner = umgebung.projekte.write(QStringLiteral("datei.txt"), "x");
    alt->filename = keinOrdner + QStringLiteral("/Anlage.qvx");
    alt->veraendert = true;
    const QString anderes = umgebung.projekte.file(QStringLiteral("Anderes.qvx"));
    // A command that would replace or drop the changed project and therefore asks about saving
    // first.
    struct Fall {
        const char *name;
        std::function<void()> befehl;
    };
    const Fall faelle[] = {
        {"Neu", [&] { fenster.Neu1->trigger(); }},
        {"Schliessen", [&] { fenster.schliessen2->trigger(); }},
        {"Laden", [&] { fenster.load_projekt(anderes); }},
    };
    // A project to open that would replace the changed one, with its pictures.
    QFile::copy(QStringLiteral(QVX_DATA_DIR "/demos/Demo.qvx"), anderes);
    QDir().mkpath(umgebung.projekte.file(QStringLiteral("Demo")));
    const QDir bilder(QStringLiteral(QVX_DATA_DIR "/demos/Demo"));
    for (const QString &name : bilder.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(bilder.filePath(name), umgebung.projekte.file(QStringLiteral("Demo/") + name)));
    for (const Fall &fall : faelle) {
        // The answers are used up by each command, so every case gets a new one. Here it is the
        // wish to save, which then fails.
        umgebung.antworten = {j_bk}; // save first: yes
        umgebung.meldungen.clear();
        fall.befehl();
        EXPECT_EQ(THauptFenster::projekt(), alt) << fall.name;
        // The flag must survive for another reason too: the next case relies on being asked about
        // saving again.
        EXPECT_TRUE(alt->veraendert) << fall.name;
        EXPECT_FALSE(umgebung.meldungen.filter(QStringLiteral("nicht gespeichert")).isEmpty()) << fall.name;
    }
    // Answered Nein, the changes are given up.
    umgebung.antworten = {n_bk};
    fenster.schliessen2->trigger();
    EXPECT_EQ(THauptFenster::projekt(), nullptr);
}

} // namespace

namespace {

// While a load shows its progress the window's commands are locked, so that
// nothing can act on the half-read project.
TEST(THauptFensterLaden, CommandsAreLockedWhileALoadRuns)
{
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    // The first line is the one a project file is recognised by; the picture records follow it.
    QByteArray text = "{V7}\r\n";
    // Builds 400 small pictures, enough for the load to report its progress and handle events
    // while it is still reading.
    for (int i = 1; i <= 400; ++i)
        text += "-Picture(" + QByteArray::number(i) + ";" + QByteArray::number(i) + ";\"B" + QByteArray::number(i)
              + "\";16777215;False;0)\r\n-PictureEnd\r\n";
    const QString datei = umgebung.projekte.write(QStringLiteral("Gross.qvx"), text);
    bool gesperrt = false, gesehen = false;
    // load_projekt is an ordinary call, so this timer can fire before it returns only if the load
    // itself handles events. That is the moment at which the lock has to hold.
    QTimer::singleShot(0, &fenster, [&] {
        gesehen = true;
        gesperrt = !fenster.Hauptmenue->isEnabled() && !fenster.Schnellstart->isEnabled() && !fenster.Panel1->isEnabled();
    });
    fenster.load_projekt(datei);
    // No event loop runs between the load and this line, so a set flag proves that the timer fired
    // during the load. Without it, gesperrt would say nothing.
    ASSERT_TRUE(gesehen);
    EXPECT_TRUE(gesperrt);
    // The lock must be lifted again once the load has ended.
    EXPECT_TRUE(fenster.Hauptmenue->isEnabled());
    ASSERT_NE(THauptFenster::projekt(), nullptr);
    EXPECT_EQ(THauptFenster::projekt()->Bilder.size(), 400u);
}

} // namespace

namespace {

// The main window with its progress and check windows, as QLE creates them,
// and a program folder that holds a font and the runtime's files.
class DownloadBefehle : public THauptFensterTest {
protected:
    // Runs after the members below have been built, so the global pointers take the addresses of
    // finished windows.
    DownloadBefehle()
    {
        umgebung.programm.write("fonts/3_______.FON", "axis font");
        umgebung.programm.write("Resource/QLRuntime/files.inf", "QLRT\r\n");
        umgebung.programm.write("Resource/QLRuntime/QLRT", "runtime");
        DownloadConnect = &fortschritt;
        CheckUpProjekt = &pruefung;
    }
    ~DownloadBefehle() override
    {
        // The body of a destructor runs before the members are destroyed, so the global pointers
        // are cleared while the windows still exist.
        DownloadConnect = nullptr;
        CheckUpProjekt = nullptr;
    }

    // Both windows are children of the main window but owned here. As members of the derived class
    // they are destroyed before the fixture's main window and leave its child list, so it does not
    // delete them a second time.
    TDownloadConnect fortschritt{fenster.get()};
    TCheckUpProjekt pruefung{fenster.get()};
    TempDir stick;
};

TEST_F(DownloadBefehle, TheUsbButtonSendsTheOpenProjectToTheStick)
{
    fenster->AdvToolBarButton1->trigger();
    ASSERT_NE(projekt(), nullptr);
    // Moves two areas away from their defaults so that the check finds no overlap. The next test
    // leaves them alone and gets the warning.
    projekt()->TransWriteAdr = 22;
    projekt()->LEDRegAdr = 43;
    ASSERT_TRUE(fenster->TB_DownloadUSB->isEnabled());
    // A leftover of an earlier download, which must be gone afterwards. Writing it also creates
    // the folder on the stick.
    stick.write("QZQL2005/alt.pic", "old");
    beimDialog<TDialogDownloadUSB>([this](TDialogDownloadUSB &d) {
        // The path of a temporary folder is typed in where a user would choose a drive.
        d.ComboBox1->setEditText(stick.path());
        d.OKButtom->click();
    });
    fenster->TB_DownloadUSB->trigger();

    EXPECT_TRUE(umgebung.meldungen.contains(QString::fromUtf8("Übertragung erfolgreich."))) << umgebung.meldungen.join('|').toStdString();
    EXPECT_TRUE(QFile::exists(stick.file("QZQL2005/Project.run")));
    EXPECT_TRUE(QFile::exists(stick.file("QZQL2005/QLRT")));
    EXPECT_FALSE(QFile::exists(stick.file("QZQL2005/alt.pic")));
    EXPECT_TRUE(pruefung.isHidden()); // a clean check closes its window
}

TEST_F(DownloadBefehle, ACheckThatWarnedOfOverlappingAreasStaysInViewAndTheDownloadGoesOn)
{
    fenster->AdvToolBarButton1->trigger();
    ASSERT_NE(projekt(), nullptr);
    beimDialog<TDialogDownloadUSB>([this](TDialogDownloadUSB &d) {
        d.ComboBox1->setEditText(stick.path());
        d.OKButtom->click();
    });
    // Creates the target folder empty; in the test before it came with the old file.
    QDir().mkpath(stick.file("QZQL2005"));
    fenster->TB_DownloadUSB->trigger();

    EXPECT_TRUE(umgebung.meldungen.contains(QString::fromUtf8("Übertragung erfolgreich."))) << umgebung.meldungen.join('|').toStdString();
    EXPECT_TRUE(QFile::exists(stick.file("QZQL2005/Project.run")));
    // An overlap is a warning and no error: the download has succeeded, but the check window stays
    // open so that its text can be read.
    EXPECT_TRUE(pruefung.isVisible());
    EXPECT_TRUE(pruefung.Memo1->toPlainText().contains(QString::fromUtf8("„Lesen“ überlappt den Transferblock „Schreiben“")))
        << pruefung.Memo1->toPlainText().toStdString();
}

TEST_F(DownloadBefehle, AChangedProjectThatTheUserWillNotSaveIsNotSent)
{
    fenster->AdvToolBarButton1->trigger();
    ASSERT_NE(projekt(), nullptr);
    projekt()->veraendert = true;
    // Only the answer is prepared and no handler for the download dialog, since the command must
    // stop before it gets there.
    umgebung.antworten.push_back(n_bk); // "save first?" - no
    fenster->TB_DownloadUSB->trigger();

    EXPECT_FALSE(umgebung.meldungen.contains(QString::fromUtf8("Übertragung erfolgreich.")));
    // Not even the target folder may have been created on the stick.
    EXPECT_FALSE(QDir(stick.file("QZQL2005")).exists());
    EXPECT_TRUE(projekt()->veraendert);
}

} // namespace
