// A double tap on a modal dialog's OK over a window whose button lies
// beneath it: the first tap closes the dialog, the second, coming soon and
// where the dialog was, reaches nothing beneath; later or elsewhere it does.
// Soon and later as the events' time stamps tell, however late they are
// handled; without time stamps by the time since the closing.
#include "Nachtippsperre.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using qvx::rt::Nachtippsperre;

namespace {

// A press and its release on the events' clock at `zeit` (0: none given),
// at `lokal` of `ziel` (a window or a control).
void tippen(QObject *ziel, QPoint lokal, QPoint global, quint64 zeit)
{
    for (QEvent::Type typ : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(typ, lokal, global, Qt::LeftButton,
                      typ == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        e.setTimestamp(zeit);
        QCoreApplication::sendEvent(ziel, &e);
    }
}

struct Row {
    const char *name;
    int abstand;      // ms on the events' clock from the OK's release to the second tap
    int verzug;       // ms the second tap waits before it is handled
    QPoint versatz;   // of the second tap from the OK's middle
    bool alsWidget;   // sent to the control, not through the window
    bool ohneZeit;    // the second tap has no time stamp
    bool vonSelbst;   // the program closes the dialog, 300 ms after a key on it
    bool erreicht;    // the button beneath is pressed
};

constexpr int S = Nachtippsperre::Sperrzeit;

} // namespace

TEST(Nachtippsperre, ASecondTapWhereADialogJustClosedReachesNothingBeneath)
{
    const Row rows[] = {
        {"againAtOnce", 1, 0, {}, false, false, false, false},
        {"againSoonAtTheDialogsEdge", 150, 0, {-60, 40}, false, false, false, false},
        {"againAtOnceToTheControl", 1, 0, {}, true, false, false, false},
        {"againAtTheEndOfTheTime", S, 0, {}, false, false, false, false},
        {"againAfterTheTime", S + 1, 0, {}, false, false, false, true},
        {"soonButHandledLate", 100, S + 200, {}, false, false, false, false},
        {"lateButHandledAtOnce", S + 100, 0, {}, false, false, false, true},
        {"withoutATimeStampAtOnce", 0, 0, {}, false, true, false, false},
        {"withoutATimeStampLater", 0, S + 100, {}, false, true, false, true},
        {"elsewhereAtOnce", 1, 0, {-300, 0}, false, false, false, true},
        {"soonAfterTheProgramClosedIt", 100, 0, {}, false, false, true, false},
        {"laterAfterTheProgramClosedIt", S + 100, 0, {}, false, false, true, true},
    };
    quint64 uhr = 1000000;  // the events' clock
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        uhr += 100000;
        Nachtippsperre sperre;
        QWidget fenster;
        fenster.setGeometry(0, 0, 600, 400);
        auto *unten = new QPushButton(QStringLiteral("F8"), &fenster);
        unten->setGeometry(0, 0, 600, 400);
        int gedrueckt = 0, losgelassen = 0;
        QObject::connect(unten, &QPushButton::pressed, [&] { ++gedrueckt; });
        QObject::connect(unten, &QPushButton::released, [&] { ++losgelassen; });
        fenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));

        QDialog dialog(&fenster);
        dialog.setGeometry(250, 100, 300, 200);
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setGeometry(200, 20, 80, 60);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QElapsedTimer seitTaste;
        QTimer::singleShot(50, &dialog, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            if (row.vonSelbst) {
                QKeyEvent taste(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
                taste.setTimestamp(uhr);
                QCoreApplication::sendEvent(dialog.windowHandle(), &taste);
                seitTaste.start();
                QTimer::singleShot(300, &dialog, &QDialog::accept);
            } else {
                tippen(dialog.windowHandle(), ok->geometry().center(), ok->mapToGlobal(ok->rect().center()), uhr);
            }
        });
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);
        if (row.vonSelbst)
            uhr += quint64(seitTaste.elapsed());

        if (row.verzug > 0)
            QTest::qWait(row.verzug);
        const QPoint global = ok->mapToGlobal(ok->rect().center()) + row.versatz;
        const quint64 zeit = row.ohneZeit ? 0 : uhr + quint64(row.abstand);
        if (row.alsWidget)
            tippen(unten, unten->mapFromGlobal(global), global, zeit);
        else
            tippen(fenster.windowHandle(), fenster.mapFromGlobal(global), global, zeit);
        EXPECT_EQ(gedrueckt, row.erreicht ? 1 : 0);
        // Never a release without its press.
        EXPECT_EQ(losgelassen, gedrueckt);
    }
}

// A dialog opened at once where the first one was takes the next tap: it
// was not beneath the first.
TEST(Nachtippsperre, ADialogOpenedSinceTakesTheTap)
{
    Nachtippsperre sperre;
    QWidget fenster;
    fenster.setGeometry(0, 0, 600, 400);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    auto dialogMitOk = [&](bool &geklickt) {
        auto *dialog = new QDialog(&fenster);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setGeometry(250, 100, 300, 200);
        auto *ok = new QPushButton(QStringLiteral("OK"), dialog);
        ok->setGeometry(200, 20, 80, 60);
        QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, &geklickt] {
            geklickt = true;
            dialog->accept();
        });
        QTimer::singleShot(50, dialog, [dialog, ok] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, ok->geometry().center());
        });
        return dialog->exec();
    };
    bool erster = false, zweiter = false;
    ASSERT_EQ(dialogMitOk(erster), QDialog::Accepted);
    ASSERT_EQ(dialogMitOk(zweiter), QDialog::Accepted);
    EXPECT_TRUE(erster);
    EXPECT_TRUE(zweiter);
}
