#pragma once

#include "CommandRunner.h"
#include "DisplayPower.h"

#include <QStringList>

#include <functional>

namespace qvx {

// The display on Linux. It is switched only by configured commands; the
// default constructor reads the environment:
//   QVX_DISPLAY_OFF  command that switches the display off (e.g. "/usr/bin/xset dpms force off")
//   QVX_DISPLAY_ON   command that switches it on again (e.g. "/usr/bin/xset dpms force on")
// Commands are a program and its arguments, split like a command line with
// quotes but never run through a shell. Without a command the request is
// reported as unsupported.
class LinuxDisplayPower : public DisplayPower {
public:
    using Runner = std::function<CommandRunner::Result(const QString &program, const QStringList &arguments)>;
    struct Config {
        QStringList onCommand;
        QStringList offCommand;
    };

    LinuxDisplayPower();
    // `runner` runs the command (tests record it).
    LinuxDisplayPower(Config config, Runner runner);

    bool displayOn(QString *error) override;
    bool displayOff(QString *error) override;

    static Config configFromEnvironment();

private:
    bool run(const QStringList &command, const char *variable, QString *error);

    Config m_config;
    Runner m_runner;
};

} // namespace qvx
