// The bar graph and the trend plot: reading, the bar's extent, the
// sampler driven tick by tick with the clock set by the test, the drawing,
// and the trend registry.
#include "plotliste.h"
#include "tbargraf.h"
#include "tplotobj.h"
#include "VariableAccess.h"

#include "BildTestUmgebung.h"

#include "RecordingSystemClock.h"
#include "ScopedService.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

using namespace qvx::rt;

namespace {

const QColor Rot(255, 0, 0), Gelb(255, 255, 0), Blau(0, 0, 255), Weiss(255, 255, 255);

// A bar graph with a red pen and a solid red fill over the corners.
std::unique_ptr<tbargraf> balken(QPoint a, QPoint b, int richtung, int min, int max)
{
    // The last field is the value variable, counted from 1 in the record, so 1 becomes address 0.
    return objektLesen<tbargraf>(QStringLiteral("-(OBargraf;0;0;0;255;1;0;255;1;%1;%2;%3;%4;%5;%6;%7;1)")
                               .arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()).arg(richtung).arg(min).arg(max));
}

// A trend with a blue pen, no fill, axis colour red, value variable 1 and
// status variable 2 (0-based 0 and 1).
QString trendsatz(QPoint a, QPoint b, bool abwaerts, int min, int max, int takt, int zeitachse)
{
    // Each arg call replaces the lowest placeholder still left, so the order of the calls must
    // match the order of the fields.
    return QStringLiteral("-(OPlotgraf;0;0;0;16711680;1;0;0;0;%1;%2;%3;%4;%5;%6;%7;%8;%9;255;1;2)")
        .arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()).arg(abwaerts ? 1 : 0).arg(min).arg(max).arg(takt).arg(zeitachse);
}

// The default area is 99 pixels high for the range 0 to 99, so a value equals its pixel height and
// expected samples can be read off directly.
std::unique_ptr<tplotobj> trend(int takt = 1, QPoint a = {70, 20}, QPoint b = {169, 119}, int zeitachse = 1)
{
    return objektLesen<tplotobj>(trendsatz(a, b, false, 0, 99, takt, zeitachse));
}

// Ticks the sampler until it has taken `anzahl` samples.
void proben(tplotobj &t, int anzahl)
{
    // A sample is taken when the countdown from timerstart has run out, which needs timerstart + 1
    // ticks. With takt 1 that is two ticks a sample.
    for (int i = 0; i < anzahl * (t.timerstart + 1); ++i)
        t.Update_Values_timer();
}

// Serves values from a map; a number that is not in it reads as "0". Writes are dropped, since
// these tests need only the reading side.
class Variablen : public VariableAccess {
public:
    QString getvardata(int nr) const override
    {
        const auto it = werte.find(nr);
        return it == werte.end() ? QStringLiteral("0") : it->second;
    }
    PlcWriteResult setvardata(int, const QString &) override { return {}; }
    void SetVarState(int, bool) override {}
    int getvartyp(int) const override { return 3; }
    int getvarsize(int) const override { return 1; }

    std::map<int, QString> werte;
};

class UhrGestellt : public ::testing::Test {
protected:
    void stellen(QTime zeit) { uhr.setLocalTime(QDateTime(QDate(2026, 3, 5), zeit), nullptr); }

    BildTestUmgebung umgebung;
    qvx::RecordingSystemClock uhr;
    ScopedService<qvx::SystemClock> dienst{uhr};
};

} // namespace

// ---------------------------------------------------------------- bar graph

