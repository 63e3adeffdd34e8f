// The main form's timers with the ticks driven by the test: screen-off time
// and the display, blink signals and LEDs, automatic log-off, and the I/O
// panel from the start of the form to its end.
#include "BeimDialog.h"
#include "Hauptzyklus.h"
#include "PlcExchange.h"
#include "PanelRahmen.h"
#include "PtyPair.h"
#include "Seitenports.h"
#include "SerialScriptPeer.h"
#include "ShellTestHilfen.h"
#include "SpsBereiche.h"
#include "TNewImageButton.h"
#include "TPaintBox.h"
#include "TRTMain.h"
#include "TSettings.h"
#include "TZeichenblatt.h"
#include "Tastentabellen.h"
#include "dialogs/TDiaUserEdit.h"
#include "dialogs/TDialog_Keyboard.h"
#include "dialogs/TEinstellungForm.h"
#include "dialogs/TLogon.h"
#include "dialogs/TPasswordeditor.h"
#include "tProjekt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace qvx::rt;
using testhilfe::zieldatei;

namespace {

constexpr int Minute = 600;  // Timer1 ticks
// The word that receives the logged-on user's identification, 11 * 256 + 20 = 2836. It is the
// address 011,020 of the BenutzerSettings line in PROJECT.RUN, so the two must change together.
constexpr int Benutzerregister = 11 * 256 + 20;

// Runs the main form on a small project written by SetUp, with its four timers stopped and its
// ticks called by hand. Timer1 counts towards screen-off, while the LED timer does what follows
// from it: it switches the display, sets the caption, computes the LED word and logs users off. A
// test therefore needs a tick of the LED timer before it can see an effect of zehntel() or of a
// moved clock.
class Timer : public ::testing::Test {
protected:
    void SetUp() override
    {
        zieldatei(u.root, QStringLiteral("PROJECT.RUN"),
                  {QStringLiteral("-(Startbild;1)"), QStringLiteral("-(Terminal;\"ZEP602\";640;480)"),
                   QStringLiteral("-(Steuerung;\"000\";0;\"COM1\";\"9600\";\"8\";\"1\";0;1000;50;1;False;False;\"\";\"\")"),
                   QStringLiteral("-(BenutzerSettings;True;011,020;False;\"\";0)"), QStringLiteral("-(Picture;1)"),
                   QStringLiteral("-(Picture;2)")});
        // Two pictures without content. The second exists so that a test can leave the start
        // picture and see the form come back to it.
        for (int nummer : {1, 2})
            zieldatei(u.root, QStringLiteral("%1.pic").arg(nummer),
                      {QStringLiteral("-(Picture;%1;12632256;False;0)").arg(nummer), QStringLiteral("-(PictureEnd)")});
    }
    void TearDown() override { Settings = vorher; }

