#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// A key pressed and released on `ziel`, sent straight to it.
inline void tasteAnschlagen(QWidget *ziel, int key, Qt::KeyboardModifiers mod = Qt::NoModifier,
                            bool wiederholt = false)
{
    QKeyEvent druck(QEvent::KeyPress, key, mod, QString(), wiederholt);
    QApplication::sendEvent(ziel, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, mod, QString(), wiederholt);
    QApplication::sendEvent(ziel, &los);
}
