#pragma once

// What the tests need that work a QLRT process on an X server with xdotool
// against a Modbus server as the PLC.
#include "TempDir.h"
#include "Warten.h"
#include "XServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>

#include <gtest/gtest.h>

namespace testhilfe {

// Xvfb, openbox and xdotool are installed.
inline bool xBedienbar()
{
    return XServer::vorhanden(true) && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// The runtime folders of `root` with the font the fields use.
inline void laufzeitordner(const TempDir &root)
{
    QDir().mkpath(root.file(QStringLiteral("history")));
    QDir().mkpath(root.file(QStringLiteral("projekt")));
    QFile::copy(QStringLiteral(QVX_DATA_DIR "/fonts/SYST_008.FON"), root.file(QStringLiteral("projekt/SYST_008.FON")));
}

// xdotool on `display`; what it printed.
inline QString xdotool(const QString &display, const QStringList &argumente)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), argumente);
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The window `id` has the input focus within 20 s: keys sent now reach it.
inline bool fokussiert(const QString &display, const QString &id)
{
    return warten([&] { return !id.isEmpty() && xdotool(display, {QStringLiteral("getwindowfocus")}) == id; }, 20000);
}

// A window whose name holds `name` is shown and has the input focus within
// 20 s: a window that is mapped gets the focus from the window manager, or
// from the program itself, only a moment later.
inline bool erscheint(const QString &display, const QString &name)
{
    return warten(
        [&] {
            const QStringList fenster =
                xdotool(display, {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name})
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            return !fenster.isEmpty() && fenster.contains(xdotool(display, {QStringLiteral("getwindowfocus")}));
        },
        20000);
}

// The coupling record: with `rtu` the Modbus RTU master on COM`port` to
// `station`, else the Modbus TCP client to the server's `port` on loopback.
inline QString modbusKopplung(bool rtu, int port, int station)
{
    if (rtu)
        return QStringLiteral("-(Steuerung;\"012\";0;\"COM%1\";\"19200\";\"8\";\"1\";0;300;50;%2;False;False;\"\";\"\")")
            .arg(port)
            .arg(station);
    return QStringLiteral("-(Steuerung;\"090\";0;\"COM1\";\"19200\";\"8\";\"1\";0;300;50;1;True;False;\"127.0.0.1\";\"%1\")")
        .arg(port);
}

// Starts QLRT on the X server `display` with the runtime root and lock folder
// given; `argumente` {"Rerozo"} for a window, none for the start as on the panel.
inline bool qlrtStarten(QProcess &qlrt, const TempDir &root, const TempDir &sperren, const QString &display,
                        const QStringList &argumente)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QVX_ROOT"), root.path());
    env.insert(QStringLiteral("QVX_LOCK_DIR"), sperren.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("QVX_SHELL_PROCESS"));
    qlrt.setProcessEnvironment(env);
    qlrt.start(QStringLiteral(QVX_QLRT), argumente);
    return qlrt.waitForStarted();
}

// After a failed test: the screen of `x` into the folder QVX_TEST_BILDER names
// (when it names one), under the test's name.
inline void bildschirmBeiFehler(XServer &x)
{
    if (!::testing::Test::HasFailure() || x.display().isEmpty())
        return;
    std::fprintf(stderr, "%s\n", qPrintable(x.zustand()));
    if (!qEnvironmentVariableIsSet("QVX_TEST_BILDER"))
        return;
    x.bildschirm().save(qEnvironmentVariable("QVX_TEST_BILDER") + QLatin1Char('/') +
                        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                        QStringLiteral(".png"));
}

// Ends a QLRT that runs, as the system ends it; killed when it does not end.
inline void qlrtBeenden(QProcess &qlrt)
{
    if (qlrt.state() == QProcess::NotRunning)
        return;
    qlrt.terminate();
    if (!qlrt.waitForFinished(20000))
        qlrt.kill();
    qlrt.waitForFinished();
}

} // namespace testhilfe
