#pragma once

#include <QtGlobal>

#include <optional>

namespace qvx {

// The X server's keyboard as the application's own connection sees it, when
// the application runs on X (Qt's xcb platform); every answer is empty
// elsewhere or when the program was built without Xlib.
class X11Keyboard {
public:
    // True when the application runs on an X server that it can ask.
    static bool available();
    // Asks the server to report the repeats of a held key as presses only,
    // with no release between them (detectable auto-repeat, for this client).
    // True when the server does so from now on.
    static bool repeatsWithoutRelease();
    // Whether the key of X key code `keycode` (a key event's native scan
    // code) is down at the server now.
    static std::optional<bool> isDown(quint32 keycode);
};

} // namespace qvx
