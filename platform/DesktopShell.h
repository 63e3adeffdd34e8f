#pragma once

namespace qvx {

// The desktop shell (task bar and desktop) that the runtime replaces while it
// runs: terminated at start when running, restored at the end when not.
// instance() is the real one (LinuxDesktopShell) unless a stand-in was set.
class DesktopShell {
public:
    virtual ~DesktopShell() = default;

    // Process snapshot: is the shell running?
    virtual bool isRunning() = 0;
    // Ends the running shell; true when it was ended.
    virtual bool terminate() = 0;
    // Starts the shell; true when it was started.
    virtual bool restore() = 0;

    static DesktopShell &instance();
    // Sets a stand-in (nullptr: the real one) and returns the former stand-in.
    static DesktopShell *setInstance(DesktopShell *shell);
};

} // namespace qvx
