// The fixed PLC areas cycle by cycle against a scripted PLC memory: every word
// and bit of the block from the PLC, the block to the PLC and when it goes,
// acknowledgements, LEDs, the operating-message register and the user register.
#include "Meldungsplatzhalter.h"
#include "RecordingSystemClock.h"
#include "ScopedService.h"
#include "SpsTestHilfen.h"

#include <gtest/gtest.h>

using namespace qvx::rt;
using testhilfe::Benutzer;
using testhilfe::Leds;
using testhilfe::Melden;
using testhilfe::Quittung;

namespace {

// Words of the block from the PLC and to the PLC.
constexpr int Bildwunsch = 0, Ebene = 1, Steuerwort = 2, Alarmwort = 3, JahrMonat = 18, TagStunde = 19,
              MinuteSekunde = 20, Kommando = 21;
// Words of the block to the PLC. Status carries the focused field's number in its high byte, with
// bit 1 set while the history holds more than 500 entries. Tasten4 echoes the command bits.
// Quittiert is the first of 15 words with one acknowledgement bit per alarm, so alarm 20 is bit 4
// of word 6 + 1.
constexpr int BildIst = 0, Status = 1, Tasten4 = 5, Quittiert = 6;

// Each test gets its own project, PLC memory and main cycle from Bereiche. A test puts words into
// the PLC memory, runs cycles, and then checks the runtime's state, the journal or the words that
// came back to the PLC.
class Sps : public ::testing::Test, public testhilfe::Bereiche {
protected:
    void TearDown() override { Settings.AccessHistory = true; }

    // One cycle with the word set, then the next ones with it as given.
    void zyklen(int wort, uint16_t wert, int mal = 1)
    {
        // The word stays in the PLC memory after the call. A test that wants a fresh edge has to
        // write 0 and run a cycle first.
        plcWort(wort, wert);
        zyklusLaufen(mal);
    }
    QStringList eintraege() { return journal().eintraege(); }
    // The echo of the command bits as the next regular block brings it to the PLC.
    uint16_t echo()
    {
        // 14 ticks make up the 1400 ms of the block's timer, so the cycle that follows sends a
        // block even if nothing has changed.
        for (int tick = 0; tick < 14; ++tick)
            swtimer_tick();
        zyklusLaufen();
        // 0x0D keeps bits 0, 2 and 3: delete history, alarm reset and set clock. A different bit
        // in this word does not show here, so a test for one has to read the whole word.
        return anSps(Tasten4) & 0x0D;
    }
    // bedienen counts send orders under the word index they start at, so the send that clears the
    // message register or writes the user number is not counted here.
    int sendungen() { return gesendet[testhilfe::Schreiben]; }

    // Declared before uhrDienst, which refers to it. Members are destroyed in reverse order, so
    // the clock outlives the service object.
    qvx::RecordingSystemClock uhr;
    ScopedService<qvx::SystemClock> uhrDienst{uhr};
};

// An input field with its field number.
class Eingabe : public TzEditObj {
public:
    explicit Eingabe(int32_t feld)
    {
        // The number a focus request of the PLC is matched against, and which the runtime reports
        // back in the status word.
        EingabeFeldNummer = feld;
        setVisible(true);
    }
    uint8_t getkennung() const override { return 18; }
    // As an input/output field: an input object while its level is released.
    bool bin_eingabeobj() const override { return BenutzerEingabeFreigabe(); }
    void setfocus(bool an) override
    {
        // The base class does its part first. The flag then lets a test see that the old field was
        // told to give the focus up, which FokusObjekt alone would not show.
        TzEditObj::setfocus(an);
        fokus = an;
    }
    bool fokus = false;
};

} // namespace

// ---------------------------------------------------------------- block from the PLC

TEST_F(Sps, ThePictureRequestChangesThePictureAndTheLevelIsTaken)
{
    // Written without running a cycle, so that level and picture request arrive together in the
    // one cycle of the next line.
    plcWort(Ebene, 7);
    zyklen(Bildwunsch, 2);
    EXPECT_EQ(zyklus.AktBildNummer, 2);
    EXPECT_EQ(zyklus.PLCEbene, 7);
    EXPECT_TRUE(journal().enthaelt(QStringLiteral("Ereignis|Steuerung|Bildwechsel durch Steuerung")));
    // 0 asks for nothing; an unknown picture is not followed.
    zyklen(Bildwunsch, 0);
    EXPECT_EQ(zyklus.AktBildNummer, 2);
    zyklen(Bildwunsch, 99);
    EXPECT_EQ(zyklus.AktBildNummer, 2);
    for (int w = 0; w < 22; ++w)
        EXPECT_EQ(bereiche.TransferblockLesen(w), plc.wert(testhilfe::Lesen + w)) << w;
}

// Words the driver cannot address are never read: their place in the image may
// hold another address's words, which must not ask for a picture.
TEST_F(Sps, WordsOfTheBlockTheDriverCannotAddressReadAs0)
{
    // Just the first word is marked. durchlauf still hands over all 22 words, the requested
    // picture 2 among them, so the block itself must answer 0 for the marked one.
    exchange.markUnreachable(projekt.TransReadAdrHi, uint16_t(projekt.TransReadAdrLo + Bildwunsch), 1);
    plcWort(Ebene, 7);
    zyklen(Bildwunsch, 2);
    EXPECT_EQ(zyklus.AktBildNummer, 1);
    EXPECT_EQ(bereiche.TransferblockLesen(Bildwunsch), 0);
    EXPECT_EQ(bereiche.TransferblockLesen(Ebene), 7) << "the words it can address are read";
    exchange.clearUnreachable();
    zyklen(Bildwunsch, 2);
    EXPECT_EQ(zyklus.AktBildNummer, 2);
}

