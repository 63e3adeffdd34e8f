/*
 * Builds key events and queues them for the window that has the focus. press() and release()
 * differ only in the event type given to post(), which takes the event's text from textOf();
 * click() is one after the other.
 */
#include "SyntheticKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace qvx::SyntheticKeys {

namespace {
bool post(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    QWindow *window = QGuiApplication::focusWindow();
    if (!window)
        return false;
    // The event queue takes ownership of the event and delivers it later, so true means queued,
    // not handled.
    QCoreApplication::postEvent(window, new QKeyEvent(type, key, modifiers, textOf(key, modifiers)));
    return true;
}
} // namespace

QString textOf(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Delete: return QStringLiteral("\x7f");
    default: break;
    }
    // Qt's letter codes are the capitals' character codes: Key_A is 0x41, giving "A" with Shift
    // and "a" without. This must precede the wider range below, which contains the letters too.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar letter(static_cast<char16_t>(key));
        return modifiers.testFlag(Qt::ShiftModifier) ? QString(letter) : QString(letter.toLower());
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(static_cast<char16_t>(key)));
    return QString();
}

bool press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return post(QEvent::KeyPress, key, modifiers);
}

bool release(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return post(QEvent::KeyRelease, key, modifiers);
}

bool click(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // If the press finds no focus window, no release is posted.
    return press(key, modifiers) && release(key, modifiers);
}

} // namespace qvx::SyntheticKeys
