#pragma once

#include "DisplayMode.h"

#include <QList>

namespace qvx {

// The display's modes. instance() is the real one (ScreenDisplayModes)
// unless a stand-in was set.
class DisplayModes {
public:
    enum class Change {
        Done,       // the display runs in the wanted mode
        Unsupported // the display cannot change to it; it stays as it is
    };

    virtual ~DisplayModes() = default;

    virtual DisplayMode current() const = 0;
    // The modes the display offers, the current one among them.
    virtual QList<DisplayMode> modes() const = 0;
    // Switches to `mode` for this run; `error` (when given) gets the reason
    // when the result is not Done.
    virtual Change change(const DisplayMode &mode, QString *error) = 0;

    static DisplayModes &instance();
    // Sets a stand-in (nullptr: the real one) and returns the former stand-in.
    static DisplayModes *setInstance(DisplayModes *modes);
};

} // namespace qvx