TEST_F(Sps, NothingIsEvaluatedWithoutTheBlockFromThePlc)
{
    // The three words set below would each leave a trace if the block were evaluated: bit 5 of the
    // control word lights LED value 1, alarm word bit 0 raises alarm 0, and the request shows
    // picture 2.
    projekt.TransReadEnable = false;
    plcWort(Steuerwort, 0x0020);
    plcWort(Alarmwort, 1);
    zyklen(Bildwunsch, 2);
    EXPECT_EQ(zyklus.AktBildNummer, 1);
    EXPECT_EQ(bereiche.PLCLEDSetOn, 0);
    EXPECT_TRUE(alarme().gekommen.empty());
}

TEST_F(Sps, ControlBitsAndTheLedRegisterLightTheKeys)
{
    // Bits 5 and 6 of the control word light values 1 and 2, bits 9 and 10 flash them. Bits 7 and
    // 8 light, and bits 11 and 12 flash, values that depend on the terminal type. The result is
    // ored with the LED register: 0x0220 gives 1 lit and 1 flashing, which with 0x0100 in both
    // register words makes 0x0101 twice.
    const struct {
        const char *name;
        const char *terminal;
        uint16_t steuerwort, ledAn, ledBlink;
        uint16_t an, blink;
    } faelle[] = {
        {"register only", "ZEP302", 0, 0x1234, 0x0F00, 0x1234, 0x0F00},
        {"values 1 and 2", "ZEP302", 0x0060, 0, 0, 3, 0},
        {"flashing 1 and 2", "ZEP302", 0x0600, 0, 0, 0, 3},
        {"ZEP302 own values", "ZEP302", 0x1980, 0, 0, 32 | 64, 32 | 64},
        {"ZEP603 own values", "ZEP603", 0x0180, 0, 0, 64 | 128, 0},
        {"Basic10 own values", "etBasic10_On_KVRA12", 0x1800, 0, 0, 0, 64 | 128},
        {"ZEP802 own values", "ZEP802", 0x0100, 0, 0, 512, 0},
        {"Basic12 own values", "etBasic12_On_KVRA12", 0x0880, 0, 0, 256, 256},
        {"other terminal", "ZEP100", 0x1980, 0, 0, 0, 0},
        {"ored into the register", "ZEP302", 0x0220, 0x0100, 0x0100, 0x0101, 0x0101},
        {"bits 0 to 4 light nothing", "ZEP302", 0x001F, 0, 0, 0, 0},
    };
    // The rows share one fixture. Each sets the terminal, both register words and the control word
    // anew, so nothing carries over from the row before.
    for (const auto &f : faelle) {
        projekt.terminaltyp = QString::fromLatin1(f.terminal);
        plc.setzen(Leds, f.ledAn);
        plc.setzen(Leds + 1, f.ledBlink);
        zyklen(Steuerwort, f.steuerwort);
        EXPECT_EQ(bereiche.PLCLEDSetOn, f.an) << f.name;
        EXPECT_EQ(bereiche.PLCLEDSetFl, f.blink) << f.name;
    }
    // Without the LED register the control bits still light the keys: bit 6 gives value 2.
    projekt.LEDRegEnable = false;
    zyklen(Steuerwort, 0x0040);
    EXPECT_EQ(bereiche.PLCLEDSetOn, 2);
}

TEST_F(Sps, Bit13ReleasesTheScreenOffCountdown)
{
    // The release follows the level of the bit in both directions; it is not latched.
    zyklen(Steuerwort, 0x2000);
    EXPECT_TRUE(bereiche.PLCBildschirmFreigabe);
    zyklen(Steuerwort, 0);
    EXPECT_FALSE(bereiche.PLCBildschirmFreigabe);
}

TEST_F(Sps, Bit14LogsTheUserOffOnceAndSendsNobody)
{
    tUserItem schicht;
    schicht.Benutzername = QStringLiteral("SCHICHT1");
    schicht.Kennung = 42;
    benutzer().CurrentUser = &schicht;
    // This queues an order, and the PLC memory changes when bedienen serves it. The 42 is the
    // starting point that makes the later 0 a visible result of the log-off.
    bereiche.Benutzerkennung_senden();
    bedienen();
    ASSERT_EQ(plc.wert(Benutzer), 42);
    zyklusLaufen();
    zyklen(Bildwunsch, 3);
    ASSERT_EQ(zyklus.AktBildNummer, 3);
    // The request for picture 3 is withdrawn first, so that the return to picture 1 can be put
    // down to the log-off.
    plcWort(Bildwunsch, 0);
    zyklen(Steuerwort, 0x4000, 2);  // set in two blocks in a row
    EXPECT_EQ(benutzer().CurrentUser, nullptr);
    // Nobody logged on is reported as number 0.
    EXPECT_EQ(plc.wert(Benutzer), 0);
    EXPECT_EQ(zyklus.AktBildNummer, 1);  // the start picture
    EXPECT_EQ(journal().eintraege().filter(QStringLiteral("automatisch abgemeldet")),
              QStringList{QStringLiteral("Information|Benutzerverwaltung|Benutzer [SCHICHT1] wurde automatisch abgemeldet")});
    // Without a logged-on user the bit does nothing.
    zyklen(Steuerwort, 0);
    // A new rising edge, this time with no current user: the journal keeps its single log-off
    // entry.
    zyklen(Steuerwort, 0x4000);
    EXPECT_EQ(journal().eintraege().filter(QStringLiteral("automatisch abgemeldet")).size(), 1);
}

