// The main form's start-up and shutdown: the missing project, load problems,
// window or full screen, the emulated front panels, the shell, the mouse.
#include "BeimDialog.h"
#include "Beendigungssignale.h"
#include "Entwicklerwort.h"
#include "Hauptzyklus.h"
#include "Ladebericht.h"
#include "ShellTestHilfen.h"
#include "TNewImageButton.h"
#include "TPaintBox.h"
#include "TRTMain.h"
#include "SafeFile.h"
#include "TSettings.h"
#include "RecordingPowerControl.h"
#include "TBetriebsMeldungen.h"
#include "dialogs/TEinstellungForm.h"
#include "dialogs/TMessagedialog.h"
#include "plotliste.h"
#include "tProjekt.h"
#include "tadrmaster.h"
#include "tplotobj.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/stat.h>

using namespace qvx::rt;
using testhilfe::zieldatei;

namespace {

// The word that counts as long as QLRT.ini sets no other. As the last argument it makes the form
// an ordinary window.
const QString Entwickler = QStringLiteral("Rerozo");

// Builds a project from text files in a temporary folder and starts the real main form on it.
// Message boxes, the desktop shell and the display modes are replaced by recorders, which the
// tests read through the references below.
class Hauptform : public ::testing::Test {
protected:
    // With no shell running, the form has to bring one back at its end; one test sets this to true
    // to check the opposite.
    void SetUp() override { shell.running = false; }

    void projekt(const QString &terminal, int x, int y, const QStringList &weitere = {})
    {
        QStringList zeilen{QStringLiteral("-(Startbild;1)"),
                           QStringLiteral("-(Terminal;\"%1\";%2;%3)").arg(terminal).arg(x).arg(y),
                           QStringLiteral("-(Steuerung;\"000\";0;\"COM1\";\"9600\";\"8\";\"1\";0;1000;50;1;False;False;\"\";\"\")")};
        zeilen << weitere;
        zieldatei(root, QStringLiteral("PROJECT.RUN"), zeilen);
    }

    // Writes an empty picture whose background 12632256 is 0xC0C0C0, a light grey. The project
    // must name the same number in a Picture line for it to be loaded.
    void bild(int nummer)
    {
        zieldatei(root, QStringLiteral("%1.pic").arg(nummer),
                  {QStringLiteral("-(Picture;%1;12632256;False;0)").arg(nummer), QStringLiteral("-(PictureEnd)")});
    }

    std::unique_ptr<TRTMain> starten(const QStringList &argumente)
    {
        auto form = std::make_unique<TRTMain>(argumente);
        // Part of the start is queued by the constructor, the report of load problems among it,
        // and runs here. A test that wants the state before that builds the form itself.
        QCoreApplication::processEvents();
        return form;
    }

    // Must stay above the references, because members are initialised in the order of their
    // declaration and these bind to parts of it.
    testhilfe::Laufzeitumgebung u;
    const TempDir &root = u.root;
    const TempDir &programm = u.programm;
    testhilfe::Meldungen &meldungen = u.meldungen;
    qvx::RecordingDesktopShell &shell = u.shell;
    qvx::RecordingDisplayModes &anzeige = u.anzeige;
};

} // namespace

TEST_F(Hauptform, WithoutAProjectItSaysSoAndEnds)
{
    auto form = starten({Entwickler});
    // The constructor does not throw: the form exists, but carries the mark that the program must
    // not go on with it.
    EXPECT_TRUE(form->abgebrochen());
    ASSERT_EQ(meldungen.boxen.size(), 1u);
    EXPECT_EQ(meldungen.boxen[0].titel, QStringLiteral("Error"));
    EXPECT_EQ(meldungen.boxen[0].text, QStringLiteral("QVX-Zorv-Runtime cannot start - no project file found"));
    EXPECT_EQ(form->kommunikation(), nullptr);
    // Destroying the form is its shutdown, so it has to happen before the recorded shell calls are
    // read.
    form.reset();
    EXPECT_EQ(shell.calls.count(QStringLiteral("restore")), 1);  // the shell comes back at the end
}

