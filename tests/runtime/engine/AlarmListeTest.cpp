// The alarm definitions and the alarm list: reading a definition, the entry
// states, the three orders, the earlier comings, keys and taps, and the cards.
#include "FontTestOrdner.h"
#include "TAlarmHistory.h"
#include "TSettings.h"
#include "TempDir.h"
#include "tActiveAlarmList.h"
#include "tAlarmListObj.h"

#include <QDir>

#include <gtest/gtest.h>

#include <tuple>

using namespace qvx::rt;

namespace {

// The list and the history both read the time from jetzt, so a test moves the clock by assigning
// to it. Acknowledgement requests end up in quittiert as list indexes. The members are destroyed
// in reverse order, so liste goes before the definitions and the history it is linked to.
class Alarme : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.useAsRoot();
        QDir().mkpath(root.file(QStringLiteral("history")));
        Settings.AccessHistory = true;
        liste.fLinkToAlarmHistory(&historie);
        liste.fLinkToAlarms(&definitionen);
        liste.Uhr = [this] { return jetzt; };
        historie.Uhr = [this] { return jetzt; };
        liste.OnQuittierung = [this](int i) { quittiert.push_back(i); };
    }

    // typ is a sum of bits: 1 dynamic, 2 interrupting, 4 a history entry on coming, 8 one on
    // going. So 12 records both and 0 neither. The text is filled in last, so a place marker
    // inside it is not replaced.
    void definieren(int nummer, int typ, const QString &text = QStringLiteral("Alarm"))
    {
        definitionen.Add(QStringLiteral("%1;\"SYS_0816.FON\";%2;\"%3\")").arg(nummer).arg(typ).arg(text));
    }
    // The operator's acknowledgement as the main form performs it.
    static void quittieren(tActiveAlarmList &l, int nummer)
    {
        // An entry that is still active is only marked and leaves the list later, when its bit
        // clears. One that has already gone is removed at once. Removing shifts the indexes behind
        // it, which does no harm because the loop ends there.
        for (int i = 0; i < l.Count(); ++i) {
            tActiveAlarmObj *e = l.Items(i);
            if (e->Nummer() != nummer)
                continue;
            e->setQuittiert(true);
            if (!e->Aktiv())
                l.AlarmKillListenIndex(i);
            return;
        }
    }
    std::vector<int> nummern()
    {
        std::vector<int> n;
        for (int i = 0; i < liste.Count(); ++i)
            n.push_back(liste.Items(i)->Nummer());
        return n;
    }
    // The kinds of the history entries, newest first: '+' came, '-' went.
    std::string historienarten() const
    {
        std::string arten;
        for (const tHistoryRecord &r : historie.eintraege())
            arten += r.Art ? '+' : '-';
        return arten;
    }
    // AlarmHandle takes the code by reference and sets it to 0 when it has used the key. The
    // return value is therefore 0 for a consumed key and the unchanged code for one left to the
    // caller.
    uint16_t taste(uint16_t code)
    {
        liste.AlarmHandle(code);
        return code;
    }

    TempDir root;
    tAlarmListObj definitionen;
    TAlarmHistory historie;
    tActiveAlarmList liste;
    // The single-digit day, month, hour, minute and second make missing leading zeros show up in
    // the formatted texts.
    QDateTime jetzt{QDate(2024, 3, 5), QTime(9, 5, 3)};
    std::vector<int> quittiert;
};

constexpr uint16_t Hoch = 324, Runter = 327, Enter = 329;

} // namespace

