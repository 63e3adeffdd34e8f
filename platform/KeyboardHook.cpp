#include "KeyboardHook.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace qvx {

namespace {
QGuiApplication *guiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance());
}
} // namespace

KeyboardHook::KeyboardHook(QObject *parent) : QObject(parent) {}

KeyboardHook::~KeyboardHook()
{
    remove();
}

bool KeyboardHook::install(Callback callback)
{
    QGuiApplication *application = guiApplication();
    if (!application || !callback)
        return false;
    m_callback = std::move(callback);
    if (!m_installed)
        application->installEventFilter(this);
    m_installed = true;
    return true;
}

void KeyboardHook::remove()
{
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    m_installed = false;
    m_callback = nullptr;
}

bool KeyboardHook::eventFilter(QObject *watched, QEvent *event)
{
    // A window hands the same event on to its focus object and that to its
    // parents; only the window's turn counts.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!key || !watched->isWindowType() || !m_callback)
        return false;
    return m_callback(*static_cast<QKeyEvent *>(event));
}

} // namespace qvx
