#pragma once

// A QLRT started as its own process on a runtime root of its own, with its
// own lock folder, optionally worked by the operator steps of Fernsteuerung.cpp.
#include "TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

class QlrtProzess : public ::testing::Test {
protected:
    void SetUp() override { mkpath(QStringLiteral("history")); }

    void mkpath(const QString &ordner) { QDir().mkpath(root.file(ordner)); }

    // `schritte`: operator steps worked inside the program (see Fernsteuerung.cpp).
    void starten(QProcess &p, const QStringList &argumente = {}, const QString &schritte = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!schritte.isEmpty()) {
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QVX_FERNSTEUERUNG));
            env.insert(QStringLiteral("QVX_FERNSTEUERUNG"), schritte);
        }
        env.insert(QStringLiteral("QVX_ROOT"), root.path());
        env.insert(QStringLiteral("QVX_LOCK_DIR"), sperren.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("QVX_SHELL_PROCESS"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QVX_QLRT), argumente);
        ASSERT_TRUE(p.waitForStarted());
    }

    bool gesperrt() const { return QFileInfo::exists(sperren.file(QStringLiteral("QLRT.lock"))); }

    // Ends the program as the system does at shutdown; its exit code.
    int beenden(QProcess &p)
    {
        p.terminate();
        EXPECT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        return p.exitCode();
    }

    TempDir root;
    TempDir sperren;
};