TEST(AlarmDefinition, TheRecordGivesNumberFontBehaviourAndText)
{
    const struct {
        const char *name;
        int typ;
        bool dynamisch, unterbrechend, komm, geht;
    } faelle[] = {
        {"type 12: only the history flags", 12, false, false, true, true},
        {"type 1: dynamic", 1, true, false, false, false},
        {"type 2: interrupting", 2, false, true, false, false},
        {"higher bits are ignored", 16 + 4, false, false, true, false},
    };
    for (const auto &f : faelle) {
        tAlarmItemObj a;
        a.SetByText(QStringLiteral("7;\"ABCDEFGHIJ.FON\";%1;\"Tank \"\"leer\"\"\")").arg(f.typ));
        EXPECT_EQ(a.Nummer, 7) << f.name;
        EXPECT_EQ(a.Dynamisch, f.dynamisch) << f.name;
        EXPECT_EQ(a.Unterbrechend, f.unterbrechend) << f.name;
        EXPECT_EQ(a.HistorieKomm, f.komm) << f.name;
        EXPECT_EQ(a.HistorieGeht, f.geht) << f.name;
        EXPECT_EQ(a.Text, QStringLiteral("Tank \"leer\"")) << f.name;
    }
    tAlarmItemObj lang;
    lang.SetByText(QStringLiteral("3;\"ABCDEFGHIJ.FON\";0;\"\")"));
    EXPECT_EQ(lang.ZSatz, QStringLiteral("ABCDEFGHIJ.F"));  // 14 characters cut to 12
    // Two definitions may share a number: both are kept and counted, and a lookup by number finds
    // the one added first.
    tAlarmListObj liste;
    liste.Add(QStringLiteral("4;\"A.FON\";0;\"erster\")"));
    liste.Add(QStringLiteral("4;\"A.FON\";0;\"zweiter\")"));
    EXPECT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.GetTextByNumber(4), QStringLiteral("erster"));
    EXPECT_TRUE(liste.GetTextByNumber(5).isEmpty());
    EXPECT_FALSE(liste.ExistsAlarmNumber(5));
}

TEST_F(Alarme, AComingTakesTheClocksDateAndTime)
{
    definieren(1, 0);
    liste.AlarmEnable(1);
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_EQ(liste.Items(0)->Datum(), QStringLiteral("05.03.24"));
    EXPECT_EQ(liste.Items(0)->Zeit(), QStringLiteral("09:05:03"));
    EXPECT_TRUE(liste.Items(0)->Aktiv());
    EXPECT_FALSE(liste.Items(0)->Quittiert());
}

TEST_F(Alarme, EntryStatesFollowTheBitsAndTheAcknowledgement)
{
    // Steps: '+' the bit is set, '-' it is clear, 'q' the operator acknowledges.
    const struct {
        const char *name;
        int typ;
        const char *schritte;
        int anzahl;
        bool aktiv, quittiert;
        const char *historie;
    } faelle[] = {
        {"a non-dynamic alarm going unacknowledged stays inactive", 0, "+-", 1, false, false, ""},
        {"acknowledged while active, it stays", 0, "+q", 1, true, true, ""},
        {"an acknowledged alarm that goes is removed", 0, "+q-", 0, false, false, ""},
        {"an inactive alarm acknowledged is removed", 0, "+-q", 0, false, false, ""},
        {"a dynamic alarm that goes is removed", 1, "+-", 0, false, false, ""},
        {"came and went into the history", 12, "+-", 1, false, false, "-+"},
        {"went, then acknowledged: one went entry", 8, "+-q", 0, false, false, "-"},
        {"acknowledged, then went: one went entry", 8, "+q-", 0, false, false, "-"},
        {"raised again: active and unacknowledged", 4, "+-q+", 1, true, false, "++"},
    };
    // Every case gets its own definition and list, but the history belongs to the fixture and is
    // emptied before the steps run. The expected history reads backwards in time: "+-" with type
    // 12 yields "-+", as the newest entry comes first.
    for (const auto &f : faelle) {
        tAlarmListObj definition;
        definition.Add(QStringLiteral("1;\"SYS_0816.FON\";%1;\"Druck\")").arg(f.typ));
        tActiveAlarmList l;
        l.fLinkToAlarmHistory(&historie);
        l.fLinkToAlarms(&definition);
        historie.DeleteAll();
        for (const char *s = f.schritte; *s; ++s) {
            if (*s == '+')
                l.AlarmEnable(1);
            else if (*s == '-')
                l.AlarmDisable(1);
            else
                quittieren(l, 1);
        }
        ASSERT_EQ(l.Count(), f.anzahl) << f.name;
        // With an expected count of 0 there is no entry to look at, so the two state columns then
        // mean nothing.
        if (f.anzahl == 1) {
            EXPECT_EQ(l.Items(0)->Aktiv(), f.aktiv) << f.name;
            EXPECT_EQ(l.Items(0)->Quittiert(), f.quittiert) << f.name;
        }
        EXPECT_EQ(historienarten(), f.historie) << f.name;
    }
}