TEST_F(Sps, Bit15RestartsTheLogOffTimeOnEachRisingEdge)
{
    // Three cycles with the bit held count as one edge. After the cycle with 0 the next 1 is the
    // second, hence 2 in the end.
    zyklen(Steuerwort, 0x8000, 3);
    zyklen(Steuerwort, 0);
    zyklen(Steuerwort, 0x8000);
    EXPECT_EQ(benutzer().abmeldezeitNeu, 2);
}

TEST_F(Sps, TheFocusRequestMovesTheFocusToThatField)
{
    TZeichenblatt &b = blatt(1);
    // The sheet takes ownership of the field. The returned pointer is kept to look at its flag
    // later and to compare it with FokusObjekt.
    auto *erstes = static_cast<Eingabe *>(b.AddGrafik(std::make_unique<Eingabe>(5)));
    auto *zweites = static_cast<Eingabe *>(b.AddGrafik(std::make_unique<Eingabe>(9)));
    // With no request pending, the cycle gives the focus to the first input field. The request
    // below therefore has to move it away from there.
    zyklusLaufen();
    ASSERT_EQ(FokusObjekt, erstes);
    // The field number is the high byte of the command word: 9 << 8 is 0x0900. The low byte stays
    // 0, so no command is given along with it.
    zyklen(Kommando, 9 << 8);
    EXPECT_EQ(FokusObjekt, zweites);
    EXPECT_FALSE(erstes->fokus);
    EXPECT_TRUE(zweites->fokus);
    // FokusFeldNummer is checked one cycle after the focus has moved.
    zyklusLaufen();
    EXPECT_EQ(zyklus.FokusFeldNummer, 9);
    // The request holds only when it changes: the operator may move on.
    zweites->setfocus(false);
    erstes->setfocus(true);
    FokusObjekt = erstes;
    // The PLC still holds 9 << 8 here. If the request worked by its level, these cycles would pull
    // the focus back to field 9.
    zyklusLaufen(2);
    EXPECT_EQ(FokusObjekt, erstes);
    zyklen(Kommando, 0);
    zyklen(Kommando, 7 << 8);  // no such field
    EXPECT_EQ(FokusObjekt, erstes);
}

// A field locked for the user (level 2; the PLC gives 25) keeps its number,
// but a request for it moves no focus there; once released it takes it.
TEST_F(Sps, AFocusRequestForALockedFieldLeavesTheFocusWhereItIs)
{
    TZeichenblatt &b = blatt(1);
    auto *erstes = static_cast<Eingabe *>(b.AddGrafik(std::make_unique<Eingabe>(1)));
    auto *gesperrt = static_cast<Eingabe *>(b.AddGrafik(std::make_unique<Eingabe>(2)));
    // The lock needs both settings: the switch that makes the field look at its level, and the
    // level itself.
    gesperrt->PWEbeneEnabled = true;
    gesperrt->PasswortEbene = 2;
    zyklusLaufen();
    ASSERT_EQ(FokusObjekt, erstes);
    ASSERT_FALSE(gesperrt->BenutzerEingabeFreigabe());
    // Two cycles, so that a wrongly moved focus would also have reached FokusFeldNummer, which is
    // checked below.
    zyklen(Kommando, 2 << 8, 2);
    EXPECT_EQ(FokusObjekt, erstes);
    EXPECT_FALSE(gesperrt->fokus);
    EXPECT_EQ(zyklus.FokusFeldNummer, 1);
    // The same number 2 is requested again below. It has to go through 0 to count as a change.
    zyklen(Kommando, 0);
    gesperrt->PasswortEbene = 25;
    zyklen(Kommando, 2 << 8);
    EXPECT_EQ(FokusObjekt, gesperrt);
    zyklusLaufen();
    EXPECT_EQ(zyklus.FokusFeldNummer, 2);
}

// ---------------------------------------------------------------- commands

TEST_F(Sps, TheHistoryIsDeletedOncePerCommandAndEchoedWhileItIsSet)
{
    // Held for three cycles, the command deletes once. echo() then runs a further cycle with the
    // bit still set and finds it in the block.
    zyklen(Kommando, 0x01, 3);
    EXPECT_EQ(historie().geloescht, 1);
    EXPECT_EQ(echo(), 0x01);
    zyklen(Kommando, 0);
    EXPECT_EQ(echo(), 0);
    // With the access switched off, a new edge of the command leaves the history alone and the
    // count stays at 1.
    settings.AccessHistory = false;
    zyklen(Kommando, 0x01);
    EXPECT_EQ(historie().geloescht, 1);
}

