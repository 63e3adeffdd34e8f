#include "LinuxDisplayPower.h"
#include "LinuxPowerControl.h"
#include "LinuxSystemClock.h"
#include "RecordingDisplayPower.h"
#include "RecordingPowerControl.h"
#include "RecordingSystemClock.h"
#include "ScopedService.h"

#include <QDateTime>
#include <QProcess>
#include <gtest/gtest.h>

using namespace qvx;

namespace {

// Stands in for the process runner: records the command, never runs it.
struct RecordedCommands {
    // Returned for each command. Left at its default it describes a program that could not be
    // started.
    CommandRunner::Result answer;
    QList<QStringList> commands;

    // The returned function keeps a pointer to this object, so the object must outlive whatever
    // holds the runner. The tests declare it first, which makes it the last to be destroyed.
    LinuxPowerControl::Runner runner()
    {
        return [this](const QString &program, const QStringList &arguments) {
            // The program goes in front of its arguments, so one list holds the whole command
            // line.
            commands << (QStringList(program) + arguments);
            return answer;
        };
    }
};

// Builds the answer of a program that ran to its end. Exit code 0 stands for success; any error
// output is passed on for the message.
CommandRunner::Result finished(int exitCode, const QString &errorOutput = QString())
{
    CommandRunner::Result result;
    result.started = result.finished = true;
    result.exitCode = exitCode;
    result.errorOutput = errorOutput;
    return result;
}

} // namespace

TEST(PowerControl, LinuxPowerOffAndRestartRunSystemctlWithFixedArguments)
{
    RecordedCommands recorded;
    recorded.answer = finished(0);
    LinuxPowerControl power(recorded.runner(), QStringLiteral("/usr/bin/systemctl"));
    QString error;
    EXPECT_TRUE(power.powerOff(&error));
    EXPECT_TRUE(power.restart(&error));
    EXPECT_TRUE(error.isEmpty());
    // The full path is run and the order of the calls is kept; the one word after it is the only
    // argument.
    const QList<QStringList> expected = {{"/usr/bin/systemctl", "poweroff"}, {"/usr/bin/systemctl", "reboot"}};
    EXPECT_EQ(recorded.commands, expected);
}

TEST(PowerControl, LinuxPowerOffReportsWhyItFailed)
{
    struct Row {
        const char *name;
        CommandRunner::Result answer;
        const char *expected;
    };
    // The messages name "systemctl" without its folder, although the full path is run. A program
    // that ended with an error reports exit code and error output; one that never started has
    // neither.
    const Row rows[] = {
        {"not permitted", finished(1, "Failed to power off system via logind: Access denied"),
         "\"systemctl poweroff\" failed (exit code 1): Failed to power off system via logind: Access denied"},
        {"not started", CommandRunner::Result(), "\"systemctl poweroff\" could not be started"},
    };
    for (const Row &row : rows) {
        RecordedCommands recorded;
        recorded.answer = row.answer;
        LinuxPowerControl power(recorded.runner(), QStringLiteral("/usr/bin/systemctl"));
        QString error;
        EXPECT_FALSE(power.powerOff(&error)) << row.name;
        EXPECT_EQ(error, row.expected) << row.name;
        // The error pointer is optional: with null the failure shows in the return value alone.
        EXPECT_FALSE(power.powerOff(nullptr)) << row.name;
    }
}

TEST(PowerControl, LinuxPowerOffWithoutSystemctlRunsNothing)
{
    RecordedCommands recorded;
    // An empty path means that systemctl was not found. The call must then fail before it reaches
    // the runner, which the empty command list proves.
    LinuxPowerControl power(recorded.runner(), QString());
    QString error;
    EXPECT_FALSE(power.powerOff(&error));
    EXPECT_EQ(error, "Cannot poweroff: systemctl was not found");
    EXPECT_TRUE(recorded.commands.isEmpty());
}

TEST(PowerControl, SystemctlIsFoundOnlyInTheSystemFolders)
{
    const QString path = LinuxPowerControl::systemctlPath();
    // A machine may have no systemctl, in which case an empty path is a valid answer and there is
    // nothing to compare.
    if (!path.isEmpty()) {
        EXPECT_TRUE(path.startsWith("/usr/") || path.startsWith("/bin/") || path.startsWith("/sbin/")) << path.toStdString();
    }
}

