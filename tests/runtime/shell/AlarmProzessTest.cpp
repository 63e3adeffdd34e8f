// The QLRT program against a libmodbus server as its PLC: an alarm that came
// is in "History.log" even when the program is killed right after.
#include "CodePage.h"
#include "ModbusPeer.h"
#include "ShellTestHilfen.h"
#include "TempDir.h"
#include "Warten.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The block from the PLC lies at register 100; alarm 5 is bit 5 of its word 3.
constexpr int Block = 100;

} // namespace

TEST(AlarmProzess, AKilledRuntimeLeavesTheAlarmThatCameInTheHistory)
{
    std::unique_ptr<ModbusPeer> sps(ModbusPeer::tcp());
    ASSERT_TRUE(sps);
    TempDir root;
    // The lock directory is separate from the root, so the program's locks do not meet those of
    // another runtime on the machine.
    TempDir sperren;
    QDir().mkpath(root.file(QStringLiteral("history")));
    testhilfe::zieldatei(
        root, QStringLiteral("PROJECT.RUN"),
        {QStringLiteral("-(Startbild;1)"), QStringLiteral("-(ProjektSettings;True;%1;0;False;0;False;False;0;False;0;True)").arg(Block),
         QStringLiteral("-(Terminal;\"ZEP602\";640;480)"),
         QStringLiteral("-(Steuerung;\"090\";0;\"COM1\";\"19200\";\"8\";\"1\";0;1000;50;1;True;False;\"127.0.0.1\";\"%1\")")
             .arg(sps->port()),
         QStringLiteral("-(Alarm;5;\"SYS_0816.FON\";4;\"Kessel \x81" "berdruck\")"), QStringLiteral("-(AlarmSettings;0)"),
         QStringLiteral("-(Picture;1)")});
    testhilfe::zieldatei(root, QStringLiteral("1.pic"),
                         {QStringLiteral("-(Picture;1;12632256;False;0)"), QStringLiteral("-(PictureEnd)")});

    QProcess qlrt;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QVX_ROOT"), root.path());
    env.insert(QStringLiteral("QVX_LOCK_DIR"), sperren.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A value inherited from the test's own environment must not reach the program.
    env.remove(QStringLiteral("QVX_SHELL_PROCESS"));
    qlrt.setProcessEnvironment(env);
    qlrt.start(QStringLiteral(QVX_QLRT), {QStringLiteral("Rerozo")});
    ASSERT_TRUE(qlrt.waitForStarted());
    ASSERT_TRUE(testhilfe::warten([&] { return sps->requests() > 0; }, 20000)) << "the runtime reads nothing";

    // Puts 0x0020 into register 103, and only after the first request, so the alarm comes while
    // the runtime is already reading.
    sps->setRegister(Block + 3, 1 << 5);
    // The file is read anew on each call and decoded from Windows-1252. The wait looks for the
    // word without its umlaut, so a wrongly converted letter shows in the last check and not as a
    // timeout.
    auto historie = [&] { return qvx::CodePage::fromWindows1252(root.read(QStringLiteral("history/History.log"))); };
    // The result is only kept here and asserted after the kill, so the program is stopped at once
    // in either case. On Unix kill() sends SIGKILL, which leaves the program no chance to write
    // anything more.
    const bool gekommen = testhilfe::warten([&] { return historie().contains(QStringLiteral("berdruck")); }, 20000);
    qlrt.kill();
    ASSERT_TRUE(qlrt.waitForFinished(20000));
    ASSERT_TRUE(gekommen) << historie().toStdString() << root.read(QStringLiteral("history/Meldung.log")).toStdString();
    const QStringList zeilen = historie().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("-History(\""))) << zeilen[0].toStdString();
    // The date and time between the two checked ends vary and are not compared.
    EXPECT_TRUE(zeilen[0].endsWith(QStringLiteral("\";True;\"Kessel \u00FCberdruck\");"))) << zeilen[0].toStdString();
}
