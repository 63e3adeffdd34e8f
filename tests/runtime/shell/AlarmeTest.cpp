// The real alarm list and history against a scripted PLC: the orders, the
// operator's taps, the PLC's reset, the alarm panel and the history's status bit.
#include "SpsTestHilfen.h"
#include "TAlarmHistory.h"
#include "TempDir.h"
#include "tActiveAlarmList.h"
#include "tAlarmListObj.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

// The first line holds word offsets in the block to the PLC, read with anSps(); the second those
// in the block from the PLC, set with plcWort().
constexpr int Status = 1, Tasten4 = 5, Quittiert = 6;
constexpr int Alarmwort = 3, Kommando = 21;

class EchteAlarme : public ::testing::Test, public testhilfe::Bereiche {
protected:
    // The root is in use and its history folder exists before the history object is made, and
    // history and list exist before they are linked. The list gets plain pointers, so a history
    // made anew has to be linked again.
    EchteAlarme()
    {
        root.useAsRoot();
        QDir().mkpath(root.file(QStringLiteral("history")));
        Settings.AccessHistory = true;
        projekt.AlarmHistory = std::make_unique<TAlarmHistory>();
        projekt.ActiveAlarme = std::make_unique<tActiveAlarmList>();
        liste().fLinkToAlarmHistory(projekt.AlarmHistory.get());
        liste().fLinkToAlarms(projekt.AlarmTexte.get());
        liste().OnQuittierung = [this](int i) { bereiche.AlarmQuitierung(i); };
        liste().setWidth(400);
        liste().setHeight(300);
    }

    tActiveAlarmList &liste() { return *projekt.ActiveAlarme; }
    TAlarmHistory &historie() { return *projekt.AlarmHistory; }
    // As the tests here use the type, 1 lets an entry go with its bit, 2 brings up the alarm panel
    // and 8 records the going in the history.
    void definieren(int nummer, int typ)
    {
        projekt.AlarmTexte->Add(QStringLiteral("%1;\"SYS_0816.FON\";%2;\"Alarm %1\")").arg(nummer).arg(typ));
    }
    // The alarm bits of the PLC's block as the PLC sets them, one cycle.
    void bits(std::initializer_list<int> nummern)
    {
        // Alarm n is bit n % 16 of word n / 16: alarm 20 is bit 4 of the second word. All 15 words
        // are written, so an alarm not named is cleared; numbers must lie in 0 to 239.
        std::array<uint16_t, 15> worte{};
        for (int n : nummern)
            worte[size_t(n / 16)] |= uint16_t(1u << (n % 16));
        for (int w = 0; w < 15; ++w)
            plcWort(Alarmwort + w, worte[size_t(w)]);
        zyklusLaufen();
    }
    std::vector<int> nummern()
    {
        std::vector<int> n;
        for (int i = 0; i < liste().Count(); ++i)
            n.push_back(liste().Items(i)->Nummer());
        return n;
    }
    void tippen(int y)
    {
        liste().MouseDown(30, y);
        liste().MouseUp(30, y);
    }

    TempDir root;
};

} // namespace

TEST_F(EchteAlarme, BitsRaisedInTurnAreListedInTheProjectsOrder)
{
    const struct {
        tAlarmSortType sortierung;
        std::vector<int> erwartet;
    } faelle[] = {{asPriority, {3, 7, 9}}, {asFirst, {9, 3, 7}}, {asLast, {7, 3, 9}}};
    // The alarms come in the order 7, 3, 9. By priority the lowest number is on top, asFirst puts
    // the newest on top, and asLast keeps the order of coming.
    for (int n : {3, 7, 9})
        definieren(n, 1);  // dynamic: gone with their bits
    for (const auto &f : faelle) {
        liste().Sortierung = f.sortierung;
        // One cycle per new alarm, as alarms raised in the same cycle would have no order of
        // coming to sort by.
        bits({7});
        bits({7, 3});
        bits({7, 3, 9});
        EXPECT_EQ(nummern(), f.erwartet) << int(f.sortierung);
        bits({});
        EXPECT_EQ(liste().Count(), 0);
    }
}