TEST(Bargraf, ReadsItsRecord)
{
    const auto b = objektLesen<tbargraf>(QStringLiteral("-(OBargraf;3;7;12;255;2;1;65280;4;40;30;10;10;2;-5;250;0)"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getkennung(), 8);
    EXPECT_EQ(b->schaltart, 3);
    EXPECT_EQ(b->sadresse, 6);
    EXPECT_EQ(b->stiftbreite, 3);  // any width but 1 counts as 3
    EXPECT_EQ(b->fuellfarbe, 65280u);
    EXPECT_EQ(b->fuellmuster, 4);
    EXPECT_EQ(b->laufrichtung, 2);
    EXPECT_EQ(b->minwert, -5);
    EXPECT_EQ(b->maxwert, 250);
    EXPECT_EQ(b->get_eaadresse(false), -1);  // variable 0 names none
    // The corners come in reversed order, 40,30 before 10,10, and are sorted. Both ends count, so
    // the width is 40 - 10 + 1 = 31 and the height 30 - 10 + 1 = 21.
    EXPECT_EQ(QRect(b->Left(), b->Top(), b->Width(), b->Height()), QRect(10, 10, 31, 21));
    EXPECT_TRUE(b->Ladefehler().isEmpty());
}

// A new bar already holds 0, so setting 0 is no change and asks for no redraw.
TEST(Bargraf, TakesOnlyANewValueAsAChange)
{
    auto b = balken({0, 0}, {9, 9}, 3, 0, 100);
    b->setChanged(false);
    b->setwertvariable(0);
    EXPECT_FALSE(b->Changed());
    b->setwertvariable(12);
    EXPECT_TRUE(b->Changed());
    EXPECT_EQ(b->barwert, 12);
}

struct BalkenFall {
    const char *name;
    int richtung, min, max;
    double wert;
    // The corners as balken() returns them. They are not sorted: for the downward and leftward
    // bars the first corner can lie beyond the second.
    QPoint von, bis;
};

class BalkenAusdehnung : public ::testing::TestWithParam<BalkenFall> {};

// Area x 10 .. 49, y 10 .. 30: x1 10, x2 50, y1 10, y2 31.
TEST_P(BalkenAusdehnung, CoversItsShareOfTheArea)
{
    const BalkenFall &f = GetParam();
    auto b = balken({10, 10}, {49, 30}, f.richtung, f.min, f.max);
    b->setwertvariable(f.wert);
    const auto ecken = b->balken();
    ASSERT_TRUE(ecken);
    EXPECT_EQ((*ecken)[0], f.von);
    EXPECT_EQ((*ecken)[1], f.bis);
}

// The share is (value - min) / (max - min), held between 0 and 1. A range from 100 to 0 turns
// value 25 into three quarters: 30 of 40 pixels, so x ends at 40. Upwards, half of 21 pixels above
// y 31 is 20.5, which becomes 20; downwards, a quarter is 5.25 and ends at 15. NaN and equal
// bounds give an empty bar at the base line instead of an undefined size.
INSTANTIATE_TEST_SUITE_P(
    Faelle, BalkenAusdehnung,
    ::testing::Values(BalkenFall{"UpwardsHalf", 3, 0, 100, 50, {10, 20}, {50, 31}},
                      BalkenFall{"ReversedRangeThreeQuarters", 0, 100, 0, 25, {10, 10}, {40, 31}},
                      BalkenFall{"AboveTheMaximumIsFull", 0, 0, 100, 1000, {10, 10}, {50, 31}},
                      BalkenFall{"BelowTheMinimumIsEmpty", 0, 0, 100, -3, {10, 10}, {10, 31}},
                      BalkenFall{"NotANumberIsEmpty", 3, 0, 100, std::nan(""), {10, 31}, {50, 31}},
                      BalkenFall{"EqualBoundsAreEmpty", 3, 5, 5, 5, {10, 31}, {50, 31}},
                      BalkenFall{"DownwardsQuarter", 1, 0, 100, 25, {10, 15}, {50, 10}},
                      BalkenFall{"LeftwardsHalf", 2, 0, 100, 50, {50, 10}, {30, 31}}),
    [](const auto &info) { return std::string(info.param.name); });

// An unknown direction yields an empty result rather than an empty bar, so callers must test it
// before using the corners.
TEST(Bargraf, AnUnknownDirectionDrawsNothing)
{
    auto b = balken({10, 10}, {49, 30}, 7, 0, 100);
    b->setwertvariable(50);
    EXPECT_FALSE(b->balken());
}

TEST(Bargraf, DrawsOnlyTheBarUpwardsFromY20To31)
{
    auto b = balken({10, 10}, {49, 30}, 3, 0, 100);
    b->setwertvariable(50);
    QImage bild(80, 50, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        b->SetCanvas(&p);
        b->Zeigen();
    }
    // Row 31 is red as well, because the pen draws the outline along the lower edge where a fill
    // alone would stop before it.
    for (int y = 0; y < 50; ++y)
        EXPECT_EQ(farbeBei(bild, 30, y), y >= 20 && y <= 31 ? Rot : Weiss) << "y " << y;
    // Drawing records the value it has shown.
    EXPECT_EQ(b->merkwert, 50);
}

// ---------------------------------------------------------------- trend: reading

TEST_F(UhrGestellt, TrendReadsItsRecordAndWidensForTheLabels)
{
    // Set before reading, because the trend takes over the number of the picture it is loaded in.
    umgebung.bildnummer = 12;
    const auto t = objektLesen<tplotobj>(trendsatz({169, 119}, {70, 20}, true, -10, 90, 4, 3));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getkennung(), 9);
    EXPECT_TRUE(t->richtung);
    EXPECT_EQ(t->minwert, -10);
    EXPECT_EQ(t->maxwert, 90);
    EXPECT_EQ(t->takt, 4);
    EXPECT_EQ(t->zeitachse, 3);
    EXPECT_EQ(t->zfarbe, 255u);
    EXPECT_EQ(t->get_eaadresse(false), 0);
    EXPECT_EQ(t->statusvariable(), 1);
    EXPECT_EQ(t->inbildnum, 12);
    // The sorted plot area runs from 70,20 to 169,119. The object adds 60 pixels on the left, 10
    // above and 20 on the right and below for the labels, which gives x 10 to 189 and y 10 to 139.
    EXPECT_EQ(QRect(t->Left(), t->Top(), t->Width(), t->Height()), QRect(10, 10, 180, 130));
    EXPECT_TRUE(t->Ladefehler().isEmpty());
}

