/*
 * Powers off or restarts the machine by running systemctl with a single verb. The path is looked
 * up once, at construction, and kept; both requests then go through one helper that runs the
 * command and reports failure.
 */
#include "LinuxPowerControl.h"

#include <QStandardPaths>

namespace qvx {

LinuxPowerControl::LinuxPowerControl()
    : LinuxPowerControl([](const QString &program, const QStringList &arguments) {
          return CommandRunner::run(program, arguments);
      },
                        systemctlPath())
{
}

LinuxPowerControl::LinuxPowerControl(Runner runner, QString systemctl)
    : m_runner(std::move(runner))
    , m_systemctl(std::move(systemctl))
{
}

QString LinuxPowerControl::systemctlPath()
{
    // The folders are tried in this order and the first executable found wins. Passing the list is
    // what keeps findExecutable() from searching PATH.
    const QStringList folders = {QStringLiteral("/usr/bin"), QStringLiteral("/bin"), QStringLiteral("/usr/sbin"),
                                 QStringLiteral("/sbin")};
    return QStandardPaths::findExecutable(QStringLiteral("systemctl"), folders);
}

bool LinuxPowerControl::powerOff(QString *error)
{
    return systemctl(QStringLiteral("poweroff"), error);
}

bool LinuxPowerControl::restart(QString *error)
{
    return systemctl(QStringLiteral("reboot"), error);
}

// `verb` is both the only argument and the word shown in the message, as in "Cannot reboot:
// systemctl was not found". `error` may be null.
bool LinuxPowerControl::systemctl(const QString &verb, QString *error)
{
    if (m_systemctl.isEmpty()) {
        if (error)
            *error = QStringLiteral("Cannot %1: systemctl was not found").arg(verb);
        return false;
    }
    const QStringList arguments = {verb};
    const CommandRunner::Result result = m_runner(m_systemctl, arguments);
    if (result.succeeded())
        return true;
    if (error)
        *error = CommandRunner::describeFailure(m_systemctl, arguments, result);
    return false;
}

} // namespace qvx
