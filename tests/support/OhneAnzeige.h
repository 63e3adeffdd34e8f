#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// A window program started where it has no display: no DISPLAY, no Wayland,
// no platform named (or a DISPLAY that does not answer). It must end at
// once with exit code 1 and one line that says so and how to run it under
// Xvfb, never abort inside Qt.
inline void endetOhneAnzeigeMitEinerZeile(const QString &programm, const QString &display)
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        umgebung.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        umgebung.insert(QStringLiteral("DISPLAY"), display);
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.start(programm, {});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QStringList zeilen = QString::fromLocal8Bit(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 1) << zeilen.join(u'\n').toStdString();
    EXPECT_TRUE(zeilen[0].startsWith(programm + QStringLiteral(" needs a display (")))
        << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[0].contains(display.isEmpty() ? QStringLiteral("DISPLAY is not set")
                                                     : QStringLiteral("the X display %1 does not answer").arg(display)))
        << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("xvfb-run -a"))) << zeilen[0].toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
}