TEST_F(Hauptform, ADamagedProjectIsReportedAndStillRuns)
{
    projekt(QStringLiteral("ZEP602"), 640, 480, {QStringLiteral("-(Variable;1;x;3;2;0;False;0;False)"),
                                                QStringLiteral("-(Picture;1)"), QStringLiteral("-(Picture;2)")});
    bild(1);
    auto form = starten({Entwickler});
    EXPECT_FALSE(form->abgebrochen());
    ASSERT_EQ(meldungen.boxen.size(), 1u);
    const QString text = meldungen.boxen[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("PROJECT.RUN, Zeile 4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2.PIC"))) << text.toStdString();
    // The damage does not stop the start: picture 1 is shown and the link to the PLC is created.
    EXPECT_EQ(form->zyklus()->AktBildNummer, 1);
    EXPECT_FALSE(form->zyklus()->bild_vorhanden(2));
    ASSERT_NE(form->kommunikation(), nullptr);
    EXPECT_TRUE(form->projekt()->loaded);
}

TEST_F(Hauptform, AProjectWithoutPicturesSaysItShowsNothing)
{
    // The start picture is 1, but the project lists no picture at all, so the number stays 0 and
    // there is no current picture.
    projekt(QStringLiteral("ZEP602"), 640, 480);
    auto form = starten({Entwickler});
    ASSERT_EQ(meldungen.boxen.size(), 1u);
    EXPECT_TRUE(meldungen.boxen[0].text.contains(QStringLiteral("kein lesbares Bild")));
    EXPECT_EQ(form->zyklus()->AktBildNummer, 0);
    EXPECT_EQ(form->zyklus()->aktuellesBild(), nullptr);
}

