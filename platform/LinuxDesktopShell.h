#pragma once

#include "DesktopShell.h"

#include <QString>
#include <QStringList>

namespace qvx {

// The desktop shell on Linux. It does nothing unless configured; the default
// constructor reads the environment:
//   QVX_SHELL_PROCESS  process name of the shell (e.g. "xfce4-panel"); isRunning() looks for it
//   QVX_SHELL_STOP     command that ends the shell (e.g. "/usr/bin/pkill -x xfce4-panel")
//   QVX_SHELL_START    command that starts it again, detached (e.g. "/usr/bin/xfce4-panel")
// Commands are a program and its arguments, split like a command line with
// quotes but never run through a shell.
class LinuxDesktopShell : public DesktopShell {
public:
    struct Config {
        QString processName;
        QStringList stopCommand;
        QStringList startCommand;
    };

    LinuxDesktopShell();
    explicit LinuxDesktopShell(Config config);

    bool isRunning() override;
    bool terminate() override;
    bool restore() override;

    static Config configFromEnvironment();

private:
    Config m_config;
};

} // namespace qvx
