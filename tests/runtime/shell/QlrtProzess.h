#pragma once

// A QLRT started as its own process on a runtime root of its own, with its
// own lock folder, optionally worked by the operator steps of Fernsteuerung.cpp.
#include "TempDir.h"
#include "Vorladen.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

// The operator steps of Fernsteuerung.cpp into the QLRT started with `env`.
inline void fernsteuerungLaden(QProcessEnvironment &env, const QString &schritte)
{
    modulVorladen(env, QStringLiteral(QVX_FERNSTEUERUNG));
    env.insert(QStringLiteral("QVX_FERNSTEUERUNG"), schritte);
}

class QlrtProzess : public ::testing::Test {
protected:
    void SetUp() override { mkpath(QStringLiteral("history")); }

    void mkpath(const QString &ordner) { QDir().mkpath(root.file(ordner)); }

    // `schritte`: operator steps worked inside the program (see Fernsteuerung.cpp).
    void starten(QProcess &p, const QStringList &argumente = {}, const QString &schritte = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!schritte.isEmpty()) {
            fernsteuerungLaden(env, schritte);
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

    // Waits for the program's own end; false (and the program killed) when it did not end.
    bool endeAbwarten(QProcess &p, int ms = 60000)
    {
        if (p.waitForFinished(ms))
            return true;
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "the runtime did not end: " << p.readAllStandardError().constData();
        return false;
    }

    // The texts of the journal's entries, the newest first.
    QStringList journaltexte() const
    {
        QStringList texte;
        for (const QString &zeile :
             QString::fromLatin1(root.read(QStringLiteral("history/Meldung.log"))).split(QStringLiteral("\r\n")))
            if (!zeile.isEmpty())
                texte << zeile.section(QLatin1Char('"'), -2, -2);
        return texte;
    }

    TempDir root;
    TempDir sperren;
};