TEST_F(Sps, TheClockIsSetOncePerCommandAndEchoedWhileItIsHeld)
{
    // The time comes as BCD, two digits to a byte: 0x2403 is year 24 and month 3, 0x0514 day 5 and
    // hour 14, 0x0503 minute 5 and second 3. That makes 5 March 2024, 14:05:03.
    plcWort(JahrMonat, 0x2403);
    plcWort(TagStunde, 0x0514);
    plcWort(MinuteSekunde, 0x0503);
    zyklen(Kommando, 0x08, 10);
    ASSERT_EQ(uhr.setTimes.size(), 1);
    EXPECT_EQ(uhr.setTimes[0], QDateTime(QDate(2024, 3, 5), QTime(14, 5, 3, 0)));
    EXPECT_EQ(echo(), 0x08);
    EXPECT_EQ(uhr.setTimes.size(), 1);
    zyklen(Kommando, 0);
    EXPECT_EQ(echo(), 0);
    // The years 91 to 99 are of the last century.
    plcWort(JahrMonat, 0x9912);
    // Day and time still stand in the PLC from before, so 0x9912 alone turns the date into 5
    // December 1999.
    zyklen(Kommando, 0x08);
    ASSERT_EQ(uhr.setTimes.size(), 2);
    EXPECT_EQ(uhr.setTimes[1].date(), QDate(1999, 12, 5));
}

TEST_F(Sps, AClockThatCannotBeSetIsJournalledAndNotEchoed)
{
    using qvx::ClockError;
    // The rows without a text in verweigert hold a time that does not exist or is not BCD, and are
    // refused before the clock is asked. The last two hold a valid time, and it is the clock that
    // refuses. The final count of 2 requests rests on this split.
    const struct {
        const char *name;
        uint16_t jahrMonat, tagStunde, minuteSekunde;
        const char *verweigert;
        ClockError::Kind art;
        const char *grund;  // how the journal ends
    } faelle[] = {
        {"month 13", 0x2413, 0x0514, 0x0503, nullptr, ClockError::SystemFailure, nullptr},
        {"30 February", 0x2402, 0x3014, 0x0503, nullptr, ClockError::SystemFailure, nullptr},
        {"hour 24", 0x2403, 0x0524, 0x0503, nullptr, ClockError::SystemFailure, nullptr},
        {"no BCD digit", 0x2403, 0x0A14, 0x0503, nullptr, ClockError::SystemFailure, nullptr},
        {"second 60", 0x2403, 0x0514, 0x0560, nullptr, ClockError::SystemFailure, nullptr},
        {"failed in the system", 0x2403, 0x0514, 0x0503, "Invalid argument", ClockError::SystemFailure,
         "Uhr nicht gestellt: Fehler des Systems: Invalid argument"},
        {"not permitted", 0x2403, 0x0514, 0x0503,
         "Setting the clock is not permitted: the program lacks the CAP_SYS_TIME capability", ClockError::NotPermitted,
         "Uhr nicht gestellt: die Runtime hat nicht das Recht, die Uhr des Systems zu stellen (CAP_SYS_TIME)"},
    };
    for (const auto &f : faelle) {
        // fromLatin1 turns a null pointer into a null string, so for those rows the clock has no
        // failure to report.
        uhr.failure = QString::fromLatin1(f.verweigert);
        uhr.failureKind = f.art;
        plcWort(JahrMonat, f.jahrMonat);
        plcWort(TagStunde, f.tagStunde);
        plcWort(MinuteSekunde, f.minuteSekunde);
        // The journal grows over all rows. The length taken here cuts out the entries of this row.
        const qsizetype vorher = eintraege().size();
        // The command is held for three cycles and for one more inside echo(). A single entry
        // shows that a refused command is not tried again while it stands.
        zyklen(Kommando, 0x08, 3);
        EXPECT_EQ(echo(), 0) << f.name;
        const QStringList neu = eintraege().mid(vorher);
        ASSERT_EQ(neu.size(), 1) << f.name;
        EXPECT_TRUE(neu[0].startsWith(QStringLiteral("Fehler|Steuerung|Uhr nicht gestellt"))) << f.name;
        if (f.grund) {
            EXPECT_EQ(neu[0], QStringLiteral("Fehler|Steuerung|") + QString::fromUtf8(f.grund)) << f.name;
        }
        // Back to 0, so that the next row's command is a new edge.
        zyklen(Kommando, 0);
    }
    EXPECT_EQ(uhr.setTimes.size(), 2);  // the refused ones were asked for
}

TEST_F(Sps, AnUnknownCommandBitIsJournalledOnceAndNotEchoed)
{
    // The bits of the command byte other than 0, 2 and 3, which are the known commands.
    for (const int bit : {1, 4, 5, 6, 7}) {
        const qsizetype vorher = eintraege().size();
        zyklen(Kommando, uint16_t(1u << bit), 3);
        EXPECT_EQ(echo(), 0) << bit;
        // The whole word is checked as well, because the mask in echo() would hide these bits. It
        // relies on the echo() call above having brought a regular block to the PLC.
        EXPECT_EQ(anSps(Tasten4), 0) << bit;
        EXPECT_EQ(eintraege().mid(vorher),
                  QStringList{QStringLiteral("Fehler|Steuerung|Unbekanntes Kommando der Steuerung: Bit %1 im Kommandobyte")
                                  .arg(bit)})
            << bit;
        zyklen(Kommando, 0);
    }
}

