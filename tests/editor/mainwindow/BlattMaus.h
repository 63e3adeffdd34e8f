#pragma once

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <vector>

// The mouse on a picture editor's surface, and its commands by name.

// QTest's move carries no keys; the surface's own move event does.
inline void blattBewegen(QWidget *blatt, QPoint p, Qt::KeyboardModifiers tasten = Qt::NoModifier)
{
    QMouseEvent ereignis(QEvent::MouseMove, p, blatt->mapToGlobal(p), Qt::NoButton, Qt::NoButton, tasten);
    QApplication::sendEvent(blatt, &ereignis);
}

// Moves there first, as the pointer does, then clicks.
inline void blattKlicken(QWidget *blatt, QPoint p, Qt::KeyboardModifiers tasten = Qt::NoModifier,
                         Qt::MouseButton knopf = Qt::LeftButton)
{
    blattBewegen(blatt, p, tasten);
    QTest::mouseClick(blatt, knopf, tasten, p);
}

// Presses at `von`, moves over the points and releases at the last.
inline void blattZiehen(QWidget *blatt, QPoint von, const std::vector<QPoint> &ueber)
{
    blattBewegen(blatt, von);
    QTest::mousePress(blatt, Qt::LeftButton, Qt::NoModifier, von);
    QPoint letzter = von;
    for (QPoint p : ueber) {
        blattBewegen(blatt, p);
        letzter = p;
    }
    QTest::mouseRelease(blatt, Qt::LeftButton, Qt::NoModifier, letzter);
}

// Editing commands are actions, the tools buttons.
inline void befehlAusloesen(QObject *wurzel, const char *name)
{
    const QString n = QString::fromLatin1(name);
    if (auto *a = wurzel->findChild<QAction *>(n))
        a->trigger();
    else if (auto *k = wurzel->findChild<QToolButton *>(n))
        k->click();
    else
        ADD_FAILURE() << name;
}

inline bool befehlAktiv(QObject *wurzel, const char *name)
{
    const QString n = QString::fromLatin1(name);
    if (auto *a = wurzel->findChild<QAction *>(n))
        return a->isEnabled();
    auto *k = wurzel->findChild<QToolButton *>(n);
    return k && k->isEnabled();
}
