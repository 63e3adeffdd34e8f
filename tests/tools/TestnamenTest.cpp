// The names CTest gives the test cases are the same from build to build: a
// parameterised case is named by its index or its name, never by the bytes
// of its parameter (pointers among them).
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

TEST(Testnamen, NoCaseIsNamedByTheBytesOfItsParameter)
{
    // The test programs lie in bin/ of the build folder.
    const QString build = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    const QString ctest = QStandardPaths::findExecutable(QStringLiteral("ctest"));
    if (ctest.isEmpty() || !QFileInfo::exists(build + QStringLiteral("/CTestTestfile.cmake")))
        GTEST_SKIP() << "no ctest or no build folder with tests at " << build.toStdString();
    QProcess p;
    p.setWorkingDirectory(build);
    p.start(ctest, {QStringLiteral("-N")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0);
    const QStringList zeilen = QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n');
    QStringList mitBytes;
    for (const QString &zeile : zeilen)
        if (zeile.contains(QStringLiteral("Test")) && zeile.contains(QStringLiteral("-byte object <")))
            mitBytes << zeile.trimmed();
    EXPECT_GT(zeilen.size(), 100);
    EXPECT_TRUE(mitBytes.isEmpty()) << mitBytes.size() << " cases, such as\n"
                                    << mitBytes.mid(0, 5).join(u'\n').toStdString();
}