TEST_F(Sps, AlarmBitsRaiseAndLetGoTheirAlarms)
{
    // For alarm 17 the recording list returns true from AlarmEnable, which is how the runtime
    // learns that an alarm interrupts.
    alarme().unterbrechend = {17};
    plcWort(Alarmwort, 0x0001);
    plcWort(Alarmwort + 1, 0x0002);
    plcWort(Alarmwort + 14, 0x8000);
    zyklusLaufen();
    // The alarm number is word * 16 + bit: bit 1 of word 1 is 17, and bit 15 of word 14 is 14 * 16
    // + 15 = 239, the highest the 15 words can carry.
    EXPECT_EQ(alarme().gekommen, (std::vector<int>{0, 17, 239}));
    EXPECT_TRUE(alarme().gegangen.empty());  // none was active
    EXPECT_TRUE(bereiche.AlarmVorhanden());
    EXPECT_GT(alarme().gezeichnet, 0);
    // Alarm 17 interrupts: the alarm panel over the picture.
    EXPECT_EQ(zyklus.PanelZustand, 1);
    EXPECT_TRUE(form.alarmpanel);
    EXPECT_FALSE(blatt(1).visible());
    // Clears the recorded calls but keeps the entries in the list, so the letting go is judged on
    // its own.
    alarme().vergessen();
    for (int w : {0, 1, 14})
        plcWort(Alarmwort + w, 0);
    zyklusLaufen();
    EXPECT_EQ(alarme().gegangen, (std::vector<int>{0, 17, 239}));
    // Unacknowledged entries stay: the panel too.
    EXPECT_EQ(zyklus.PanelZustand, 1);
    for (tActiveAlarmObj &e : alarme().eintraege)
        e.setQuittiert(true);
    // The argument is a place in the list, not an alarm number. All three alarms have gone, so
    // each call removes the entry at 0 and the next one moves up. With the last entry the panel
    // closes, without another cycle.
    bereiche.AlarmQuitierung(0);
    bereiche.AlarmQuitierung(0);
    bereiche.AlarmQuitierung(0);
    EXPECT_FALSE(bereiche.AlarmVorhanden());
    EXPECT_EQ(zyklus.PanelZustand, 0);
    EXPECT_FALSE(form.alarmpanel);
    EXPECT_TRUE(blatt(1).visible());
}

TEST_F(Sps, AlarmResetLetsTheActiveAlarmsGoAndHoldsTheBitsWhileSet)
{
    // Alarms 0 and 1 are active before the reset, so that it has something to let go.
    zyklen(Alarmwort, 0x0003);
    ASSERT_EQ(alarme().nummern(), (std::vector<int>{0, 1}));
    alarme().vergessen();
    plcWort(Alarmwort, 0x0007);  // alarm 2 comes meanwhile
    // The alarm bits stay set in the PLC throughout. While the command stands they are not
    // evaluated, otherwise the list would fill again in the next cycle and alarm 2 would come in.
    zyklen(Kommando, 0x04, 3);
    EXPECT_EQ(alarme().alleGegangen, 1);
    EXPECT_TRUE(alarme().eintraege.empty());
    EXPECT_TRUE(alarme().gekommen.empty());
    EXPECT_EQ(echo(), 0x04);
    // With the command gone, the bits that are still set count as new: alarms 0 and 1 come back
    // and alarm 2 is raised for the first time.
    zyklen(Kommando, 0);
    EXPECT_EQ(echo(), 0);
    EXPECT_EQ(alarme().nummern(), (std::vector<int>{0, 1, 2}));
}

// ---------------------------------------------------------------- block to the PLC

TEST_F(Sps, TheBlockGoesAtOnceAndThenEvery1400ms)
{
    zyklusLaufen();
    ASSERT_EQ(sendungen(), 1);
    EXPECT_EQ(anSps(BildIst), 1);
    EXPECT_EQ(anSps(Status), 0x0001);
    // 13 ticks are 1300 ms, one short of the timer. A cycle runs after each tick to show that none
    // of them sends early.
    for (int tick = 1; tick <= 13; ++tick) {
        swtimer_tick();
        zyklusLaufen();
    }
    EXPECT_EQ(sendungen(), 1);
    swtimer_tick();
    zyklusLaufen();
    EXPECT_EQ(sendungen(), 2);
    // No tick passes in these cycles, so running the cycle more often does not send more often.
    zyklusLaufen(3);
    EXPECT_EQ(sendungen(), 2);
}

