/*
 * Checks how the Linux desktop shell is found, stopped and started, with small real programs such
 * as sleep, kill and touch in place of a desktop. Settings reach LinuxDesktopShell either as a
 * Config or through QVX_SHELL_ environment variables, which a test sets, lets be read and unsets
 * again before it checks anything, so that later tests don't inherit them. The last test puts a
 * recording object behind DesktopShell::instance() and checks that the real shell is back once the
 * scope ends.
 */
#include "LinuxDesktopShell.h"
#include "ProcessList.h"
#include "RecordingDesktopShell.h"
#include "ScopedService.h"
#include "TempDir.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using namespace qvx;

namespace {

// A stand-in for the desktop shell process: "sleep" running in the background.
class FakeShellProcess {
public:
    FakeShellProcess()
    {
        m_process.start(QStringLiteral("/usr/bin/sleep"), {QStringLiteral("60")});
        // processId() is 0 until the child runs, so the wait comes before a test can ask for id().
        m_process.waitForStarted(10000);
    }
    ~FakeShellProcess()
    {
        // kill() only sends the signal; the wait reaps the child before m_process is destroyed.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    qint64 id() const { return m_process.processId(); }
    bool waitForEnd() { return m_process.waitForFinished(10000); }

private:
    QProcess m_process;
};

} // namespace

TEST(DesktopShell, LinuxShellDoesNothingUnlessConfigured)
{
    LinuxDesktopShell shell{LinuxDesktopShell::Config()};
    EXPECT_FALSE(shell.isRunning());
    EXPECT_FALSE(shell.terminate());
    EXPECT_FALSE(shell.restore());
}

TEST(DesktopShell, ProcessSnapshotFindsProcessesByNameWithoutRegardToCase)
{
    FakeShellProcess shellProcess;
    ASSERT_GT(shellProcess.id(), 0);
    // Looks for the id of this child, not for a single hit, because other sleep processes may be
    // running on the machine.
    EXPECT_TRUE(ProcessList::findByName(QStringLiteral("SLEEP")).contains(shellProcess.id()));
    EXPECT_TRUE(ProcessList::findByName(QStringLiteral("no-such-shell-here")).isEmpty());
    EXPECT_TRUE(ProcessList::findByName(QString()).isEmpty());
}

TEST(DesktopShell, LinuxShellStopsTheConfiguredShell)
{
    FakeShellProcess shellProcess;
    LinuxDesktopShell::Config config;
    config.processName = QStringLiteral("sleep");
    // The shell is recognised by name but stopped by id, so other sleep processes are left alone.
    config.stopCommand = {QStringLiteral("/bin/kill"), QString::number(shellProcess.id())};
    LinuxDesktopShell shell(config);

    EXPECT_TRUE(shell.isRunning());
    EXPECT_TRUE(shell.terminate());
    // Waiting also reaps the child; an ended child that nobody has waited for would stay in the
    // process table as a zombie.
    EXPECT_TRUE(shellProcess.waitForEnd());
    EXPECT_FALSE(ProcessList::findByName(QStringLiteral("sleep")).contains(shellProcess.id()));
}

TEST(DesktopShell, LinuxShellReportsAStopCommandThatFails)
{
    // The first program runs and exits with a failure code, the second can't be started at all.
    const QStringList commands[] = {{QStringLiteral("/bin/false")}, {QStringLiteral("/no/such/program")}};
    for (const QStringList &command : commands) {
        LinuxDesktopShell::Config config;
        config.stopCommand = command;
        EXPECT_FALSE(LinuxDesktopShell(config).terminate()) << command.join(' ').toStdString();
    }
}

TEST(DesktopShell, LinuxShellStartsTheConfiguredShellDetached)
{
    TempDir dir;
    const QString marker = dir.file("shell started");
    // The file name holds a blank, so the quotes are needed to keep the path one argument.
    qputenv("QVX_SHELL_START", QStringLiteral("/usr/bin/touch \"%1\"").arg(marker).toLocal8Bit());
    LinuxDesktopShell shell;
    // The constructor has already read the variable, so restore() below still knows the command.
    qunsetenv("QVX_SHELL_START");

    EXPECT_TRUE(shell.restore());
    // A detached process leaves no handle to wait on, so the test polls for the file that touch
    // creates.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, 10000));

    LinuxDesktopShell::Config config;
    config.startCommand = {QStringLiteral("/no/such/shell")};
    EXPECT_FALSE(LinuxDesktopShell(config).restore());
}

TEST(DesktopShell, EnvironmentCommandsAreSplitIntoProgramAndArguments)
{
    qputenv("QVX_SHELL_PROCESS", " xfce4-panel ");
    qputenv("QVX_SHELL_STOP", "/usr/bin/pkill -x \"my panel\" ; echo $HOME");
    const LinuxDesktopShell::Config config = LinuxDesktopShell::configFromEnvironment();
    qunsetenv("QVX_SHELL_PROCESS");
    qunsetenv("QVX_SHELL_STOP");

    EXPECT_EQ(config.processName, "xfce4-panel");
    const QStringList expected = {"/usr/bin/pkill", "-x", "my panel", ";", "echo", "$HOME"};
    EXPECT_EQ(config.stopCommand, expected) << "no shell: ';' and '$' are plain text";
    EXPECT_TRUE(config.startCommand.isEmpty());
}

TEST(DesktopShell, StandInRecordsCallsAndReplacesTheRealShellForItsLifetime)
{
    RecordingDesktopShell fake;
    {
        ScopedService<DesktopShell> scoped(fake);
        DesktopShell &shell = DesktopShell::instance();
        ASSERT_EQ(&shell, &fake);
        if (shell.isRunning())
            shell.terminate();
        EXPECT_FALSE(shell.isRunning());
        shell.restore();
    }
    const QStringList expected = {"isRunning", "terminate", "isRunning", "restore"};
    EXPECT_EQ(fake.calls, expected);
    EXPECT_TRUE(fake.running);
    EXPECT_NE(dynamic_cast<LinuxDesktopShell *>(&DesktopShell::instance()), nullptr);
}
