// The start window: its texts, and a gauge that the readers drive for every
// line, painted at once but at most every 40 ms.
#include "TRTStart.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

// Counts the paints a widget gets.
class Malzaehler : public QObject {
public:
    // Hears only the events of `w` itself, not of its children, and counts from here on, so
    // earlier paints are missing from `anzahl`.
    explicit Malzaehler(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++anzahl;
        // false passes the event on, so the widget still paints.
        return false;
    }
    int anzahl = 0;
};

class Startfenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenster.show();
        fenster.fortschrittOn();
        fenster.setminvalue(0);
        // 20000 lines of 50 each end exactly at this maximum.
        fenster.setmaxvalue(1000000);
    }

    TRTStart fenster;
};

} // namespace

TEST_F(Startfenster, ShowsTheProductAndVersionAndTheGaugeWhileLoading)
{
    EXPECT_EQ(fenster.size(), QSize(TRTStart::Breite, TRTStart::Hoehe));
    EXPECT_EQ(fenster.Produkt->text(), QStringLiteral("QVX-Zorv-pro Runtime"));
    EXPECT_EQ(fenster.Version->text(), QStringLiteral("1.0.67.0"));
    EXPECT_TRUE(fenster.Fortschritt->isVisible());
    fenster.settext(QStringLiteral("1.pic"));
    EXPECT_EQ(fenster.Text->text(), QStringLiteral("Lade : 1.pic"));
    fenster.fortschrittOff();
    EXPECT_FALSE(fenster.Fortschritt->isVisible());
    EXPECT_FALSE(fenster.Text->isVisible());
}

TEST_F(Startfenster, AValueForEveryLinePaintsTheGaugeAtMostEvery40Ms)
{
    Malzaehler zaehler(fenster.Fortschritt);
    QElapsedTimer uhr;
    uhr.start();
    for (int zeile = 1; zeile <= 20000; ++zeile)
        fenster.setactvalue(zeile * 50);
    // Read before the checks, so the bound covers the loop alone.
    const qint64 dauer = uhr.elapsed();
    EXPECT_EQ(fenster.position(), 20000 * 50);
    // The bound grows with the measured time, so a slow machine may paint more: 100 ms give 100 /
    // 40 + 1 = 3 spans, thus 6 paints.
    EXPECT_LE(zaehler.anzahl, 2 * (dauer / 40 + 1)) << dauer << " ms";
}

TEST_F(Startfenster, TheGaugeShowsTheLastValueWithThePaintAfter40Ms)
{
    // Puts the paints of SetUp more than 40 ms back, so that 1000 shows at once.
    QThread::msleep(50);
    fenster.setactvalue(1000);
    EXPECT_EQ(fenster.Fortschritt->value(), 1000);
    fenster.setactvalue(2000);
    EXPECT_EQ(fenster.position(), 2000);
    QThread::msleep(50);
    // Brings no new value: the waiting 2000 has to reach the gauge with this paint.
    fenster.settext(QStringLiteral("2.pic"));
    EXPECT_EQ(fenster.Fortschritt->value(), 2000);
}