// The editor offers 1 s, 2 s, 5 s, 10 s, 30 s, 1, 5, 10 and 30 min; a tick is 500 ms.
TEST_F(UhrGestellt, TaktSamplesAtTheEditorsPeriod)
{
    // Ticks for each sample: takt 4 is 10 s, so 20 ticks of 500 ms. Takt 0, which the editor does
    // not offer, samples on every tick.
    const std::pair<int, int> tickeProProbe[] = {{1, 2},  {2, 4},   {3, 10},  {4, 20},   {5, 60},
                                                 {6, 120}, {7, 600}, {8, 1200}, {9, 3600}, {0, 1}};
    for (const auto &[takt, ticke] : tickeProProbe) {
        auto t = trend(takt);
        // Bit 0 of the status switches recording on; without it the ticks add no samples.
        t->setstatusvariable(1);
        for (int i = 1; i <= 3 * ticke; ++i) {
            t->Update_Values_timer();
            // Integer division makes the count step exactly on the tick that completes a period,
            // so a sample one tick early or late fails.
            ASSERT_EQ(t->anzwerte, i / ticke) << "takt " << takt << " tick " << i;
        }
    }
}

// Tests both sides of each limit: 4 (10 s) is the last takt in seconds, 5 (30 s) the first in
// minutes, and 0 and 10 lie outside the table.
TEST(Trend, LabelsCountSecondsUpTo10sAndMinutesFrom30s)
{
    EXPECT_EQ(tplotobj::beschriftung(1), tplotobj::Beschriftung::Sekunden);
    EXPECT_EQ(tplotobj::beschriftung(4), tplotobj::Beschriftung::Sekunden);
    EXPECT_EQ(tplotobj::beschriftung(5), tplotobj::Beschriftung::Minuten);
    EXPECT_EQ(tplotobj::beschriftung(9), tplotobj::Beschriftung::Minuten);
    EXPECT_EQ(tplotobj::beschriftung(0), tplotobj::Beschriftung::Keine);
    EXPECT_EQ(tplotobj::beschriftung(10), tplotobj::Beschriftung::Keine);
}

// ---------------------------------------------------------------- trend: sampling

TEST_F(UhrGestellt, ASampleTakesTheValueAndTheClockTime)
{
    // The newest sample is always at index 0 and older ones move up, so the value 25 taken at
    // 13:07:40 is found at index 1 after the second sample. Each entry keeps the clock time of its
    // own sampling.
    stellen(QTime(13, 7, 40));
    auto t = trend();  // value axis 99 pixels for 0 .. 99
    t->setstatusvariable(1);
    t->setwertvariable(25);
    proben(*t, 1);
    stellen(QTime(13, 7, 41));
    t->setwertvariable(250);
    proben(*t, 1);
    ASSERT_EQ(t->anzwerte, 2);
    EXPECT_EQ(t->wtab[0].wert, 99);  // limited to the axis
    EXPECT_EQ(t->wtab[0].sekunde, 41);
    EXPECT_EQ(t->wtab[1].wert, 25);
    EXPECT_EQ(t->wtab[1].stunde, 13);
    EXPECT_EQ(t->wtab[1].minute, 7);
    EXPECT_EQ(t->wtab[1].sekunde, 40);
    EXPECT_FALSE(t->wtab[1].luecke);
    t->setwertvariable(std::numeric_limits<double>::quiet_NaN());
    proben(*t, 1);
    // NaN is stored as 0, so the curve falls to the base line and no undefined number reaches the
    // table.
    EXPECT_EQ(t->wtab[0].wert, 0);
}

