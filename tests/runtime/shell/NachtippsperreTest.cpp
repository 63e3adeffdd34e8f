// A double tap on a modal dialog's OK over a window whose button lies
// beneath it: the first tap closes the dialog, the second, coming soon and
// where the dialog was, reaches nothing beneath; later or elsewhere it does.
#include "Nachtippsperre.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using qvx::rt::Nachtippsperre;

namespace {

struct Row {
    const char *name;
    int warten;       // ms between the closing and the second tap
    QPoint versatz;   // of the second tap from the OK's middle
    bool alsWidget;   // sent to the control, not through the window
    bool erreicht;    // the button beneath is pressed
};

} // namespace

TEST(Nachtippsperre, ASecondTapWhereADialogJustClosedReachesNothingBeneath)
{
    const Row rows[] = {
        {"againAtOnce", 0, {}, false, false},
        {"againSoonAtTheDialogsEdge", 150, {-60, 40}, false, false},
        {"againAtOnceToTheControl", 0, {}, true, false},
        {"againAfterTheTime", Nachtippsperre::Sperrzeit + 100, {}, false, true},
        {"elsewhereAtOnce", 0, {-300, 0}, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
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
        QTimer::singleShot(50, &dialog, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, ok->geometry().center());
        });
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);

        if (row.warten > 0)
            QTest::qWait(row.warten);
        const QPoint ort = fenster.mapFromGlobal(ok->mapToGlobal(ok->rect().center()) + row.versatz);
        if (row.alsWidget)
            QTest::mouseClick(unten, Qt::LeftButton, {}, unten->mapFrom(&fenster, ort));
        else
            QTest::mouseClick(fenster.windowHandle(), Qt::LeftButton, {}, ort);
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
