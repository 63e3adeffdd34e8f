/*
 * Tests the progress window of a download: its look, its two labels and gauges, its questions to
 * the user and the status lines it passes on. busy(true) shows the window as a modal one with a
 * wait cursor, and busy(false) undoes both. The message boxes are answered through m_antwort and
 * recorded in m_meldungen and m_arten.
 */
#include "TDownloadConnect.h"

#include "DialogFixture.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

using DownloadConnect = DialogFixture;

TEST_F(DownloadConnect, IsAHiddenFixedToolWindowWithItsTextsOnActivation)
{
    TDownloadConnect w;
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(378, 123));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.statusbar->value(), 0);
    // A click made before the transfer starts must not count as an abort of it, which is checked
    // below once busy(true) has run.
    w.protocol.AdvToolBarButton2Click();
    w.busy(true);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &w);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Übertagungsfortschritt"));
    EXPECT_EQ(w.GesammtLabel->text(), "Gesamtfortschritt");
    EXPECT_EQ(w.bearbeitet->toolTip(), QString::fromUtf8("Gesammtfortschritt der Übertragung"));
    EXPECT_EQ(w.befehllabel->toolTip(), QString::fromUtf8("Fortschritt bein Dateiübertragung"));
    EXPECT_FALSE(w.protocol.aborted());
    w.busy(false);
    EXPECT_FALSE(w.isVisible());
    // A null pointer means that no override cursor is left; one that remained would keep the wait
    // cursor over the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DownloadConnect, ShowsTextsAndGaugesEvenForImagesBeyondTwoGigabytes)
{
    TDownloadConnect w;
    // true addresses the upper label, false the lower one.
    w.setprogresstext(true, "oben");
    w.setprogresstext(false, "unten");
    EXPECT_EQ(w.GesammtLabel->text(), "oben");
    EXPECT_EQ(w.befehllabel->text(), "unten");
    w.totalMaximum(8);
    w.totalProgress(5);
    EXPECT_EQ(w.bearbeitet->maximum(), 8);
    EXPECT_EQ(w.bearbeitet->value(), 5);
    // 6 GB do not fit into the int range of a progress bar, so the window has to scale the bytes
    // to the maximum of the gauge; half the bytes must give half the gauge.
    const int64_t gross = int64_t(6) * 1024 * 1024 * 1024;
    w.fileProgress(gross / 2, gross);
    EXPECT_EQ(w.statusbar->value(), w.statusbar->maximum() / 2);
    // An empty file has the total 0, which must give an empty gauge and no division by zero.
    w.fileProgress(0, 0);
    EXPECT_EQ(w.statusbar->value(), 0);
}

TEST_F(DownloadConnect, AsksToRepeatAFailedFileAndNamesTooLongNames)
{
    TDownloadConnect w;
    m_antwort = j_bk;
    EXPECT_TRUE(w.repeatFailedFile("1.pic"));
    m_antwort = n_bk;
    EXPECT_FALSE(w.repeatFailedFile("1.pic"));
    EXPECT_EQ(m_meldungen.value(0), "Fehler bei Download ! Wiederholen ?");
    EXPECT_EQ(m_arten.value(0), MsgAbfrage);
    w.nameTooLong("Sehr_langer_Name.pic");
    EXPECT_TRUE(m_meldungen.last().endsWith("Sehr_langer_Name.pic"));
    EXPECT_EQ(m_arten.last(), MsgFehler);
}

TEST_F(DownloadConnect, HandsStatusLinesToTheMainWindow)
{
    TDownloadConnect w;
    // No receiver is set yet, so this call has to pass without one.
    w.statusText("ohne Empfänger");
    QString gezeigt;
    w.Statusanzeige = [&](const QString &text) { gezeigt = text; };
    w.statusText("Up speed 50.00 KB/s");
    EXPECT_EQ(gezeigt, "Up speed 50.00 KB/s");
}

} // namespace