TEST_F(UhrGestellt, AReversedRangeFillsTheOtherWay)
{
    // With min 100 and max 0 on an axis of 100 pixels, value 25 has covered 75 of the 100 steps
    // from min and is stored as 75.
    auto t = objektLesen<tplotobj>(trendsatz({0, 0}, {99, 100}, false, 100, 0, 1, 1));  // value axis 100 pixels
    t->setstatusvariable(1);
    t->setwertvariable(25);
    proben(*t, 1);
    EXPECT_EQ(t->wtab[0].wert, 75);
}

// An axis of 300 pixels has 301 positions, one more than its length, so anzwerte stops there. It
// limits what is counted for the plot, not what is stored: index 699 holds the first of the 700
// samples, and index 700, not yet reached, still carries the gap mark of an unused entry.
TEST_F(UhrGestellt, A300PixelTimeAxisStopsTheCountAt301)
{
    auto t = trend(1, {0, 0}, {300, 50});
    t->setstatusvariable(1);
    proben(*t, 700);
    EXPECT_EQ(t->anzwerte, 301);
    EXPECT_FALSE(t->wtab[699].luecke);  // the table still keeps every sample
    EXPECT_TRUE(t->wtab[700].luecke);
}

// The first sample period after switching off adds one gap entry, 5 + 1 = 6, and the next nine add
// nothing, so a long pause does not push the curve out of the plot. The gap also marks the object
// as changed, or it would not be drawn until recording resumed.
TEST_F(UhrGestellt, SwitchingRecordingOffLeavesOneGap)
{
    auto t = trend();
    t->setstatusvariable(1);
    proben(*t, 5);
    t->setstatusvariable(0);
    t->setChanged(false);
    proben(*t, 10);
    EXPECT_EQ(t->anzwerte, 6);
    EXPECT_TRUE(t->wtab[0].luecke);
    EXPECT_FALSE(t->wtab[1].luecke);
    EXPECT_TRUE(t->Changed());
    t->setstatusvariable(1);
    proben(*t, 1);
    EXPECT_EQ(t->anzwerte, 7);
    EXPECT_FALSE(t->wtab[0].luecke);
}

// A gap separates recorded samples, so with nothing before it none is written.
TEST_F(UhrGestellt, NothingRecordedLeavesNoGap)
{
    auto t = trend();
    proben(*t, 10);
    EXPECT_EQ(t->anzwerte, 0);
}

// Status 3 keeps recording on through bit 0 and sets bit 1, whose change from 0 to 1 clears the
// plot. While bit 1 stays set, new samples gather as usual; clearing again needs the bit to fall
// first.
TEST_F(UhrGestellt, ARisingBit1EmptiesThePlotOnce)
{
    auto t = trend();
    t->setstatusvariable(1);
    proben(*t, 4);
    t->setChanged(false);
    t->setstatusvariable(3);
    EXPECT_EQ(t->anzwerte, 0);
    EXPECT_TRUE(t->Changed());
    proben(*t, 2);
    t->setstatusvariable(3);  // held: no second clearing
    EXPECT_EQ(t->anzwerte, 2);
}

// At midnight hour, minute and second are all 0, and the value here is 0 too. A gap must therefore
// be told by luecke and not by an empty time, or this sample would pass for a gap and switching
// off would add none.
TEST_F(UhrGestellt, ASampleAtMidnightIsNoGap)
{
    stellen(QTime(0, 0, 0));
    auto t = trend();
    t->setstatusvariable(1);
    proben(*t, 1);
    EXPECT_FALSE(t->wtab[0].luecke);
    t->setstatusvariable(0);
    proben(*t, 1);  // so switching off still marks its gap
    EXPECT_EQ(t->anzwerte, 2);
    EXPECT_TRUE(t->wtab[0].luecke);
}

TEST_F(UhrGestellt, LabelsFollowTheTaktAndTheAxisKind)
{
    struct Fall {
        int takt, zeitachse;
        const char *erwartet;
    };
    // Axis kind 2 shows the clock time of the sample, with seconds only for the short periods.
    // Kind 3 shows its age, with the number set right in five places, and kind 1 shows nothing.
    // The age comes from the stored times: 13:07:20 to 13:08:40 is 80 s, although two samples at
    // takt 4 are nominally 10 s apart. In minutes the same distance gives 1.
    const Fall faelle[] = {{1, 2, "13:07:20"}, {4, 3, "  -80s"}, {5, 2, "13:07"}, {9, 3, "   -1min"}, {2, 1, ""}};
    for (const Fall &f : faelle) {
        auto t = trend(f.takt, {70, 20}, {169, 119}, f.zeitachse);
        t->setstatusvariable(1);
        stellen(QTime(13, 7, 20));
        proben(*t, 1);
        stellen(QTime(13, 8, 40));
        proben(*t, 1);
        EXPECT_EQ(t->zeitlabel(1), QString::fromLatin1(f.erwartet)) << f.takt << "/" << f.zeitachse;
    }
}