TEST_F(Sps, TheBlockGoesInTheFirstCycleAfterAChange)
{
    auto *feld = static_cast<Eingabe *>(blatt(2).AddGrafik(std::make_unique<Eingabe>(12)));
    zyklusLaufen();
    // The rows build on each other: picture 2 and field 13 stay for the later ones. In the status
    // word 0x0C01 is field 12 with bit 0 set, and 0x0D03 is field 13 with bit 1 added for 501
    // history entries. At exactly 500 that bit is off again.
    const struct {
        const char *name;
        std::function<void()> aendern;
        uint16_t bildIst, status;
    } faelle[] = {
        {"picture", [&] { plcWort(Bildwunsch, 2); }, 2, 0x0C01},
        {"focused field", [&] { feld->EingabeFeldNummer = 13, FokusObjekt = nullptr; }, 2, 0x0D01},
        {"history beyond 500", [&] { historie().anzahl = 501; }, 2, 0x0D03},
        {"history back to 500", [&] { historie().anzahl = 500; }, 2, 0x0D01},
    };
    for (const auto &f : faelle) {
        // No timer tick runs in this loop, so an additional send can come from the change alone.
        const int vorher = sendungen();
        f.aendern();
        zyklusLaufen(2);  // the picture changes in the first cycle and is sent in the second
        EXPECT_EQ(sendungen(), vorher + 1) << f.name;
        EXPECT_EQ(anSps(BildIst), f.bildIst) << f.name;
        EXPECT_EQ(anSps(Status), f.status) << f.name;
    }
    // A list panel shows: picture 0.
    zyklus.PanelZustand = 3;
    // zyklusLaufen sets PLCBildIst to 0 before the cycle while PanelZustand is not 0, and the
    // changed value goes out in that same cycle.
    zyklusLaufen();
    EXPECT_EQ(anSps(BildIst), 0);
}

TEST_F(Sps, TheBlockIsWrittenInTheCouplingsByteOrder)
{
    // Set before the first cycle, as that one already sends the block.
    settings.SPSChangeByteInWord = true;
    zyklusLaufen();
    uint8_t bytes[2];
    // The raw bytes are read from the write image because a word value would hide their order.
    // Status 0x0001 must lie there as 01 00.
    exchange.readWriteImage(testhilfe::Schreiben + Status, bytes, 1);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x00);
    // The timer runs out below, but with the block switched off the count stays at the one send
    // from before.
    projekt.TransWriteEnable = false;
    for (int i = 0; i < 14; ++i)
        swtimer_tick();
    zyklusLaufen();
    EXPECT_EQ(sendungen(), 1);
}

TEST_F(Sps, AcknowledgedAlarmsGoToThePlc)
{
    plcWort(Alarmwort, 1 << 3);
    plcWort(Alarmwort + 1, 1 << 4);
    zyklusLaufen();
    using A = testhilfe::AlarmListe;
    // One entry of each kind: 3 is active and acknowledged, 20 is active and not acknowledged, 239
    // has gone and is acknowledged. The bits depend on the acknowledgement alone, so 3 and 239 are
    // expected.
    alarme().eintraege = {A::eintrag(3, true, true), A::eintrag(20, true, false), A::eintrag(239, false, true)};
    std::array<uint16_t, 15> bits{};
    bereiche.AlarmGetQuittierung(bits);
    std::array<uint16_t, 15> erwartet{};
    erwartet[0] = 1 << 3;
    erwartet[14] = 0x8000;
    EXPECT_EQ(bits, erwartet);
    // The operator acknowledges an alarm that is still there: with the next regular block.
    alarme().eintraege[1].setQuittiert(false);
    const int vorher = sendungen();
    // Index 1 is alarm 20. It is still active, so the entry stays in the list and its bit can wait
    // for the next regular block.
    bereiche.AlarmQuitierung(1);
    bedienen();
    EXPECT_EQ(sendungen(), vorher);
    EXPECT_TRUE(alarme().eintraege[1].Quittiert());
    // One that has gone: sent at once with its bit, then removed; the next cycle sends nothing more.
    alarme().eintraege[2].setQuittiert(false);
    // Index 2 is alarm 239, which has gone. Its entry is about to be removed and with it the
    // source of its bit, so the block has to go out before that.
    bereiche.AlarmQuitierung(2);
    bedienen();
    EXPECT_EQ(sendungen(), vorher + 1);
    EXPECT_EQ(anSps(Quittiert + 14), 0x8000);
    // The bit of alarm 20, held back above, travels in the same block.
    EXPECT_EQ(anSps(Quittiert + 1), 1 << 4);
    EXPECT_EQ(alarme().nummern(), (std::vector<int>{3, 20}));
    bereiche.AlarmQuitierung(7);  // no such entry
    EXPECT_EQ(alarme().Count(), 2);
    // Removing alarm 239 changes the acknowledgement bits once more, but that change alone must
    // not cause another send.
    zyklusLaufen();
    EXPECT_EQ(sendungen(), vorher + 1);
}

