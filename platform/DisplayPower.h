#pragma once

#include <QString>

namespace qvx {

// Switching the display (backlight) on and off. instance() is the real one
// (LinuxDisplayPower) unless a stand-in was set. A failed or unsupported
// request returns false with a reason in `error` (when given).
class DisplayPower {
public:
    virtual ~DisplayPower() = default;

    virtual bool displayOn(QString *error) = 0;
    virtual bool displayOff(QString *error) = 0;

    static DisplayPower &instance();
    // Sets a stand-in (nullptr: the real one) and returns the former stand-in.
    static DisplayPower *setInstance(DisplayPower *power);
};

} // namespace qvx