    // The form with its timers stopped: the test ticks.
    void starten()
    {
        // The old form must be gone before the next one is built; make_unique alone would
        // construct the second while the first still exists. The table test below calls this once
        // per case.
        form.reset();
        form = std::make_unique<TRTMain>(QStringList{QStringLiteral("Rerozo")});
        // The dialog tests run event loops, in which live timers would add ticks of their own and
        // spoil the exact counts.
        for (QTimer *t : {form->Timer1, form->LEDTimer, form->CursorTimer, form->VrTimer1})
            t->stop();
        ASSERT_TRUE(form->projekt()->loaded);
    }
    // Sets the rule first and then reloads the countdown from it with TriggerHB. The tests show
    // timer value 3 giving 600 ticks (one minute) and 4 giving 1200 (two minutes). Call it after
    // starten(), since it needs the form.
    void bildschirmregel(uint8_t owner, int32_t timer)
    {
        Settings.HB_Owner = owner;
        Settings.HB_Timer = timer;
        form->TriggerHB();
    }
    void zehntel(int mal)
    {
        for (int i = 0; i < mal; ++i)
            form->Timer1Timer();
    }
    // The LED timer's ticks; the LED word after each.
    std::vector<uint32_t> leds(int mal)
    {
        // One tick stands for 250 ms, so eight ticks cover two seconds of blinking.
        std::vector<uint32_t> worte;
        for (int i = 0; i < mal; ++i) {
            form->LEDTimerTimer();
            worte.push_back(form->LEDOutVar);
        }
        return worte;
    }
    // Follows one LED through the ticks: bit 0 is F1, bit 1 is F2, bit 2 is F3, and bit 16 is the
    // info LED. For the word 0x0005, n = 2 gives 1 and n = 1 gives 0.
    static std::vector<int> bit(const std::vector<uint32_t> &worte, int n)
    {
        std::vector<int> bits;
        for (uint32_t w : worte)
            bits.push_back(int(w >> n) & 1);
        return bits;
    }
    void beruehren()
    {
        // sendEvent delivers the press before it returns, so a test can check its effect on the
        // next line without an event loop.
        QMouseEvent druck(QEvent::MouseButtonPress, QPointF(201, 101), QPointF(201, 101), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->ProzessBild, &druck);
    }
    // An administrator with one minute of log-off time, logged on now.
    void anmelden(tUserList &benutzer, const QString &name, uint16_t kennung)
    {
        // The clock has to be in place before TriggerLogoutTicker, so that the minute is measured
        // on the test's time and not on the real one.
        benutzer.Tick = [this] { return jetzt; };
        auto b = std::make_unique<tUserItem>();
        b->Benutzername = name;
        b->Kennung = kennung;
        b->Admin = true;
        b->AutoLogout = true;
        b->Dauer = 1;
        // The raw pointer is taken before the move. Moving the unique_ptr hands over ownership but
        // leaves the user at the same address, so CurrentUser stays valid.
        benutzer.CurrentUser = b.get();
        benutzer.Add(std::move(b));
        benutzer.TriggerLogoutTicker();
        form->bereiche()->Benutzerkennung_senden();
    }
    uint16_t benutzerregister() const
    {
        uint8_t bytes[2] = {};
        form->exchange().readWriteImage(Benutzerregister, bytes, 1);
        return uint16_t(bytes[0] << 8 | bytes[1]);  // high byte first, as the drivers keep it
    }

    // Copied when the fixture is constructed, before SetUp and before a test changes the global
    // Settings; TearDown writes it back so that later tests start from the same values.
    const TSettings vorher = Settings;
    // The users' clock in milliseconds, moved by the tests. With Dauer = 1 the log-off falls due
    // 60000 after the last input.
    uint64_t jetzt = 1000;
    testhilfe::Laufzeitumgebung u;
    qvx::RecordingDisplayPower &anzeige = u.bildschirm;
    // Declared last and so destroyed first, while the temporary folders, the display recorder and
    // the clock it uses still exist.
    std::unique_ptr<TRTMain> form;
};

} // namespace

