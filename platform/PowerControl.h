#pragma once

#include <QString>

namespace qvx {

// Shutting the panel down. instance() is the real one (LinuxPowerControl)
// unless a stand-in was set. A failed request returns false with a reason in
// `error` (when given), for the caller to show and journal.
class PowerControl {
public:
    virtual ~PowerControl() = default;

    virtual bool powerOff(QString *error) = 0;
    virtual bool restart(QString *error) = 0;

    static PowerControl &instance();
    // Sets a stand-in (nullptr: the real one) and returns the former stand-in.
    static PowerControl *setInstance(PowerControl *control);
};

} // namespace qvx
