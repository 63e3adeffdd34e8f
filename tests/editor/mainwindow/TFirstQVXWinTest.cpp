/*
 * Checks the start window and the small load progress window. The start window closes by key,
 * click, timer or an opening modal dialog and deletes itself afterwards, so the tests hold it in a
 * QPointer, which turns null at that moment. The progress window is given a start, an end and a
 * position and touches its texts only when the whole percentage differs from the one shown.
 */
#include "TFirstQVXWin.h"
#include "TFortschritt2.h"

#include "qvxtypes.h" // editor/model

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(TFirstQVXWin, ShowsNameVersionAndCopyrightAndStaysFourSeconds)
{
    QPointer<TFirstQVXWin> fenster = new TFirstQVXWin;
    fenster->show();
    EXPECT_EQ(fenster->size(), QSize(500, 268));
    EXPECT_EQ(fenster->Label1->text(), QStringLiteral("Version ") + ProgVersion);
    EXPECT_EQ(fenster->Label2->text(), ProgCopyright);
    EXPECT_EQ(fenster->Label3->text(), QStringLiteral("QVX-Zorv-pro"));
    EXPECT_TRUE(ProgName.endsWith(QLatin1Char(' ')));
    EXPECT_EQ(fenster->Image1->toolTip(), QStringLiteral("Programm Info"));
    EXPECT_TRUE(fenster->Timer2->isActive());
    EXPECT_EQ(fenster->Timer2->interval(), 4000);
    // Still there if nothing closed it. Where the window has already deleted itself the pointer is
    // null, and deleting null does nothing.
    delete fenster;
}

TEST(TFirstQVXWin, ClosesOnEscapeEnterOrClickAndSwallowsOtherKeys)
{
    // One way to act on the window; offen tells whether it must still be visible afterwards.
    struct Fall {
        const char *name;
        std::function<void(TFirstQVXWin &)> handlung;
        bool offen;
    };
    const Fall faelle[] = {
        {"Buchstabe", [](TFirstQVXWin &f) { QTest::keyClick(&f, Qt::Key_A); }, true},
        {"Escape", [](TFirstQVXWin &f) { QTest::keyClick(&f, Qt::Key_Escape); }, false},
        {"Enter", [](TFirstQVXWin &f) { QTest::keyClick(&f, Qt::Key_Return); }, false},
        {"Klick", [](TFirstQVXWin &f) { QTest::mouseClick(f.Image1, Qt::LeftButton); }, false},
        // The window deletes itself once closed, possibly while it is waited for.
        {"Zeit", [](TFirstQVXWin &f) {
             // The reference f dangles once the window has deleted itself, so the wait asks a
             // guarded pointer instead.
             const QPointer<TFirstQVXWin> fenster(&f);
             // Restarts the timer with one millisecond in place of 4000, so the case does not take
             // four seconds.
             f.Timer2->start(1);
             EXPECT_TRUE(QTest::qWaitFor([&fenster] { return !fenster || !fenster->isVisible(); }, 5000));
         }, false},
    };
    for (const Fall &fall : faelle) {
        QPointer<TFirstQVXWin> fenster = new TFirstQVXWin;
        fenster->show();
        fall.handlung(*fenster);
        // A deleteLater is carried out by the event loop, which does not run here, so the pending
        // deletions are forced before the state is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Null counts as closed and is tested first, so that a deleted window is not asked for its
        // visibility.
        EXPECT_EQ(!fenster.isNull() && fenster->isVisible(), fall.offen) << fall.name;
        delete fenster;
    }
}

// A message shown while the start window is up (a load report, say) is not
// hidden behind it: the start window goes.
TEST(TFirstQVXWin, ClosesWhenAModalDialogOpens)
{
    QWidget hauptfenster;
    hauptfenster.show();
    QPointer<TFirstQVXWin> fenster = new TFirstQVXWin(&hauptfenster);
    fenster->show();
    QDialog meldung(&hauptfenster);
    meldung.setModal(true);
    meldung.show();
    // The window may be hidden or already deleted when the wait looks; both mean that it has gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenster.isNull() || !fenster->isVisible(); }, 2000));
    EXPECT_TRUE(meldung.isVisible());
    delete fenster;
}

TEST(TFortschritt2, RedrawsOnlyWhenTheWholePercentChanges)
{
    QWidget eltern;
    TFortschritt2 fortschritt(&eltern);
    fortschritt.show();
    EXPECT_EQ(fortschritt.Label1->text(), QStringLiteral("Projekt"));
    fortschritt.show_ladefortschritt(0, 200, 50);
    EXPECT_EQ(fortschritt.ProjektBar->value(), 25);
    EXPECT_EQ(fortschritt.projekt_prozent->text(), QStringLiteral("25 %"));
    // A marker text: it survives as long as the label is not written again.
    fortschritt.projekt_prozent->setText(QStringLiteral("unberührt"));
    // 500 of 2000 is 25 percent, just like 50 of 200, so the marker has to stay.
    fortschritt.show_ladefortschritt(0, 2000, 500); // still 25
    EXPECT_EQ(fortschritt.projekt_prozent->text(), QStringLiteral("unberührt"));
    // An end equal to the start would mean a division by zero; the call must leave the gauge at
    // 25.
    fortschritt.show_ladefortschritt(0, 0, 5); // no span: nothing
    EXPECT_EQ(fortschritt.ProjektBar->value(), 25);
}

} // namespace