TEST(PowerControl, CommandRunnerReportsExitCodeAndErrorOutput)
{
    // The shell writes to standard error and exits with 3. The line break that echo adds is gone
    // from errorOutput.
    const CommandRunner::Result failed =
        CommandRunner::run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo 'no right' >&2; exit 3")});
    EXPECT_TRUE(failed.started);
    EXPECT_TRUE(failed.finished);
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_EQ(failed.errorOutput, "no right");
    // Started and finished are not enough for success: the exit code counts too.
    EXPECT_FALSE(failed.succeeded());

    EXPECT_TRUE(CommandRunner::run(QStringLiteral("/bin/true"), {}).succeeded());
    EXPECT_FALSE(CommandRunner::run(QStringLiteral("/no/such/program"), {}).started);

    // The last argument limits the wait. The sleep lasts 30 seconds, so the limit runs out first
    // and the result is started but not finished, a third outcome beside "failed" and "could not
    // be started".
    const CommandRunner::Result hanging = CommandRunner::run(QStringLiteral("/usr/bin/sleep"), {QStringLiteral("30")}, 200);
    EXPECT_TRUE(hanging.started);
    EXPECT_FALSE(hanging.finished);
    EXPECT_EQ(CommandRunner::describeFailure("/usr/bin/sleep", {"30"}, hanging), "\"sleep 30\" did not finish");
}

TEST(PowerControl, StandInRecordsAndFailsOnRequest)
{
    RecordingPowerControl fake;
    ScopedService<PowerControl> scoped(fake);
    PowerControl &power = PowerControl::instance();
    ASSERT_EQ(&power, &fake) << "never reach the real power-off";
    QString error;
    EXPECT_TRUE(power.powerOff(&error));
    fake.failure = QStringLiteral("Access denied");
    EXPECT_FALSE(power.restart(&error));
    EXPECT_EQ(error, "Access denied");
    // The refused restart is listed as well, since a call is recorded whether or not it succeeds.
    EXPECT_EQ(fake.calls, QStringList({"powerOff", "restart"}));
}

TEST(SystemClock, LinuxClockWithoutTheRightReportsThatItIsNotPermitted)
{
    // In a second process that has dropped CAP_SYS_TIME, so the machine's clock stays as it is.
    QProcess child;
    child.start(QStringLiteral(QVX_PLATFORM_CHILD), {QStringLiteral("set-clock")});
    // Ten seconds at most, so a child that hangs fails the test instead of stopping the whole run.
    ASSERT_TRUE(child.waitForFinished(10000));
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed().split('\n');
    // The child exits with 3 if it could not give up the capability. It then prints a different
    // text, so the lines below are compared only after exit code 0.
    ASSERT_EQ(child.exitCode(), 0) << lines.join(' ').toStdString();
    // The first line holds the outcome, the second the reason. An empty reason would be trimmed
    // away and leave one line.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "refused not-permitted");
    EXPECT_TRUE(lines[1].contains("not permitted")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("CAP_SYS_TIME")) << lines[1].toStdString();
}

TEST(SystemClock, LinuxClockRefusesTimesItCannotSetBeforeAskingTheSystem)
{
    LinuxSystemClock clock;
    ClockError error;
    // A default QDateTime is invalid, which is a different kind of error from a valid time that is
    // too early.
    EXPECT_FALSE(clock.setLocalTime(QDateTime(), &error));
    EXPECT_EQ(error.kind, ClockError::NotValid);
    EXPECT_EQ(error.reason, "Cannot set the clock: the date or time is not valid");
    // Twelve hours before the epoch. Giving it in UTC keeps it before 1970 whatever the machine's
    // time zone.
    EXPECT_FALSE(clock.setLocalTime(QDateTime(QDate(1969, 12, 31), QTime(12, 0), Qt::UTC), &error));
    EXPECT_EQ(error.kind, ClockError::BeforeEpoch);
    EXPECT_EQ(error.reason, "Cannot set the clock to a time before 1970");
    // 2024 has no 30 February, so this QDateTime is invalid as well; the null pointer shows that
    // the error is optional here too.
    EXPECT_FALSE(clock.setLocalTime(QDateTime(QDate(2024, 2, 30), QTime(12, 0)), nullptr));
}