// ---------------------------------------------------------------- trend: drawing

TEST_F(UhrGestellt, DrawsTheCurveAndAGapAcrossThePlot)
{
    auto t = trend(1, {70, 20}, {169, 119}, 2);  // plot x 70 .. 170, y 20 .. 120
    t->setstatusvariable(1);
    t->setwertvariable(50);
    proben(*t, 5);
    t->setstatusvariable(0);
    proben(*t, 1);  // the gap is sample 0, the curve samples 1 .. 5
    t->setstatusvariable(1);
    // One more sample moves the gap off the plot's edge, so that both of its neighbouring columns
    // can be checked.
    proben(*t, 1);  // now the gap is sample 1
    QImage bild(260, 170, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        t->SetCanvas(&p);
        t->Zeigen();
    }
    // Sample n is drawn at x 70 + n, so the gap lies at x 71: a yellow column with a red line on
    // either side. Row 60 is clear of the curve, which shows that the gap spans the height of the
    // plot.
    EXPECT_EQ(farbeBei(bild, 71, 60), Gelb);
    EXPECT_EQ(farbeBei(bild, 70, 60), Rot);
    EXPECT_EQ(farbeBei(bild, 72, 60), Rot);
    // Value 50 on the 0 to 99 axis lies 50 pixels above the base line at y 120, hence row 70.
    EXPECT_EQ(farbeBei(bild, 74, 70), Blau);  // samples 4 and 5 at value 50
    EXPECT_EQ(farbeBei(bild, 74, 60), Weiss);
    EXPECT_EQ(farbeBei(bild, 100, 121), Rot);  // the time axis below the plot
    EXPECT_EQ(farbeBei(bild, 100, 100), Weiss);
}

// ---------------------------------------------------------------- the registry

TEST_F(UhrGestellt, TheRegistryFeedsAndTicksEveryTrend)
{
    // The registry is shared by the whole program and keeps plain pointers, while the test owns
    // the trends. It is emptied here to drop entries from earlier tests, and again at the end
    // before the trend is destroyed.
    plotliste_loeschen();
    auto t = trend();
    ASSERT_TRUE(plotliste_eintragen(t.get()));
    Variablen v;
    v.werte = {{0, QStringLiteral("49.5")}, {1, QStringLiteral("1")}};
    // Each call hands the current variables to the trends and gives them one tick. Takt 1 needs
    // two ticks, so the second call takes the sample.
    plotliste_aktualisieren(&v);
    plotliste_aktualisieren(&v);
    EXPECT_EQ(t->statusinhalt, 1);
    ASSERT_EQ(t->anzwerte, 1);
    EXPECT_EQ(t->wtab[0].wert, 50);  // 49.5 of 99 pixels, halves to even
    // Without variables the status reads 0, which counts as switching off, so the two ticks that
    // follow leave a gap as the newest entry.
    plotliste_aktualisieren(nullptr);  // no variables: everything reads 0
    plotliste_aktualisieren(nullptr);
    EXPECT_EQ(t->statusinhalt, 0);
    EXPECT_TRUE(t->wtab[0].luecke);
    plotliste_loeschen();
}

// Registration fails once the slots are full, and also for a null pointer. The refused trend
// remains a valid object, but the registry does not tick it, so it collects no samples.
TEST_F(UhrGestellt, The51stTrendIsDrawnButNeverSamples)
{
    plotliste_loeschen();
    std::vector<std::unique_ptr<tplotobj>> trends;
    for (int i = 0; i < PlotlisteSlots + 1; ++i) {
        trends.push_back(trend());
        EXPECT_EQ(plotliste_eintragen(trends.back().get()), i < PlotlisteSlots) << i;
    }
    EXPECT_FALSE(plotliste_eintragen(nullptr));
    Variablen v;
    v.werte = {{1, QStringLiteral("1")}};
    for (int i = 0; i < 4; ++i)
        plotliste_aktualisieren(&v);
    // Four ticks at takt 1 make two samples; the first and the last slot are both checked to show
    // that the whole list is served.
    EXPECT_EQ(trends.front()->anzwerte, 2);
    EXPECT_EQ(trends[PlotlisteSlots - 1]->anzwerte, 2);
    EXPECT_EQ(trends.back()->anzwerte, 0);
    // Must run while the vector still holds the trends, or the registry would keep pointers to
    // destroyed objects.
    plotliste_loeschen();
}