TEST_F(Alarme, ARaisedAgainAlarmKeepsItsPlaceAndItsEarlierComings)
{
    definieren(1, 0);
    definieren(2, 0);
    liste.AlarmEnable(1);
    liste.AlarmEnable(2);  // newest on top: 2, 1
    liste.AlarmDisable(1);
    jetzt = QDateTime(QDate(2024, 3, 6), QTime(10, 0, 0));
    liste.AlarmEnable(1);
    ASSERT_EQ(nummern(), (std::vector<int>{2, 1}));
    // The reference stays usable through the loop below because the alarm is neither dynamic nor
    // acknowledged: going only makes it inactive, and the same entry is raised again.
    tActiveAlarmObj &e = *liste.Items(1);
    ASSERT_EQ(e.Vergangene().size(), 1u);
    EXPECT_EQ(e.VergangeneZeile(1), QStringLiteral("   1. -> 05.03.24 - 09:05:03"));
    EXPECT_EQ(e.Datum(), QStringLiteral("06.03.24"));
    EXPECT_EQ(e.Height(), e.Zeilenhoehe() + 53);

    // Each round files the previous coming under the earlier ones. With 09:05:03 already there,
    // the ten rounds add 10:00:00 to 10:09:00, which makes eleven. Only ten are kept, so the
    // oldest drops out and 10:00:00 moves to the front, while the entry itself now shows 10:10:00.
    for (int i = 0; i < 10; ++i) {
        liste.AlarmDisable(1);
        jetzt = jetzt.addSecs(60);
        liste.AlarmEnable(1);
    }
    EXPECT_EQ(e.Vergangene().size(), 10u);
    EXPECT_EQ(e.Vergangene().front().UhrZeit, QStringLiteral("10:00:00"));  // the first coming fell out
    EXPECT_EQ(e.Height(), 10 * e.Zeilenhoehe() + 53);
    EXPECT_EQ(e.AlarmView().height(), e.Height());
}

TEST_F(Alarme, TheThreeOrders)
{
    const struct {
        tAlarmSortType sortierung;
        std::vector<int> erwartet;
    } faelle[] = {{asPriority, {3, 7, 9}}, {asFirst, {9, 3, 7}}, {asLast, {7, 3, 9}}};
    for (int n : {3, 7, 9})
        definieren(n, 0);
    // The alarms come in the order 7, 3, 9. asPriority sorts by ascending number, asFirst puts the
    // newest on top and asLast the oldest. The list has to be empty before each case, since an
    // alarm raised again would keep its old place.
    for (const auto &f : faelle) {
        liste.AlarmDisableAll();
        liste.Sortierung = f.sortierung;
        for (int n : {7, 3, 9})
            liste.AlarmEnable(n);
        EXPECT_EQ(nummern(), f.erwartet) << int(f.sortierung);
    }
}

TEST_F(Alarme, AnInterruptingAlarmReportsItselfOnceAndAnUndefinedOneIsIgnored)
{
    // Type 6 is interrupting plus a history entry on coming. Raising it while it is already active
    // returns false and adds neither a list entry nor a history entry.
    definieren(5, 2 + 4);
    EXPECT_TRUE(liste.AlarmEnable(5));
    EXPECT_FALSE(liste.AlarmEnable(5));
    EXPECT_EQ(liste.Count(), 1);
    EXPECT_EQ(historie.Count(), 1);
    EXPECT_FALSE(liste.AlarmEnable(6));
    EXPECT_EQ(liste.Count(), 1);
    EXPECT_EQ(historie.Count(), 1);
    liste.AlarmKillListenIndex(7);  // outside: nothing
    EXPECT_EQ(liste.Count(), 1);
}

TEST_F(Alarme, KeysMoveTheSelectionAndLeaveTheEndsToTheCaller)
{
    for (uint16_t code : {Hoch, Runter, Enter, uint16_t(65)})
        EXPECT_EQ(taste(code), 0) << code;  // an empty list consumes every key
    EXPECT_TRUE(quittiert.empty());
    for (int n : {1, 2, 3})
        definieren(n, 0), liste.AlarmEnable(n);
    // The newest alarm is on top, so the cards from index 0 to 2 carry the numbers 3, 2, 1.
    liste.setWidth(400);
    liste.setHeight(300);
    EXPECT_EQ(liste.SelectedAlarm, 0);
    EXPECT_EQ(taste(Hoch), Hoch);  // up on the first card
    EXPECT_EQ(taste(Runter), 0);
    EXPECT_EQ(taste(Runter), 0);
    EXPECT_EQ(liste.SelectedAlarm, 2);
    EXPECT_EQ(taste(Runter), Runter);  // down on the last
    EXPECT_EQ(taste(Enter), 0);
    // The callback receives the index of the selected card, not the alarm number, which would be 1
    // here.
    EXPECT_EQ(quittiert, std::vector<int>{2});
    EXPECT_EQ(taste(65), 65);
}

