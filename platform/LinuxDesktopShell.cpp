/*
 * Looks for, ends and starts the desktop shell by means of one process name and two commands held
 * in the configuration. Each operation checks only its own setting and returns false when that is
 * empty.
 */
#include "LinuxDesktopShell.h"

#include "CommandRunner.h"
#include "ProcessList.h"

#include <QProcess>

namespace qvx {

LinuxDesktopShell::LinuxDesktopShell() : m_config(configFromEnvironment()) {}

LinuxDesktopShell::LinuxDesktopShell(Config config) : m_config(std::move(config)) {}

LinuxDesktopShell::Config LinuxDesktopShell::configFromEnvironment()
{
    Config config;
    config.processName = qEnvironmentVariable("QVX_SHELL_PROCESS").trimmed();
    config.stopCommand = QProcess::splitCommand(qEnvironmentVariable("QVX_SHELL_STOP"));
    config.startCommand = QProcess::splitCommand(qEnvironmentVariable("QVX_SHELL_START"));
    return config;
}

bool LinuxDesktopShell::isRunning()
{
    return !m_config.processName.isEmpty() && !ProcessList::findByName(m_config.processName).isEmpty();
}

bool LinuxDesktopShell::terminate()
{
    if (m_config.stopCommand.isEmpty())
        return false;
    // The first element is the program, the rest its arguments; the check above keeps first() off
    // an empty list.
    return CommandRunner::run(m_config.stopCommand.first(), m_config.stopCommand.mid(1), 10000).succeeded();
}

bool LinuxDesktopShell::restore()
{
    if (m_config.startCommand.isEmpty())
        return false;
    // True means only that the program was started, not that the shell is up.
    return QProcess::startDetached(m_config.startCommand.first(), m_config.startCommand.mid(1));
}

} // namespace qvx