TEST_F(Hauptform, TheDeveloperWordAtTheEndGivesASizeableWindow)
{
    projekt(QStringLiteral("ZEP602"), 640, 480, {QStringLiteral("-(Picture;1)")});
    bild(1);
    // The position decides: the word counts as the last argument, and with another one after it
    // the form goes to full screen.
    auto fenster = starten({QStringLiteral("x"), Entwickler});
    EXPECT_FALSE(fenster->Fullscreen);
    EXPECT_EQ(fenster->size(), QSize(640, 480));
    EXPECT_EQ(fenster->ProzessBild->geometry(), QRect(0, 0, 640, 480));
    EXPECT_FALSE(fenster->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(fenster->cursor().shape(), Qt::ArrowCursor);
    // The first form is shut down before the second one starts on the same project.
    fenster.reset();

    auto vollbild = starten({Entwickler, QStringLiteral("x")});
    EXPECT_TRUE(vollbild->Fullscreen);
    EXPECT_TRUE(vollbild->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(vollbild->cursor().shape(), Qt::BlankCursor);
}

TEST_F(Hauptform, TheStartPictureIsDrawnBeforeAnyInputWhileThePlcDoesNotAnswer)
{
    // The coupling's port does not exist: no read ever succeeds.
    projekt(QStringLiteral("ZEP602"), 640, 480, {QStringLiteral("-(Picture;1)")});
    // Replaces the plain picture with one that holds a box from (20, 20) to (60, 60). Its colour
    // 65280 is 0x00FF00, green, so (40, 40) shows the box and (5, 5) the background.
    zieldatei(root, QStringLiteral("1.pic"),
              {QStringLiteral("-(Picture;1;12632256;False;0)"),
               QStringLiteral("-(OBar;0;0;0;0;1;0;65280;1;20;20;60;20;60;60;20;60)"), QStringLiteral("-(PictureEnd)")});
    // Both ways to start are checked, as a window and in full screen.
    for (const QStringList &argumente : {QStringList{QStringLiteral("x"), Entwickler}, QStringList{}}) {
        SCOPED_TRACE(argumente.join(u' ').toStdString());
        auto form = starten(argumente);
        form->anzeigen();
        // One round of events has to be enough; the test feeds in no input and no PLC value that
        // could trigger the drawing.
        QCoreApplication::processEvents();
        const QImage bild = form->ProzessBild->grab().toImage();
        EXPECT_EQ(bild.pixelColor(5, 5), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(bild.pixelColor(40, 40), QColor(0, 0xFF, 0));
    }
}

TEST_F(Hauptform, TheDeveloperWordIsASetting)
{
    // The setting is read from the program folder, not from the project.
    programm.write(QStringLiteral("QLRT.ini"), "[Runtime]\nEntwicklerwort=Hausmeister\n");
    EXPECT_EQ(Entwicklerwort::lesen(), QStringLiteral("Hausmeister"));
    EXPECT_TRUE(Entwicklerwort::gegeben({QStringLiteral("Hausmeister")}, Entwicklerwort::lesen()));
    // A word from the file replaces the built-in one instead of adding to it.
    EXPECT_FALSE(Entwicklerwort::gegeben({Entwickler}, Entwicklerwort::lesen()));
    // An empty argument list has no last element and must simply give false.
    EXPECT_FALSE(Entwicklerwort::gegeben({}, Entwicklerwort::lesen()));
}

TEST_F(Hauptform, FullScreenSwitchesTheDisplayToTheProjectsSize)
{
    // The display starts in another mode than the project wants, and the wanted one is on offer;
    // so exactly one change is expected.
    anzeige.available = {{1024, 768, 32}, {800, 600, 32}};
    anzeige.currentMode = {1024, 768, 32};
    projekt(QStringLiteral("ZEP802"), 800, 600, {QStringLiteral("-(Picture;1)")});
    bild(1);
    auto form = starten({});
    ASSERT_EQ(anzeige.requests.size(), 1);
    EXPECT_EQ(anzeige.requests[0], (qvx::DisplayMode{800, 600, 32}));
    EXPECT_EQ(form->ProzessBild->geometry(), form->rect());
}

TEST_F(Hauptform, AnEmulatedFrontPanelLaysOutItsKeysAroundThePicture)
{
    projekt(QStringLiteral("etBasic10_On_KVRA12"), 640, 480, {QStringLiteral("-(Picture;1)")});
    bild(1);
    auto form = starten({});
    EXPECT_TRUE(anzeige.requests.isEmpty());  // no change of the display
    EXPECT_EQ(form->ProzessBild->geometry(), QRect(151, 80, 640, 480));
    // The function keys stand in two columns with a step of 77. Index 6 starts the right one at x
    // = 801, with its lamp on the right; index 5 ends the left one at 95 + 385 = 480.
    EXPECT_EQ(form->BtnKeyF[6]->pos(), QPoint(801, 95));
    EXPECT_EQ(form->BtnKeyF[6]->LEDHorzPos(), TNewImageButton::hpRight);
    EXPECT_EQ(form->BtnKeyF[5]->pos(), QPoint(41, 95 + 77 * 5));
    // The form has not been shown yet, so isVisible() would be false for each key. isVisibleTo()
    // tells whether the key would appear together with the form.
    EXPECT_FALSE(form->BtnKeyF[12]->isVisibleTo(form.get()));
    // The lower row has a step of 62, so its tenth and last key starts at 160 + 558 = 718.
    EXPECT_EQ(form->BtnKeyS[9]->pos(), QPoint(160 + 62 * 9, 570));
    EXPECT_FALSE(form->BtnKeyS[10]->isVisibleTo(form.get()));
    EXPECT_EQ(form->BtnKeyEnter->pos(), QPoint(1189, 722));
    EXPECT_TRUE(form->BtnKeyEnter->isVisibleTo(form.get()));
    EXPECT_EQ(form->BtnKeyNum[0]->Color(), 0xFFFFFFu);
    // Red is in the lowest byte here as well: red 0xEB, green 0x96, blue 0x40.
    EXPECT_EQ(form->BtnKeyNum[0]->ColorDown(), 0x4096EBu);
}

TEST_F(Hauptform, TheWiderLayoutHasAllSixteenFunctionKeys)
{
    projekt(QStringLiteral("etBasic12_On_KVRA12"), 800, 600, {QStringLiteral("-(Picture;1)")});
    bild(1);
    auto form = starten({Entwickler});
    // Even as a window the form takes the size of the whole panel, not the 800 x 600 of the
    // picture inside it.
    EXPECT_EQ(form->size(), QSize(1280, 800));
    EXPECT_EQ(form->ProzessBild->geometry(), QRect(122, 54, 800, 600));
    // Index 15 lies three steps of 77 below 363, at 594.
    EXPECT_EQ(form->BtnKeyF[15]->pos(), QPoint(930, 363 + 77 * 3));
    EXPECT_EQ(form->BtnKeyS[11]->pos(), QPoint(859, 662));
}

TEST_F(Hauptform, ARunningShellIsNotStartedAgain)
{
    projekt(QStringLiteral("ZEP602"), 640, 480, {QStringLiteral("-(Picture;1)")});
    bild(1);
    // Set after SetUp and before the start, because the form has to find the shell already
    // running.
    shell.running = true;
    auto form = starten({Entwickler});
    form.reset();
    // What the form did not start it must neither restore nor end.
    EXPECT_EQ(shell.calls.count(QStringLiteral("restore")), 0);
    EXPECT_EQ(shell.calls.count(QStringLiteral("terminate")), 0);
}

TEST_F(Hauptform, AStretchedPictureMapsTheMouseToPictureCoordinates)
{
    projekt(QStringLiteral("ZEP602"), 640, 480, {QStringLiteral("-(Picture;1)")});
    bild(1);
    auto form = starten({Entwickler});
    form->show();
    // Twice the picture's 640 x 480 in both directions, so the odd mouse position (201, 101) falls
    // on the halves 100.5 and 50.5.
    form->resize(1280, 960);
    Settings.StretchDraw = true;
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(201, 101), QPointF(201, 101), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns after the event has been handled, so the stretch setting can be put back
    // at once and does not leak into later tests.
    QCoreApplication::sendEvent(form->ProzessBild, &druck);
    Settings.StretchDraw = false;
    const TZeichenblatt &blatt = *form->zyklus()->aktuellesBild()->blatt;
    EXPECT_EQ(blatt.MausX, 100);  // 100.5 rounds to the even neighbour
    EXPECT_EQ(blatt.Mausy, 50);
    EXPECT_TRUE(form->HBAn);
}

namespace {

// Reads the journal back from disk, so an entry counts once it has really been written.
QString journal(const TempDir &root)
{
    return QString::fromUtf8(root.read(QStringLiteral("history/Meldung.log")));
}

} // namespace

TEST_F(Hauptform, AFifoAndALinkOutOfTheProjectFolderAreSkippedWithAJournalEntry)
{
    TempDir draussen;
    // The foreign picture has the right form and number; it must be refused for where it lies, not
    // for what it contains.
    const QString fremd = draussen.write(QStringLiteral("3.pic"), "-(Picture;3;0;False;0)\r\n-(PictureEnd)\r\n");
    projekt(QStringLiteral("ZEP602"), 640, 480,
            {QStringLiteral("-(Picture;1)"), QStringLiteral("-(Picture;2)"), QStringLiteral("-(Picture;3)")});
    bild(1);
    // Opening a FIFO for reading normally blocks until somebody writes. Nobody does here, so a
    // loader that opened it that way would hang the test.
    for (const char *name : {"projekt/ROHR.FON", "projekt/2.pic"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(root.file(QLatin1String(name))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fremd, root.file(QStringLiteral("projekt/3.pic"))));
    // PROJECT.RUN names neither of the two font files; the loader comes across them in the project
    // folder itself.
    ASSERT_TRUE(QFile::link(fremd, root.file(QStringLiteral("projekt/RAUS.FON"))));

    auto form = starten({Entwickler});
    ASSERT_FALSE(form->abgebrochen());
    EXPECT_TRUE(form->projekt()->loaded);
    // The ordinary picture is loaded although its neighbours were skipped.
    EXPECT_TRUE(form->zyklus()->bild_vorhanden(1));
    EXPECT_FALSE(form->zyklus()->bild_vorhanden(2));
    EXPECT_FALSE(form->zyklus()->bild_vorhanden(3));
    const QString eintraege = journal(root);
    // The files are in lower and upper case, and the journal may spell them differently, so case
    // is ignored.
    for (const char *name : {"ROHR.FON", "RAUS.FON", "2.PIC", "3.PIC"})
        EXPECT_TRUE(eintraege.contains(QLatin1String(name), Qt::CaseInsensitive)) << name << eintraege.toStdString();
}

TEST_F(Hauptform, AMissingHistoryFolderIsCreatedAndAFailureIsShown)
{
    projekt(QStringLiteral("ZEP602"), 640, 480, {QStringLiteral("-(Picture;1)")});
    bild(1);
    {
        // The block ends this form before the next start on the same folder.
        auto form = starten({Entwickler});
        EXPECT_TRUE(QFileInfo(root.file(QStringLiteral("history"))).isDir());
        EXPECT_TRUE(meldungen.boxen.empty());
        EXPECT_FALSE(journal(root).isEmpty());
    }
    // A stray temporary file of a killed write goes at the next start.
    root.write(QStringLiteral("history/Settings.cfg") + qvx::SafeFile::TempSuffix, "halb");
    // The result is not kept, so the form starts and shuts down within this statement. The stray
    // file must be gone after that.
    starten({Entwickler});
    EXPECT_FALSE(QFile::exists(root.file(QStringLiteral("history/Settings.cfg") + qvx::SafeFile::TempSuffix)));

    // A file where the folder should be: said in the error panel and the start report.
    QDir(root.file(QStringLiteral("history"))).removeRecursively();
    // An ordinary file of this name makes it impossible to create the folder.
    root.write(QStringLiteral("history"), "kein Ordner");
    // Drops what earlier starts reported, so that the single box expected below belongs to this
    // one.
    meldungen.boxen.clear();
    // Looked at before the first PLC answer can take the panel over.
    auto form = std::make_unique<TRTMain>(QStringList{Entwickler});
    auto *panel = form->findChild<QWidget *>(QStringLiteral("ErrorPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isHidden());
    auto *zeile = form->findChild<QLabel *>(QStringLiteral("Panel12"));
    ASSERT_NE(zeile, nullptr);
    EXPECT_TRUE(zeile->text().contains(QStringLiteral("history"))) << zeile->text().toStdString();
    // The box of the start report comes from a queued event, while the panel was already filled by
    // the constructor.
    QCoreApplication::processEvents();
    ASSERT_EQ(meldungen.boxen.size(), 1u);
    EXPECT_TRUE(meldungen.boxen[0].text.contains(QStringLiteral("kann nicht angelegt werden")));
    // A PLC that answers well does not take it away.
    form->fehlerpanelVerbergen();
    // A call that hides the panel for other errors must leave it open here, with the text about
    // the folder unchanged.
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(zeile->text().contains(QStringLiteral("history")));
}

TEST_F(Hauptform, AnEndSignalWhileLoadingStopsTheLoad)
{
    projekt(QStringLiteral("ZEP602"), 640, 480, {QStringLiteral("-(Picture;1)")});
    bild(1);
    // Must exist before the signal is raised, because SIGTERM would otherwise end the test
    // process.
    Beendigungssignale signale;
    ::raise(SIGTERM);
    EXPECT_TRUE(Beendigungssignale::angefordert());
    auto form = starten({Entwickler});
    // The file of picture 1 is in order, so its absence shows that loading stopped early on the
    // pending request.
    EXPECT_FALSE(form->zyklus()->bild_vorhanden(1));
}

TEST_F(Hauptform, TrendsOfAPictureNotShownSampleOnTheTrendTimer)
{
    // Picture 2 holds the trend while picture 1 is the one on display, so the samples cannot come
    // from drawing it. The project numbers its variables from 1.
    projekt(QStringLiteral("ZEP602"), 640, 480,
            {QStringLiteral("-(Variable;1;300;3;2;0;False;0;False)"), QStringLiteral("-(Variable;2;301;3;2;0;False;0;False)"),
             QStringLiteral("-(Picture;1)"), QStringLiteral("-(Picture;2)")});
    bild(1);
    zieldatei(root, QStringLiteral("2.pic"),
              {QStringLiteral("-(Picture;2;12632256;False;0)"),
               QStringLiteral("-(OPlotgraf;0;0;0;255;1;0;0;0;100;100;199;199;0;0;100;2;1;255;1;2)"),
               QStringLiteral("-(PictureEnd)")});
    auto form = starten({QStringLiteral("x"), Entwickler});
    tplotobj *trend = plotliste().front();
    ASSERT_NE(trend, nullptr);
    // Indexes here count from 0: the first variable gives the value to record, the second one
    // switches recording on.
    form->adrmaster()->setvardata(0, QStringLiteral("40"));
    form->adrmaster()->setvardata(1, QStringLiteral("1"));  // record
    // The timer's handler is called directly, so the test does not wait. Eight ticks stand for 4
    // s, and a sample at each 2 s makes two.
    for (int tick = 0; tick < 8; ++tick)
        form->CursorTimerTimer();  // 2 s at 500 ms: a sample every 4 ticks
    EXPECT_EQ(trend->anzwerte, 2);
    EXPECT_EQ(trend->wtab[0].wert, 40);
    // The trend list outlives the form as a whole, so a trend left in it would point to an object
    // that is gone.
    form.reset();
    EXPECT_EQ(plotliste().front(), nullptr);  // gone with the project
}

TEST_F(Hauptform, TheFrontPanelKeysShowTheirNamesAndTheirLamps)
{
    projekt(QStringLiteral("etBasic12_On_KVRA12"), 800, 600, {QStringLiteral("-(Picture;1)")});
    bild(1);
    auto form = starten({Entwickler});
    // Each row gives a key, its caption and whether it has a lamp. A key with a caption must have
    // no picture and one without a caption must have one.
    const struct {
        TNewImageButton *taste;
        const char *name;  // empty: a picture
        bool lampe;
    } faelle[] = {
        {form->BtnKeyF[0], "F1", true},       {form->BtnKeyF[15], "F16", true},   {form->BtnKeyS[0], "S1", false},
        {form->BtnKeyS[11], "S12", false},    {form->BtnKeyNum[0], "0", false},   {form->BtnKeyNum[9], "9", false},
        {form->BtnKeyNumDot, ".", false},     {form->BtnKeyNumMinus, "-", false}, {form->BtnKeyInfo, "Info", true},
        {form->BtnKeyShift, "Shift", false},  {form->BtnKeyAlt, "Alt", false},   {form->BtnKeyControl, "Ctrl", false},
        {form->BtnKeyESC, "ESC", false},      {form->BtnKeyComputer, "Setup", false},
        {form->BtnKeyUp, "", false},          {form->BtnKeyDown, "", false},      {form->BtnKeyLeft, "", false},
        {form->BtnKeyRight, "", false},       {form->BtnKeyEnter, "", false},
    };
    for (const auto &f : faelle) {
        const std::string taste = f.taste->objectName().toStdString();
        EXPECT_EQ(f.taste->Caption(), QString::fromUtf8(f.name)) << taste;
        EXPECT_EQ(f.taste->Picture().isNull(), *f.name != 0) << taste;
        EXPECT_EQ(f.taste->LEDEnabled(), f.lampe) << taste;
    }
    // Goes over the visible keys by object name, so a key that is missing from the table above
    // still may not be blank.
    for (TNewImageButton *t : form->findChildren<TNewImageButton *>(QRegularExpression(QStringLiteral("^BtnKey")))) {
        if (t->isVisibleTo(form.get())) {
            EXPECT_TRUE(!t->Caption().isEmpty() || !t->Picture().isNull()) << t->objectName().toStdString();
        }
    }
    // Arrows differ from each other; the caption's colour suits the face of the scheme.
    EXPECT_NE(form->BtnKeyUp->Picture(), form->BtnKeyDown->Picture());
    EXPECT_NE(form->BtnKeyLeft->Picture(), form->BtnKeyRight->Picture());
    EXPECT_EQ(form->BtnKeyF[0]->FontColor(), 0x000000u);
    // The scheme is put back right after FrontPanelNeu() has applied it. The form keeps the new
    // colours, and later tests find the old setting.
    const uint16_t schema = Settings.EmulationKeysScheme;
    Settings.EmulationKeysScheme = 1;
    form->FrontPanelNeu();
    Settings.EmulationKeysScheme = schema;
    EXPECT_EQ(form->BtnKeyF[0]->Color(), 0x70675Bu);
    EXPECT_EQ(form->BtnKeyF[0]->FontColor(), 0xFFFFFFu);
    // The arrows are pictures, so the font colour does not reach them; they have to be made anew
    // in a colour that suits the darker face.
    EXPECT_EQ(form->BtnKeyUp->Picture().pixelColor(16, 16), QColor(Qt::white));
}

// Shutting down from the menu while it runs its own loop over the main
// loop: the menu closes, every loop returns with status 0, the form is still
// there to be freed by the program, and "Runtime gestoppt" is the last entry.
TEST_F(Hauptform, ShuttingDownFromTheMenuEndsEveryLoopBeforeTheFormGoes)
{
    projekt(QStringLiteral("ZEP602"), 640, 480, {QStringLiteral("-(Picture;1)")});
    bild(1);
    // Stands in for the real power control, so that the test does not switch off the machine it
    // runs on.
    qvx::RecordingPowerControl strom;
    qvx::PowerControl *alt = qvx::PowerControl::setInstance(&strom);
    // Puts the old instance back even when an assertion leaves the test early. It is declared
    // before the form, so the form is destroyed first, while the recorder is still in place.
    const auto zurueck = qScopeGuard([alt] { qvx::PowerControl::setInstance(alt); });
    auto form = starten({Entwickler});
    form->show();
    // Becomes null by itself when the menu is deleted, which lets the test tell a closed menu from
    // a destroyed one.
    QPointer<TEinstellungForm> menue;
    // The reactions to both dialogs are set up in advance, because each dialog blocks its caller
    // once it is open.
    beimDialog<TEinstellungForm>([&](TEinstellungForm &m) {
        menue = &m;
        m.ButtonShutDown->Click();
    });
    beimDialog<TMessagedialog>([](TMessagedialog &frage) { frage.Button2->Click(); });  // "Ja"
    // Function 5 opens the menu. It is queued so that it runs inside exec() below and the menu's
    // own loop is nested in the main loop, as in operation.
    QTimer::singleShot(0, form.get(), [&] { form->Laufzeitfunktion(5); });
    // Ends a hanging run after 20 s with status 99, which cannot be mistaken for the expected 0.
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    notbremse.start(20000);

    EXPECT_EQ(qApp->exec(), 0);
    // The timer fires once, so if it is still active the loop ended before the 20 s were over.
    EXPECT_TRUE(notbremse.isActive()) << "the loop did not end by itself";
    EXPECT_EQ(strom.calls, QStringList({"powerOff"}));
    ASSERT_TRUE(menue);
    EXPECT_FALSE(menue->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The form is hidden but not deleted; its project can still be read below.
    EXPECT_FALSE(form->isVisible());
    const auto &eintraege = form->projekt()->BetriebsMeldungen->eintraege();
    ASSERT_FALSE(eintraege.empty());
    // The newest message stands at the front of the list.
    EXPECT_EQ(eintraege.front().Meldung, QStringLiteral("Runtime gestoppt"));
}