TEST_F(Alarme, ATapSelectsACardAndASecondOneAcknowledgesIt)
{
    for (int n : {1, 2, 3})
        definieren(n, 0), liste.AlarmEnable(n);
    liste.setWidth(400);
    liste.setHeight(120);  // a little more than two cards
    const int karte = liste.Items(0)->Height();
    const int y = karte + 10;  // on the second card
    // Press and release lie a pixel or two apart and still count as a tap. The first tap only
    // moves the selection; acknowledging takes another tap on the card already selected.
    liste.MouseDown(20, y);
    liste.MouseUp(21, y + 2);
    EXPECT_EQ(liste.SelectedAlarm, 1);
    EXPECT_TRUE(quittiert.empty());
    liste.MouseDown(20, y);
    liste.MouseUp(20, y);
    EXPECT_EQ(quittiert, std::vector<int>{1});
    // A drag is no tap: it scrolls, and the fling runs out at the last card.
    liste.MouseDown(20, 100);
    liste.MouseMove(20, 80);
    liste.MouseUp(20, 80);
    EXPECT_EQ(liste.Ansichtsversatz(), -20);
    EXPECT_EQ(quittiert.size(), 1u);
    // The timer handler is called directly, so the fling runs to its end without waiting for real
    // time. It stops where the bottom of the third card meets the bottom of the view: with cards
    // 50 high, at 120 - 150 = -30.
    for (int i = 0; i < 50; ++i)
        liste.ScrollTimerTimer();
    EXPECT_EQ(liste.Ansichtsversatz(), 120 - 3 * karte);
    // Below the last card nothing is under the pointer.
    liste.MouseDown(20, 119);
    liste.MouseUp(20, 119);
    EXPECT_EQ(liste.SelectedAlarm, 2);
    // Two cards no longer fill the height of 120, so the same point now lies below them and the
    // tap clears the selection.
    liste.AlarmKillListenIndex(2);
    liste.MouseDown(20, 119);
    liste.MouseUp(20, 119);
    EXPECT_EQ(liste.SelectedAlarm, -1);
}

// ---------------------------------------------------------------- cards

namespace {

// Paints single cards without a list. The entry stays a member after karte(), so a test can change
// its state and paint it again; it points to alarm, which therefore has to live as long as the
// entry does.
class Karten : public ::testing::Test {
protected:
    void SetUp() override { fonts.laden(); }

    // A card of the given text in the given font, painted at width W.
    QImage karte(const QString &font, const QString &text, int breite)
    {
        alarm.SetByText(QStringLiteral("1;\"%1\";0;\"%2\")").arg(font, text));
        // A fresh entry keeps flags, date and time of an earlier card out of the next one.
        eintrag = tActiveAlarmObj();
        eintrag.setLinkToAlarm(&alarm);
        eintrag.setWidth(breite);
        return eintrag.AlarmView();
    }
    // Only dark pixels count as ink. The white background and the sky blue of a selected card are
    // both far brighter than 64.
    static bool tinte(const QImage &bild, int x, int y) { return qGray(bild.pixel(x, y)) < 64; }

    FontTestOrdner fonts;
    tAlarmItemObj alarm;
    tActiveAlarmObj eintrag;
};

// A full glyph cell (code page 437 code 219) as the alarm texts carry it.
const QChar Block(0xDB);

} // namespace