TEST(SystemClock, StandInRecordsEveryRequestAndFailsOnRequest)
{
    RecordingSystemClock fake;
    ScopedService<SystemClock> scoped(fake);
    SystemClock &clock = SystemClock::instance();
    ASSERT_EQ(&clock, &fake) << "never set the machine's clock";
    const QDateTime first(QDate(2024, 3, 1), QTime(8, 30, 15));
    const QDateTime second(QDate(2024, 3, 2), QTime(9, 0));
    ClockError error;
    EXPECT_TRUE(clock.setLocalTime(first, &error));
    fake.failure = QStringLiteral("not permitted");
    // Kind and text are set separately, and both must reach the caller's ClockError.
    fake.failureKind = ClockError::NotPermitted;
    EXPECT_FALSE(clock.setLocalTime(second, &error));
    EXPECT_EQ(error.kind, ClockError::NotPermitted);
    EXPECT_EQ(error.reason, "not permitted");
    EXPECT_EQ(fake.setTimes, QList<QDateTime>({first, second}));
}

TEST(DisplayPower, LinuxDisplayRunsTheConfiguredCommandsWithoutAShell)
{
    RecordedCommands recorded;
    recorded.answer = finished(0);
    // The first command switches on, the second off. The test calls displayOff first, so swapped
    // commands would show up in the recorded order.
    LinuxDisplayPower display({{"/usr/bin/xset", "dpms", "force", "on"}, {"/usr/bin/xset", "dpms", "force", "off"}},
                              recorded.runner());
    QString error;
    EXPECT_TRUE(display.displayOff(&error));
    EXPECT_TRUE(display.displayOn(&error));
    EXPECT_TRUE(error.isEmpty());
    const QList<QStringList> expected = {{"/usr/bin/xset", "dpms", "force", "off"},
                                         {"/usr/bin/xset", "dpms", "force", "on"}};
    EXPECT_EQ(recorded.commands, expected);

    // The runner reads the answer anew at each call, so this change reaches the display object
    // already built.
    recorded.answer = finished(1, "unable to open display");
    EXPECT_FALSE(display.displayOff(&error));
    EXPECT_EQ(error, "\"xset dpms force off\" failed (exit code 1): unable to open display");
}

TEST(DisplayPower, LinuxDisplayWithoutCommandsIsUnsupported)
{
    RecordedCommands recorded;
    // With an empty configuration both directions must fail without running anything.
    LinuxDisplayPower display({}, recorded.runner());
    QString error;
    EXPECT_FALSE(display.displayOff(&error));
    EXPECT_EQ(error, "Switching the display is not supported here (QVX_DISPLAY_OFF is not set)");
    EXPECT_FALSE(display.displayOn(nullptr));
    EXPECT_TRUE(recorded.commands.isEmpty());
}

TEST(DisplayPower, CommandsComeFromTheEnvironment)
{
    // The quotes group an argument and are not part of it: the last word arrives as plain off.
    qputenv("QVX_DISPLAY_OFF", "/usr/bin/xset dpms force \"off\"");
    qunsetenv("QVX_DISPLAY_ON");
    const LinuxDisplayPower::Config config = LinuxDisplayPower::configFromEnvironment();
    // Cleared once the configuration is read, so that the setting does not leak into later tests
    // of this process.
    qunsetenv("QVX_DISPLAY_OFF");
    EXPECT_EQ(config.offCommand, QStringList({"/usr/bin/xset", "dpms", "force", "off"}));
    EXPECT_TRUE(config.onCommand.isEmpty());
}

TEST(DisplayPower, StandInRecordsAndFailsOnRequest)
{
    RecordingDisplayPower fake;
    ScopedService<DisplayPower> scoped(fake);
    DisplayPower &display = DisplayPower::instance();
    ASSERT_EQ(&display, &fake) << "never switch the machine's display";
    EXPECT_TRUE(display.displayOff(nullptr));
    EXPECT_FALSE(fake.on);
    fake.failure = QStringLiteral("no display");
    QString error;
    EXPECT_FALSE(display.displayOn(&error));
    EXPECT_EQ(error, "no display");
    // A failed displayOn leaves the state as it was, here off, though the call itself is recorded.
    EXPECT_FALSE(fake.on);
    EXPECT_EQ(fake.calls, QStringList({"off", "on"}));
}