TEST_F(Sps, ThePlcAcknowledgesAlarmsCollectively)
{
    using A = testhilfe::AlarmListe;
    // 3 is active, 20 and 21 have gone, and only 21 is acknowledged. This covers marking, removing
    // and the case in which nothing is left to do.
    alarme().eintraege = {A::eintrag(3, true, false), A::eintrag(20, false, false), A::eintrag(21, false, true)};
    plcWort(Alarmwort, 1 << 3);
    zyklusLaufen();
    const int vorher = sendungen();
    // Alarm 21 is acknowledged already: no send.
    plc.setzen(Quittung + 1, 1 << 5);
    // Bit 5 of word 1 is alarm 16 + 5 = 21.
    zyklusLaufen();
    EXPECT_EQ(sendungen(), vorher);
    // 3 and 20: marked, sent at once, the gone ones removed.
    plc.setzen(Quittung, 1 << 3);
    plc.setzen(Quittung + 1, 1 << 4 | 1 << 5);
    zyklusLaufen();
    EXPECT_EQ(sendungen(), vorher + 1);
    EXPECT_EQ(anSps(Quittiert), 1 << 3);
    EXPECT_EQ(anSps(Quittiert + 1), 1 << 4 | 1 << 5);
    // Alarm 3 stays because it is still active. Both gone entries are removed, 21 too, though it
    // was acknowledged before.
    EXPECT_EQ(alarme().nummern(), std::vector<int>{3});
    EXPECT_TRUE(alarme().eintraege[0].Quittiert());
    // The PLC leaves its bits standing. Entries that are marked already must not set off a send in
    // each cycle.
    zyklusLaufen(3);
    EXPECT_EQ(sendungen(), vorher + 1);
    // The bit for alarm 3 is still set in the PLC. With the area switched off it no longer marks
    // the entry.
    projekt.QBitsReadEnable = false;
    alarme().eintraege[0].setQuittiert(false);
    zyklusLaufen();
    EXPECT_FALSE(alarme().eintraege[0].Quittiert());
}

// ---------------------------------------------------------------- user register

TEST_F(Sps, TheUserRegisterCarriesTheLoggedOnUsersNumber)
{
    tUserItem meister;
    meister.Benutzername = QStringLiteral("MEISTER");
    meister.Kennung = 0x1234;
    benutzer().CurrentUser = &meister;
    bereiche.Benutzerkennung_senden();
    bedienen();
    EXPECT_EQ(plc.wert(Benutzer), 0x1234);
    // Without a current user the register is written with 0, so the PLC does not keep the last
    // user's number.
    benutzer().CurrentUser = nullptr;
    bereiche.Benutzerkennung_senden();
    bedienen();
    EXPECT_EQ(plc.wert(Benutzer), 0);
    // With the register switched off the 0 from before stays, although a user is logged on again.
    projekt.BenutzerRueckAktiv = false;
    benutzer().CurrentUser = &meister;
    bereiche.Benutzerkennung_senden();
    bedienen();
    EXPECT_EQ(plc.wert(Benutzer), 0);
}

// ---------------------------------------------------------------- operating-message register

namespace {

// Adds to Sps a project with two message texts: 7 with three placeholders, 8 with none.
class Melderegister : public Sps {
protected:
    void SetUp() override
    {
        projekt.MeldeTexte = {{7, QStringLiteral("Druck {%1##.#} bar, Stueck {%2###}, Rest {%3}")},
                              {8, QStringLiteral("Tank leer")}};
    }
    // The register's words as they lie in memory (low byte first).
    void register_(const std::vector<uint16_t> &worte)
    {
        // setzen stores the high byte first, so each word is swapped beforehand: 0x1234 goes in as
        // 0x3412 and lies in memory as 34 12. Words beyond the given ones keep what an earlier
        // message left there.
        for (size_t k = 0; k < worte.size(); ++k)
            plc.setzen(Melden + int(k), uint16_t(worte[k] << 8 | worte[k] >> 8));
    }
    // Leaves out the other kinds of entry, such as picture changes and errors.
    QStringList meldungen() { return eintraege().filter(QStringLiteral("Betriebsmeldung|")); }
};

} // namespace

TEST_F(Melderegister, ANumberedMessageIsJournalledOnceWithThePlcsTimeAndCleared)
{
    // A journal that also keeps date and time of each entry and then passes it on to the recording
    // journal.
    struct Mit : testhilfe::Journal {
        QStringList zeiten;
        void insert(const QString &d, const QString &z, const QString &a, const QString &b, const QString &m) override
        {
            zeiten << d + QLatin1Char(' ') + z;
            testhilfe::Journal::insert(d, z, a, b, m);
        }
    };
    // Replaced before the first cycle. Mit derives from Journal, so the cast in journal() still
    // holds.
    projekt.BetriebsMeldungen = std::make_unique<Mit>();
    // Word 0 is the message number. The BCD words after it are hour and minute (14:05), month and
    // day (March 9), second and year (03, 24). Then come the values, two words each with the high
    // word first: 1234, 42 and 99. With one decimal 1234 would be 123.4, five characters for a
    // pattern of four, hence the asterisks.
    register_({7, 0x1405, 0x0309, 0x0324, 0, 1234, 0, 42, 0, 99});
    // The message passes through several cycles: its number is seen, the remaining words are
    // ordered and fetched, then it is journalled and cleared in the PLC.
    zyklusLaufen(6);
    ASSERT_EQ(meldungen(), QStringList{QStringLiteral("Betriebsmeldung|Steuerung|Druck **** bar, Stueck  42, Rest 99")});
    EXPECT_EQ(static_cast<Mit &>(*projekt.BetriebsMeldungen).zeiten.back(), QStringLiteral("09.03.2024 14:05:03"));
    EXPECT_EQ(plc.wert(Melden), 0);  // cleared in the PLC
    // After the clearing, further cycles must not journal the same message again.
    zyklusLaufen(5);
    EXPECT_EQ(meldungen().size(), 1);
    // The next one.
    register_({8, 0x0000, 0x0001, 0x0100});
    zyklusLaufen(6);
    EXPECT_EQ(meldungen().size(), 2);
    EXPECT_EQ(meldungen().back(), QStringLiteral("Betriebsmeldung|Steuerung|Tank leer"));
}

