// The developer script tools/qvx.sh as a new user meets it: on a machine
// without a display, and with the packages it installs.
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

QString skript()
{
    return QDir::cleanPath(QStringLiteral(QVX_DATA_DIR "/../tools/qvx.sh"));
}

struct Lauf {
    int code = -1;
    QStringList fehlerzeilen;
    QByteArray ausgabe;
};

// `tools/qvx.sh <befehl>` without any display, with `pfad` as PATH and a
// build folder of its own.
Lauf ohneAnzeige(const QString &befehl, const QString &pfad, const QString &build)
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        umgebung.remove(QString::fromLatin1(name));
    umgebung.insert(QStringLiteral("PATH"), pfad);
    umgebung.insert(QStringLiteral("QVX_BUILD_DIR"), build);
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.start(QStandardPaths::findExecutable(QStringLiteral("bash")), {skript(), befehl});
    Lauf lauf;
    if (!p.waitForFinished(20000))
        return lauf;
    lauf.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    lauf.fehlerzeilen = QString::fromLocal8Bit(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    lauf.ausgabe = p.readAllStandardOutput();
    return lauf;
}

} // namespace

// Without a display "editor" and "runtime" stop before installing or
// building, in one line that gives the command to use; where xvfb-run is not
// there yet (a fresh machine), the line says that "deps" installs it first.
TEST(EntwicklerSkript, WithoutADisplayOneLineGivesTheCommandThatWorks)
{
    TempDir ort;
    // A PATH that has only what the script needs before it stops.
    const QString nurDirname = ort.file(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(nurDirname));
    ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(QStringLiteral("dirname")), nurDirname + "/dirname"));
    const QString build = ort.file(QStringLiteral("build"));
    struct Fall {
        const char *name;
        QString pfad;
        bool mitXvfbRun;
    };
    const Fall faelle[] = {
        {"as installed here", qEnvironmentVariable("PATH"),
         !QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()},
        {"without xvfb-run", nurDirname, false},
    };
    for (const Fall &fall : faelle) {
        for (const char *befehl : {"editor", "runtime"}) {
            SCOPED_TRACE(std::string(fall.name) + ", " + befehl);
            const Lauf lauf = ohneAnzeige(QString::fromLatin1(befehl), fall.pfad, build);
            EXPECT_EQ(lauf.code, 1);
            EXPECT_TRUE(lauf.ausgabe.isEmpty()) << lauf.ausgabe.toStdString();
            ASSERT_EQ(lauf.fehlerzeilen.size(), 1) << lauf.fehlerzeilen.join(u'\n').toStdString();
            const QString zeile = lauf.fehlerzeilen[0];
            const QString aufruf = skript() + u' ' + QString::fromLatin1(befehl);
            EXPECT_TRUE(zeile.startsWith(aufruf + QStringLiteral(": needs a display"))) << zeile.toStdString();
            EXPECT_TRUE(zeile.endsWith(QStringLiteral("xvfb-run -a -s '-screen 0 1280x1024x24' ") + aufruf))
                << zeile.toStdString();
            EXPECT_EQ(zeile.contains(skript() + QStringLiteral(" deps (installs xvfb-run), then xvfb-run")),
                      !fall.mitXvfbRun)
                << zeile.toStdString();
            EXPECT_FALSE(QFileInfo::exists(build));
        }
    }
}

// xvfb-run, which that line names, does not run without xauth, which the
// package xvfb only recommends (and the script installs no recommends).
TEST(EntwicklerSkript, ThePackagesHoldWhatXvfbRunNeeds)
{
    QFile datei(skript());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(datei.readAll());
    const QRegularExpressionMatch liste =
        QRegularExpression(QStringLiteral("\\npackages=\\(([^)]*)\\)")).match(text);
    ASSERT_TRUE(liste.hasMatch());
    const QStringList pakete = liste.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    EXPECT_TRUE(pakete.contains(QStringLiteral("xvfb")));
    EXPECT_TRUE(pakete.contains(QStringLiteral("xauth")));
    EXPECT_TRUE(text.contains(QStringLiteral("--no-install-recommends")));
}