TEST_F(Timer, TheScreenOwnerDecidesWhetherTheDisplayGoesOff)
{
    // Owner 1 and the unlisted owner 3 switch off by time alone, owner 2 also needs the PLC's
    // release, and owner 0 does not count down.
    const struct {
        const char *name;
        uint8_t owner;
        bool freigabe;
        QStringList schaltungen;
    } faelle[] = {
        {"owner 1", 1, false, {"off"}},
        {"owner 0 never", 0, true, {}},
        {"owner 2 without release", 2, false, {}},
        {"owner 2 with release", 2, true, {"off"}},
        {"other owner", 3, true, {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        starten();
        // The recorder belongs to the environment and outlives the form of each case, so calls
        // from the case before must be dropped.
        anzeige.calls.clear();
        bildschirmregel(f.owner, 3);
        form->bereiche()->PLCBildschirmFreigabe = f.freigabe;
        // 599 ticks leave the count at 1, and the display must still be on. The next tick brings
        // it to 0.
        zehntel(Minute - 1);
        leds(1);
        EXPECT_TRUE(anzeige.calls.isEmpty());
        zehntel(1);
        // Two ticks instead of one: the second must not send "off" again.
        leds(2);
        EXPECT_EQ(anzeige.calls, f.schaltungen);
        // For owner 2 without release the screen stays on although the count has reached 0.
        EXPECT_EQ(form->HBAn, f.schaltungen.isEmpty());
        EXPECT_EQ(form->HBZaehler, f.owner == 0 ? Minute : 0);  // without an owner nothing counts
    }
}

TEST_F(Timer, TheFirstTouchOnADarkScreenOnlySwitchesItOn)
{
    starten();
    form->show();
    bildschirmregel(1, 3);
    zehntel(Minute);
    leds(1);
    ASSERT_EQ(anzeige.calls, QStringList{"off"});
    const TZeichenblatt &blatt = *form->zyklus()->aktuellesBild()->blatt;
    // This touch sets HBAn and reloads the count at once, but the display gets its "on" with the
    // next LED tick.
    beruehren();
    EXPECT_NE(blatt.MausX, 201);  // the picture did not get it
    EXPECT_TRUE(form->HBAn);
    EXPECT_EQ(form->HBZaehler, Minute);
    leds(1);
    EXPECT_EQ(anzeige.calls, QStringList({"off", "on"}));
    beruehren();
    EXPECT_EQ(blatt.MausX, 201);
    leds(1);
    EXPECT_EQ(anzeige.calls, QStringList({"off", "on"}));
}

TEST_F(Timer, TheCaptionCountsDownToScreenOff)
{
    starten();
    bildschirmregel(1, 4);
    // Timer value 4 starts at 1200 ticks; 1200 - 15 = 1185 ticks remain, which the caption shows
    // as 118 whole seconds.
    zehntel(15);
    leds(1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zeit bis Bildabschaltung =  118 Sekunden | Bildnummer = 1"));
}

TEST_F(Timer, AFlashingLedThatIsAlsoOnBlinksOppositeToOneThatOnlyFlashes)
{
    starten();
    form->bereiche()->PLCLEDSetOn = 0x0005;  // F1 and F3 on
    form->bereiche()->PLCLEDSetFl = 0x0003;  // F1 and F2 flash
    // The eight words cover two full blink periods. F1 is both on and flashing and runs in the
    // opposite phase to F2, so an operator can tell the two states apart; F3 is steady and F4
    // stays dark. The last word is 0x0005, which the key lamps are checked against below.
    const std::vector<uint32_t> worte = leds(8);
    const std::vector<int> nurBlinken{1, 1, 0, 0, 1, 1, 0, 0};  // 500 ms on, 500 ms off
    const std::vector<int> anUndBlinken{0, 0, 1, 1, 0, 0, 1, 1};
    EXPECT_EQ(bit(worte, 1), nurBlinken);
    EXPECT_EQ(bit(worte, 0), anUndBlinken);
    EXPECT_EQ(bit(worte, 2), std::vector<int>(8, 1));
    EXPECT_EQ(bit(worte, 3), std::vector<int>(8, 0));
    // The key lamps and the debug panel show the word of the last tick.
    EXPECT_TRUE(form->BtnKeyF[0]->LEDState());
    EXPECT_FALSE(form->BtnKeyF[1]->LEDState());
    EXPECT_TRUE(form->BtnKeyF[2]->LEDState());
}

TEST_F(Timer, WhileTheScreenIsOffTheInfoLedFlashesTwiceEveryTwoSeconds)
{
    starten();
    EXPECT_EQ(bit(leds(8), 16), std::vector<int>(8, 0));
    bildschirmregel(1, 3);
    zehntel(Minute);
    // At 250 ms a tick this is two short flashes in the first second and a dark second after it.
    // The last tick is dark, hence the unlit key lamp below.
    EXPECT_EQ(bit(leds(8), 16), std::vector<int>({1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(form->BtnKeyInfo->LEDState());
}

// Through the Setup key: log-on dialog, its menu button, the menu. The time
// runs out in the menu too; a touch in it restarts the time first.
TEST_F(Timer, AUserIsLoggedOffAfterTheMinuteAlsoInTheMenuOfTheSetupKey)
{
    starten();
    tUserList &benutzer = *form->projekt()->Benutzer;
    anmelden(benutzer, QStringLiteral("Anna"), 42);
    ASSERT_EQ(benutzerregister(), 42);
    // Leaves the start picture, so that picture 1 at the end proves that the log-off went back to
    // it.
    form->zyklus()->bildWechseln(2);

    bool offen = false, tasteWartet = false, nachBeruehrung = false, nachher = true;
    // The handlers must be registered before the key is sent, because FormKeyDown does not return
    // until the dialogs it opened are closed.
    beimDialog<TLogon>([](TLogon &d) { d.MenueButton->Click(); });
    beimDialog<TEinstellungForm>([&](TEinstellungForm &d) {
        offen = true;
        tasteWartet = form->DialogOffen;
        // One second before the limit, then a touch. Another 59000 makes 118000 since the log-on,
        // which is survived only if the touch restarted the time; the last 1000 reaches exactly
        // 60000 after the touch.
        jetzt += 59000;
        leds(1);
        QMouseEvent druck(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &druck);
        jetzt += 59000;
        leds(1);
        nachBeruehrung = d.isVisible() && benutzer.CurrentUser;
        jetzt += 1000;
        leds(1);
        nachher = d.isVisible();
        // Closes a menu that wrongly stayed open, so that the test fails on its expectations and
        // does not hang in the dialog's loop.
        if (nachher)
            d.reject();
    });
    uint16_t setup = Tastentabellen::VkPause;
    form->FormKeyDown(setup, Qt::NoModifier);

    EXPECT_TRUE(offen);
    EXPECT_TRUE(tasteWartet);
    EXPECT_TRUE(nachBeruehrung) << "a touch in the menu did not restart the time";
    EXPECT_FALSE(nachher) << "the menu stayed open";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(form->DialogOffen);
    EXPECT_EQ(benutzer.CurrentUser, nullptr);
    EXPECT_EQ(benutzerregister(), 0);
    EXPECT_EQ(form->zyklus()->AktBildNummer, 1);
    const QString journal = QString::fromUtf8(u.root.read(QStringLiteral("history/Meldung.log")));
    EXPECT_EQ(journal.count(QStringLiteral("Benutzer [Anna] wurde automatisch abgemeldet")), 1) << journal.toStdString();
}

// Typing a new user's name on the on-screen keyboard keeps the administrator
// logged on; once the time runs out there, everything opened closes.
TEST_F(Timer, TouchesOnTheKeyboardOfTheUserEditorRestartTheTimeUntilItRunsOut)
{
    starten();
    tUserList &benutzer = *form->projekt()->Benutzer;
    anmelden(benutzer, QStringLiteral("Anna"), 42);
    bool getippt = false, nachher = true;
    // Each handler opens the next dialog from within the one before: administration, user editor,
    // keyboard. Their loops are nested, and Laufzeitfunktion returns once all three are closed.
    beimDialog<TPasswordeditor>([](TPasswordeditor &d) { d.BtnTextlisteNeu->Click(); });
    beimDialog<TDiaUserEdit>([](TDiaUserEdit &d) { d.SpeedButton8->Click(); });
    beimDialog<TDialog_Keyboard>([&](TDialog_Keyboard &d) {
        for (int i = 0; i < 3; ++i) {
            // Three steps of 50 s add up to 150 s, well past the minute, while each single gap
            // stays below it.
            jetzt += 50000;
            QMouseEvent druck(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&d, &druck);
            leds(1);
        }
        getippt = d.isVisible() && benutzer.CurrentUser;
        jetzt += 61000;
        leds(1);
        nachher = QApplication::activeModalWidget() != nullptr;
        // Finds nothing to do when the log-off closed everything. Otherwise it hides the remaining
        // dialogs from the innermost outwards, which ends their loops.
        while (QWidget *w = QApplication::activeModalWidget())
            w->hide();
    });
    form->Laufzeitfunktion(8);

    EXPECT_TRUE(getippt) << "touches on the keyboard did not restart the time";
    EXPECT_FALSE(nachher) << "a dialog stayed open";
    EXPECT_EQ(benutzer.CurrentUser, nullptr);
    // The new user whose name was being typed must not have been added by the forced closing.
    EXPECT_EQ(benutzer.NameList(), QStringList({"Anna"}));
}

// Turning the wheel over the user editor's level list changes the entry: it
// is input as a key or a touch is and keeps the administrator logged on.
TEST_F(Timer, TheWheelInTheUserEditorRestartsTheTime)
{
    starten();
    tUserList &benutzer = *form->projekt()->Benutzer;
    anmelden(benutzer, QStringLiteral("Anna"), 42);
    bool gedreht = false;
    beimDialog<TPasswordeditor>([](TPasswordeditor &d) { d.BtnTextlisteNeu->Click(); });
    beimDialog<TDiaUserEdit>([&](TDiaUserEdit &d) {
        for (int i = 0; i < 3; ++i) {
            jetzt += 50000;
            // One wheel notch downwards, sent to the list itself. As with the touches above, 3 *
            // 50 s exceeds the minute while no single gap does.
            QWheelEvent rad(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(d.ComboBox1, &rad);
            leds(1);
        }
        gedreht = d.isVisible() && benutzer.CurrentUser;
        // Here the editor and the administration under it are still open, as nobody was logged
        // off; both must be hidden for Laufzeitfunktion to return.
        while (QWidget *w = QApplication::activeModalWidget())
            w->hide();
    });
    form->Laufzeitfunktion(8);
    EXPECT_TRUE(gedreht) << "the wheel did not restart the time";
}

// The user administration opened by runtime function 8 (no dialog of the
// form's own keys, so the timer does not wait): when the administrator's
// time runs out, the timer's log-off closes it, and no user can be deleted.
TEST_F(Timer, TheTimersLogOffClosesTheUserAdministration)
{
    starten();
    uint64_t jetzt = 1000;
    tUserList &benutzer = *form->projekt()->Benutzer;
    benutzer.Tick = [&] { return jetzt; };
    for (const char *name : {"Chef", "Anna"}) {
        auto b = std::make_unique<tUserItem>();
        b->Benutzername = QString::fromLatin1(name);
        b->Admin = b->Benutzername == QLatin1String("Chef");
        b->AutoLogout = true;
        b->Dauer = 1;
        benutzer.Add(std::move(b));
    }
    benutzer.CurrentUser = benutzer.GetUser(QStringLiteral("Chef"));
    benutzer.TriggerLogoutTicker();
    bool offen = false, nachher = true;
    beimDialog<TPasswordeditor>([&](TPasswordeditor &d) {
        offen = true;
        // 61000 is past the one minute of Chef, so a single LED tick has to log him off and close
        // the dialog.
        jetzt += 61000;
        leds(1);
        nachher = d.isVisible();
        if (nachher)
            d.OK_Button->Click();
    });
    form->Laufzeitfunktion(8);
    EXPECT_TRUE(offen);
    EXPECT_FALSE(nachher) << "the user administration stayed open";
    EXPECT_EQ(benutzer.CurrentUser, nullptr);
    EXPECT_EQ(benutzer.NameList(), QStringList({"Chef", "Anna"}));
}

TEST_F(Timer, ATimerThatFindsItselfRunningDoesNothing)
{
    starten();
    // Stands for a tick that arrives while an earlier one is still at work, for example inside a
    // nested event loop. It must leave both the LED word and the blink signal as they were.
    form->LEDTimerRunning = true;
    form->bereiche()->PLCLEDSetOn = 1;
    leds(1);
    EXPECT_EQ(form->LEDOutVar, 0u);
    EXPECT_EQ(form->_250msSignal, 0);
    form->LEDTimerRunning = false;
    leds(1);
    EXPECT_EQ(form->LEDOutVar, 1u);
    EXPECT_FALSE(form->LEDTimerRunning);
}

// ---------------------------------------------------------------- I/O and LED panel

namespace {
const auto rahmen = testhilfe::panelRahmen;
}

TEST_F(Timer, TheIOPanelIsGreetedLitAndSwitchedOffInOrder)
{
    PtyPair pty{Seitenports::PanelPort};
    SerialScriptPeer panel{pty};
    const QByteArray erledigt1 = rahmen({0, 1}), erledigt3 = rahmen({0, 3});
    // Each step waits for that many request bytes and then answers. A frame is four bytes longer
    // than its content, so the greeting has 5 bytes, an output frame 6 and an LED frame 9.
    panel.step(5, rahmen({0, 0, 0, 0, 0, 0, 0, 0}))
        .step(6, erledigt3)
        .step(9, erledigt1)
        .step(9, erledigt1)
        .step(9, erledigt1)
        .step(6, erledigt3);
    // The panel must be listening before the form is built, because the greeting is sent and its
    // answer awaited during the start; without an answer the port is closed again.
    panel.start();
    starten();
    EXPECT_TRUE(form->seitenports()->IOOpen);
    form->bereiche()->PLCLEDSetOn = 0x0004;
    leds(1);
    // Sends no frame of its own here; the "I" lamp goes out with the next LED word, as 0x00010000
    // together with 0x0005.
    form->SetI_LED(true);
    form->Set_LED(0x0005);
    // Destroying the form sends the last two frames, so it has to come before finish() and the
    // comparison.
    form.reset();
    EXPECT_TRUE(panel.finish());
    const std::vector<QByteArray> erwartet{
        rahmen({0}),
        rahmen({3, 0x30}),                       // key table state 1 on the start value 32
        rahmen({1, 0, 0, 0, 4}),                 // the LED timer
        rahmen({1, 0x00, 0x01, 0x00, 0x05}),     // "I", F1 and F3
        rahmen({1, 0, 0, 0, 0}),                 // at the end: the LEDs off first,
        rahmen({3, 0}),                          // then the outputs
    };
    EXPECT_EQ(panel.requests(), erwartet);
}

TEST_F(Timer, ASilentPanelIsLeftAloneAndTheLedTimerDoesNotWaitForIt)
{
    PtyPair pty{Seitenports::PanelPort};
    starten();
    // Reading the greeting also takes it off the line, so that the final readAll would show any
    // later byte.
    EXPECT_EQ(pty.read(5, 100), rahmen({0}));  // the greeting, never answered
    Seitenports &ports = *form->seitenports();
    EXPECT_FALSE(ports.IOOpen);
    EXPECT_FALSE(ports.IOComPort.Active());
    form->bereiche()->PLCLEDSetOn = 0xFFFF;
    leds(4);
    EXPECT_FALSE(ports.IORunning);
    form.reset();
    EXPECT_TRUE(pty.readAll(50).isEmpty());  // neither LEDs nor outputs, not even at the end
}

TEST_F(Timer, TheLedTimerLeavesAnUnchangedPictureAloneAndDrawsItWholeAfterADialog)
{
    starten();
    TZeichenblatt &blatt = *form->zyklus()->aktuellesBild()->blatt;
    // This first tick may still draw; the four after it must find nothing changed.
    form->LEDTimerTimer();
    for (int k = 0; k < 4; ++k) {
        form->LEDTimerTimer();
        EXPECT_EQ(blatt.GezeichneteObjekte(), 0) << k;
    }
    form->DialogOffen = true;
    // A tick while a dialog is open, so that the next one, with the dialog gone, has to draw the
    // whole picture and not just changes.
    form->LEDTimerTimer();
    form->DialogOffen = false;
    form->LEDTimerTimer();
    EXPECT_EQ(blatt.GezeichneteObjekte(), blatt.count());
    // The picture file lists nothing between its first and last record, so the output area is
    // checked as well as the object count.
    EXPECT_FALSE(blatt.Ausgabebereich().isEmpty());
}
