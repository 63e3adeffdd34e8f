/*
 * Checks the frame behaviour shared by the dialogs, using a message box: it opens without a
 * border, centred on its parent form, and follows the mouse when pulled by the header.
 */
#include "dialogs/TMessagedialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace qvx::rt;

TEST(TDialogRahmen, BorderlessCentredOnTheMainFormAndDraggedByItsHeader)
{
    QWidget form;
    form.setGeometry(100, 50, 1280, 800);
    form.show();
    TMessagedialog box(&form);
    box.SetMessage(0, "Fehler", "Text");
    box.show();
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(box.geometry().center(), form.geometry().center());

    const QPoint vorher = box.pos();
    QTest::mousePress(box.PanelHeader, Qt::LeftButton, {}, QPoint(40, 10));
    // The pointer goes from (40,10) to (15,50) within the header, so the box must move by
    // (-25,40).
    QMouseEvent zug(QEvent::MouseMove, QPointF(15, 50), box.PanelHeader->mapToGlobal(QPointF(15, 50)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box.PanelHeader, &zug);
    QTest::mouseRelease(box.PanelHeader, Qt::LeftButton, {}, QPoint(15, 50));
    EXPECT_EQ(box.pos(), vorher + QPoint(-25, 40));
    EXPECT_TRUE(box.isVisible());
}
