/*
 * Answers questions about the display from the primary screen alone, which is looked up afresh at
 * each call, so a changed screen shows at once. A change succeeds only when the wanted mode equals
 * the current one.
 */
#include "ScreenDisplayModes.h"

#include <QGuiApplication>
#include <QScreen>

namespace qvx {

namespace {
QScreen *primaryScreen()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}
} // namespace

DisplayMode ScreenDisplayModes::current() const
{
    const QScreen *screen = primaryScreen();
    if (!screen)
        return DisplayMode();
    // size() counts device-independent pixels: 960 x 540 at a ratio of 2 is a mode of 1920 x 1080.
    const QSize pixels = screen->size() * screen->devicePixelRatio();
    return DisplayMode{pixels.width(), pixels.height(), screen->depth()};
}

QList<DisplayMode> ScreenDisplayModes::modes() const
{
    if (!primaryScreen())
        return {};
    return {current()};
}

DisplayModes::Change ScreenDisplayModes::change(const DisplayMode &mode, QString *error)
{
    if (primaryScreen() && mode == current())
        return Change::Done;
    if (error)
        *error = QStringLiteral("The display cannot change to %1 (it runs at %2)").arg(mode.toString(), current().toString());
    return Change::Unsupported;
}

} // namespace qvx
