/*
 * Asks the X server about the keyboard through Qt's own connection, which display() fetches anew
 * for each question. A null display, on another platform or without a GUI application, becomes
 * false or an empty answer; a build without QVX_HAVE_X11 gives these answers always.
 */
#include "X11Keyboard.h"

#include <QGuiApplication>

#ifdef QVX_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace qvx {

#ifdef QVX_HAVE_X11
namespace {

Display *display()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace

bool X11Keyboard::available()
{
    return display() != nullptr;
}

bool X11Keyboard::repeatsWithoutRelease()
{
    Display *d = display();
    if (!d)
        return false;
    Bool supported = False;
    return XkbSetDetectableAutoRepeat(d, True, &supported) && supported;
}

std::optional<bool> X11Keyboard::isDown(quint32 keycode)
{
    Display *d = display();
    // The key map has 256 bits, so a larger code would read past its 32 bytes.
    if (!d || keycode == 0 || keycode > 255)
        return std::nullopt;
    char keys[32] = {};
    XQueryKeymap(d, keys);
    // One bit per key, lowest first: key code 38 is bit 6 of byte 4.
    return (static_cast<unsigned char>(keys[keycode / 8]) >> (keycode % 8) & 1) != 0;
}
#else
bool X11Keyboard::available()
{
    return false;
}

bool X11Keyboard::repeatsWithoutRelease()
{
    return false;
}

std::optional<bool> X11Keyboard::isDown(quint32)
{
    return std::nullopt;
}
#endif

} // namespace qvx