TEST_F(EchteAlarme, ATapSelectsACardAndASecondTapAcknowledgesItForThePlc)
{
    definieren(3, 0);
    definieren(20, 0);
    liste().Sortierung = asLast;
    bits({3, 20});
    bits({3});  // alarm 20 went unacknowledged: it waits
    ASSERT_EQ(nummern(), (std::vector<int>{3, 20}));
    // Five pixels below the first card's lower edge, so the tap falls on the second card, index 1.
    const int zweite = liste().Items(0)->Height() + 5;
    tippen(zweite);
    EXPECT_EQ(liste().SelectedAlarm, 1);
    // The first tap only selects; no acknowledgement has gone to the PLC yet.
    EXPECT_EQ(anSps(Quittiert + 1), 0);
    const int vorher = gesendet[testhilfe::Schreiben];
    tippen(zweite);
    bedienen();
    EXPECT_EQ(gesendet[testhilfe::Schreiben], vorher + 1);  // at once
    // Alarm 20 is bit 4 of the second acknowledgement word. Its bit had already gone, so the
    // acknowledgement takes it off the list, while alarm 3 is still raised and stays.
    EXPECT_EQ(anSps(Quittiert + 1), 1 << 4);
    EXPECT_EQ(nummern(), std::vector<int>{3});
}

TEST_F(EchteAlarme, TheResetRemovesTheActiveEntriesBeforeItIsEchoed)
{
    definieren(3, 0);
    definieren(7, 8);
    bits({3, 7});
    bits({3});  // 7 went: inactive
    plcWort(Kommando, 0x04);
    zyklusLaufen();
    // The echo is in the block's image after this cycle, and by then alarm 3 is off the list.
    // Alarm 7 stays because the reset takes only active entries.
    EXPECT_EQ(bereiche.Schreibblock.tasten4 & 0x04, 0x04);
    EXPECT_EQ(nummern(), std::vector<int>{7});
    EXPECT_EQ(historie().Count(), 1);  // only 7's going: 3 had no flag
    // The ticks let the cyclic block fall due, and the next cycle carries the echo to the PLC.
    for (int tick = 0; tick < 14; ++tick)
        swtimer_tick();
    zyklusLaufen();
    EXPECT_EQ(anSps(Tasten4) & 0x04, 0x04);
}

TEST_F(EchteAlarme, AnInterruptingAlarmShowsTheAlarmPanelAndTheLastOneGoingClosesIt)
{
    definieren(5, 2 + 1);
    definieren(6, 1);
    bits({6});
    EXPECT_EQ(zyklus.PanelZustand, 0);
    bits({5, 6});
    EXPECT_EQ(zyklus.PanelZustand, 1);
    EXPECT_TRUE(form.alarmpanel);
    EXPECT_FALSE(blatt(1).visible());
    // Alarm 5, which opened the panel, is gone, but alarm 6 is still listed and keeps it open;
    // only an empty list brings the picture back.
    bits({6});
    EXPECT_EQ(zyklus.PanelZustand, 1);
    bits({});
    EXPECT_EQ(zyklus.PanelZustand, 0);
    EXPECT_FALSE(form.alarmpanel);
    EXPECT_TRUE(blatt(1).visible());
}

TEST_F(EchteAlarme, MoreThan500HistoryEntriesSetThePlcsStatusBit)
{
    // The limit itself does not count: 501 entries set the bit and 500 do not. The larger number
    // comes first, so the second case also shows the bit being cleared.
    const struct {
        int eintraege;
        bool bit;
    } faelle[] = {{501, true}, {500, false}};
    for (const auto &f : faelle) {
        projekt.AlarmHistory.reset();  // it writes its entries when it ends
        QByteArray datei;
        for (int i = 0; i < f.eintraege; ++i)
            datei += "-History(\" 1.01.2024\";\"10:00:00\";True;\"Alarm\");\r\n";
        root.write(QStringLiteral("history/History.log"), datei);
        projekt.AlarmHistory = std::make_unique<TAlarmHistory>();
        // The list still points to the history destroyed above, so the new one is linked before
        // the next cycle runs.
        liste().fLinkToAlarmHistory(projekt.AlarmHistory.get());
        zyklusLaufen(2);
        EXPECT_EQ((anSps(Status) & 0x0002) != 0, f.bit) << f.eintraege;
    }
}