TEST_F(Karten, TheTextIsWrappedAtTheWidthLeftForIt)
{
    const struct {
        const char *name;
        const char *font;
        int glyphe;  // width and height of a glyph
    } faelle[] = {{"a loaded font", "S008X016.FON", 8}, {"an unknown font: the built-in 8 x 16", "NIX.FON", 8}};
    for (const auto &f : faelle) {
        // For 8-pixel glyphs this is 52 + 320 = 372. The 41 blocks then fill the first line and
        // put one on the second, while exactly 40 must not wrap. The probes sit at offset (3, 8),
        // inside a cell, where a block is solid.
        const int breite = 52 + 40 * f.glyphe;  // 40 characters a line
        const QImage zwei = karte(QLatin1String(f.font), QString(41, Block), breite);
        EXPECT_TRUE(tinte(zwei, 5 + 3, 2 + 8)) << f.name;                    // line 1 starts at (5, 2)
        EXPECT_TRUE(tinte(zwei, 5 + 39 * 8 + 3, 2 + 8)) << f.name;           // its 40th character
        EXPECT_TRUE(tinte(zwei, 5 + 3, 2 + 16 + 8)) << f.name;               // line 2: the 41st
        EXPECT_FALSE(tinte(zwei, 5 + 8 + 3, 2 + 16 + 8)) << f.name;
        const QImage eine = karte(QLatin1String(f.font), QString(40, Block), breite);
        EXPECT_FALSE(tinte(eine, 5 + 3, 2 + 16 + 8)) << f.name;
        // Without text the same spot must be bare, which shows that the ink found above came from
        // the text and not from the card's own drawing.
        const QImage leer = karte(QLatin1String(f.font), QString(), breite);
        EXPECT_FALSE(tinte(leer, 5 + 3, 2 + 8)) << f.name;
        EXPECT_EQ(leer.size(), QSize(breite, 50)) << f.name;
    }
}

TEST_F(Karten, StatusPicturesAndTheSelectionShow)
{
    const int w = 400;
    QImage bild = karte(QStringLiteral("S008X016.FON"), QStringLiteral("Druck"), w);
    EXPECT_EQ(bild.pixel(w - 3, 5), qRgb(255, 255, 255));
    eintrag.setAktiv(true);
    eintrag.setQuittiert(true);
    eintrag.setSelected(true);
    bild = eintrag.AlarmView();
    EXPECT_EQ(bild.pixel(w - 3, 5), qRgb(0xA6, 0xCA, 0xF0));  // sky blue
    // Looks for a coloured pixel in a 24-pixel-wide box at the lower right. Black, white and grey
    // have equal red and green and do not count. The selection blue is excluded by name, as the
    // entry stays selected when its marks are switched off. The boxes start at w - 51 and w - 27,
    // so they touch without overlapping.
    auto farbig = [&](int x0) {
        for (int y = 25; y < 47; ++y)
            for (int x = x0; x < x0 + 24; ++x)
                if (qRed(bild.pixel(x, y)) != qGreen(bild.pixel(x, y)) && bild.pixel(x, y) != qRgb(0xA6, 0xCA, 0xF0))
                    return true;
        return false;
    };
    EXPECT_TRUE(farbig(w - 27));  // the acknowledgement mark
    EXPECT_TRUE(farbig(w - 51));  // the flash
    eintrag.setAktiv(false);
    eintrag.setQuittiert(false);
    bild = eintrag.AlarmView();
    EXPECT_FALSE(farbig(w - 27));
    EXPECT_FALSE(farbig(w - 51));
}

TEST_F(Karten, DateAndTimeStandWholeInTheirColumnAtTheRight)
{
    for (int w : {400, 160}) {
        // The alarm text is left empty so that its ink cannot be mistaken for the date or time.
        karte(QStringLiteral("S008X016.FON"), QString(), w);
        eintrag.setDatum(QStringLiteral("28.08.88"));
        eintrag.setZeit(QStringLiteral("08:08:08"));
        const QImage bild = eintrag.AlarmView();
        auto spalteMitTinte = [&](int x, int von, int bis) {
            for (int y = von; y < bis; ++y)
                if (tinte(bild, x, y))
                    return true;
            return false;
        };
        for (const auto &[name, von, bis] : {std::tuple{"date", 3, 15}, std::tuple{"time", 15, 25}}) {
            int links = -1, rechts = -1;
            // The scan begins ten pixels left of the allowed range, so text starting too early is
            // noticed. At width 400 the first inked column must lie from 350 to 354 and the last
            // at 397 or before. If nothing is inked, links stays -1 and the first check fails.
            for (int x = w - 60; x < w; ++x) {
                if (spalteMitTinte(x, von, bis)) {
                    links = links < 0 ? x : links;
                    rechts = x;
                }
            }
            EXPECT_GE(links, w - 50) << name << " at width " << w;
            EXPECT_LE(links, w - 46) << name << " at width " << w;
            EXPECT_LE(rechts, w - 3) << name << " reaches the edge at width " << w;
        }
    }
}