TEST_F(Melderegister, AMessageNumberWithoutTextIsNamed)
{
    // 77 is not among the texts. The entry shows the number padded to three places.
    register_({77});
    zyklusLaufen(4);
    EXPECT_EQ(meldungen(),
              QStringList{QStringLiteral("Betriebsmeldung|Steuerung|Wrong operating message number [ 77] from PLC received !")});
}

TEST_F(Melderegister, AFreeTextIsFetchedWithAllItsCharacters)
{
    // In the head word 0xFF in the high byte marks a free text and the low byte gives its number
    // of characters. Bytes above 0x7F are read as Windows-1252, where 0x80 is the euro sign, and a
    // zero byte ends the text early.
    const struct {
        const char *name;
        uint16_t kopf;
        const char *text;
        const char *erwartet;
    } faelle[] = {
        {"six characters", 0xFF06, "Pumpe1", "Pumpe1"},
        {"seven characters", 0xFF07, "Ventil3", "Ventil3"},
        {"ANSI characters", 0xFF04, "\xC4\xD6\xDC\x80", "ÄÖÜ€"},
        {"padded with nothing", 0xFF06, "ab\0\0\0\0", "ab"},
    };
    for (const auto &f : faelle) {
        std::vector<uint16_t> worte{f.kopf};
        const int zeichen = f.kopf & 0xFF;
        // Two characters share a word, the first in the low byte: "Pu" becomes 0x7550. With an odd
        // count the last high byte is 0, so seven characters take four words.
        for (int k = 0; k < zeichen; k += 2)
            worte.push_back(uint16_t(uint8_t(f.text[k]) | (k + 1 < zeichen ? uint8_t(f.text[k + 1]) : 0) << 8));
        // 0x4141 reads as "AA" and would show up in the journal if more than the announced
        // characters were taken.
        worte.push_back(0x4141);  // beyond the text
        register_(worte);
        const qsizetype vorher = meldungen().size();
        zyklusLaufen(5);
        ASSERT_EQ(meldungen().size(), vorher + 1) << f.name;
        EXPECT_EQ(meldungen().back(), QStringLiteral("Betriebsmeldung|Steuerung|") + QString::fromUtf8(f.erwartet))
            << f.name;
    }
}

TEST_F(Melderegister, AFailedFetchIsAskedAgainAndAFailedClearingRepeated)
{
    register_({8, 0, 0, 0});
    // The steps of zyklusLaufen are written out here so that the orders before the cycle succeed
    // and only the one queued by _main fails.
    bedienen();
    durchlauf();
    zyklus._main();     // the fetch order is queued
    bedienen(false);    // and fails
    // Changed after the failed fetch, so that the words the runtime holds from before no longer
    // match the PLC.
    plc.setzen(Melden + 1, 0x9999);
    zyklusLaufen();     // nothing journalled from the old words
    EXPECT_TRUE(meldungen().isEmpty());
    zyklusLaufen(2);
    ASSERT_EQ(meldungen().size(), 1);
    // The clearing fails: the PLC still has the message, and it is cleared again, not journalled again.
    zyklusLaufen(1, false);
    EXPECT_NE(plc.wert(Melden), 0);
    // The message number is still in the PLC during the repeat. The runtime has to remember that
    // it journalled this message, or there would be a second entry.
    zyklusLaufen(6);
    EXPECT_EQ(plc.wert(Melden), 0);
    EXPECT_EQ(meldungen().size(), 1);
}

TEST_F(Melderegister, ARegisterThatIsOffIsNotRead)
{
    // durchlauf still delivers the number 8 to the read image; the switch alone keeps it from
    // being evaluated.
    projekt.MeldungenAktiv = false;
    register_({8});
    zyklusLaufen(5);
    EXPECT_TRUE(meldungen().isEmpty());
}

TEST(Meldungsplatzhalter, ValuesFillTheirPatterns)
{
    // The value is a whole number and the pattern places the decimal point: 567 in ##.# is 56.7.
    // The point counts towards the width, and a pattern starting with a point gains a leading
    // zero, so .# is three wide. A value that does not fit becomes asterisks over that width. An
    // empty pattern prints the plain number.
    const struct {
        const char *muster;
        uint32_t wert;
        const char *text;
    } faelle[] = {
        {"##.#", 1234, "****"}, {"##.#", 567, "56.7"},  {"###", 42, " 42"},    {"##", 123, "**"},
        {".##", 5, "0.05"},     {".#", 1234, "***"},     {"#.##", 0, "0.00"},   {"", 65537, "65537"},
        {"#####", 4294967295u, "*****"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Meldungsplatzhalter::formatieren(QString::fromLatin1(f.muster), f.wert), QString::fromLatin1(f.text))
            << f.muster << " " << f.wert;
    // Placeholders pick their value by number, in any order and more than once: value 1 is 15,
    // which #.# turns into 1.5. A number beyond the three values and a placeholder without a
    // closing brace stay in the text as they are.
    EXPECT_EQ(Meldungsplatzhalter::einsetzen(QStringLiteral("{%2##}/{%1#.#}/{%3}/{%1#.#}/{%4#}/{%1##"), {15, 7, 300}),
              QStringLiteral(" 7/1.5/300/1.5/{%4#}/{%1##"));
}
