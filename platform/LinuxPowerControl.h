#pragma once

#include "CommandRunner.h"
#include "PowerControl.h"

#include <functional>

namespace qvx {

// Power off and restart through "systemctl poweroff" / "systemctl reboot",
// run with a fixed argument list. systemctl is looked up only in the system's
// program folders, never through PATH. Without the right to do it, systemctl
// fails and its message ("Access denied" and the like) becomes the error.
class LinuxPowerControl : public PowerControl {
public:
    using Runner = std::function<CommandRunner::Result(const QString &program, const QStringList &arguments)>;

    LinuxPowerControl();
    // `runner` runs the command (tests record it); `systemctl` is its path,
    // empty when there is none.
    LinuxPowerControl(Runner runner, QString systemctl);

    bool powerOff(QString *error) override;
    bool restart(QString *error) override;

    // /usr/bin/systemctl or wherever the system folders hold it; empty when missing.
    static QString systemctlPath();

private:
    bool systemctl(const QString &verb, QString *error);

    Runner m_runner;
    QString m_systemctl;
};

} // namespace qvx
