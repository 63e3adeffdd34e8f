#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace testhilfe {

// A key pressed on `ziel` as the window system delivers it: through the
// application's filters, then on to the parents while nobody takes it.
inline void tasteDruecken(QWidget *ziel, int taste)
{
    const QString text = taste == Qt::Key_Escape ? QStringLiteral("\x1b") : QString();
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, text);
    QCoreApplication::sendEvent(ziel, &druck);
}

} // namespace testhilfe
