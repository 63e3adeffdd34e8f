/*
 * Switches the display by handing a configured command to a runner function. Both directions share
 * one path, which turns a missing command or a failed run into false and an error text.
 */
#include "LinuxDisplayPower.h"

#include <QProcess>

namespace qvx {

namespace {
// The display command runs on the GUI thread: it must be quick.
constexpr int CommandTimeoutMs = 3000;
}

LinuxDisplayPower::LinuxDisplayPower()
    : LinuxDisplayPower(configFromEnvironment(), [](const QString &program, const QStringList &arguments) {
          return CommandRunner::run(program, arguments, CommandTimeoutMs);
      })
{
}

LinuxDisplayPower::LinuxDisplayPower(Config config, Runner runner)
    : m_config(std::move(config))
    , m_runner(std::move(runner))
{
}

LinuxDisplayPower::Config LinuxDisplayPower::configFromEnvironment()
{
    Config config;
    config.onCommand = QProcess::splitCommand(qEnvironmentVariable("QVX_DISPLAY_ON"));
    config.offCommand = QProcess::splitCommand(qEnvironmentVariable("QVX_DISPLAY_OFF"));
    return config;
}

bool LinuxDisplayPower::displayOn(QString *error)
{
    return run(m_config.onCommand, "QVX_DISPLAY_ON", error);
}

bool LinuxDisplayPower::displayOff(QString *error)
{
    return run(m_config.offCommand, "QVX_DISPLAY_OFF", error);
}

// `variable` serves only the message; the environment is not read again here. `error` may be null
// and stays untouched on success.
bool LinuxDisplayPower::run(const QStringList &command, const char *variable, QString *error)
{
    // An unset or blank variable splits into an empty list, on which first() below must not be
    // called.
    if (command.isEmpty()) {
        if (error)
            *error = QStringLiteral("Switching the display is not supported here (%1 is not set)")
                         .arg(QLatin1String(variable));
        return false;
    }
    // "/usr/bin/xset dpms force off" gives the program /usr/bin/xset and the arguments "dpms",
    // "force" and "off".
    const QStringList arguments = command.mid(1);
    const CommandRunner::Result result = m_runner(command.first(), arguments);
    if (result.succeeded())
        return true;
    if (error)
        *error = CommandRunner::describeFailure(command.first(), arguments, result);
    return false;
}

} // namespace qvx
