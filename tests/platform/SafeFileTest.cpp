#include "SafeFile.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qvx;

namespace {

int modus(const QString &pfad)
{
    struct stat info {};
    return ::stat(QFile::encodeName(pfad).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

TEST(SafeFile, WritesTheWholeFileOrLeavesTheOldOne)
{
    TempDir dir;
    const QString path = dir.write("a.txt", "old");
    QString error;
    EXPECT_TRUE(SafeFile::write(path, "new content", &error));
    EXPECT_EQ(dir.read("a.txt"), QByteArray("new content"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.txt"}) << "no temporary file left";

    // A folder that is a file: nothing can be written, the caller hears why.
    dir.write("file", "x");
    EXPECT_FALSE(SafeFile::write(dir.file("file/b.txt"), "data", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(dir.read("file"), QByteArray("x"));
}

TEST(SafeFile, OwnerOnlyFilesGetMode0600AndOthersKeepTheirMode)
{
    TempDir dir;
    const QString geheim = dir.file("geheim.ini");
    ASSERT_TRUE(SafeFile::write(geheim, "pw=1", nullptr, SafeFile::Access::OwnerOnly));
    EXPECT_EQ(modus(geheim), 0600);
    // A later ordinary write keeps the mode the file has.
    ASSERT_TRUE(SafeFile::write(geheim, "pw=2"));
    EXPECT_EQ(modus(geheim), 0600);
    EXPECT_EQ(dir.read("geheim.ini"), QByteArray("pw=2"));
}

TEST(SafeFile, AStrayTemporaryFileIsRemovedAndNothingElse)
{
    TempDir dir;
    dir.write(QStringLiteral("Meldung.log") + SafeFile::TempSuffix, "halb");
    dir.write("Meldung.log", "ganz");
    dir.write("Settings.cfg.tmp", "fremd");
    EXPECT_EQ(SafeFile::removeStrays(dir.path()), 1);
    QStringList namen = QDir(dir.path()).entryList(QDir::Files);
    namen.sort();
    EXPECT_EQ(namen, (QStringList{"Meldung.log", "Settings.cfg.tmp"}));
}

TEST(SafeFile, KeepAsGivesASecondNameAndReplaceRenamesOverTheTarget)
{
    TempDir dir;
    dir.write("a.txt", "alt");
    dir.write("b.txt", "neu");
    QString error;
    ASSERT_TRUE(SafeFile::keepAs(dir.file("a.txt"), dir.file("a.bak"), &error)) << error.toStdString();
    EXPECT_FALSE(SafeFile::keepAs(dir.file("a.txt"), dir.file("a.bak"), &error));
    EXPECT_TRUE(error.contains("a.bak"));
    ASSERT_TRUE(SafeFile::replace(dir.file("b.txt"), dir.file("a.txt"), &error));
    EXPECT_EQ(dir.read("a.txt"), QByteArray("neu"));
    EXPECT_EQ(dir.read("a.bak"), QByteArray("alt"));
    EXPECT_FALSE(QFile::exists(dir.file("b.txt")));
    EXPECT_TRUE(SafeFile::remove(dir.file("b.txt")));
}
