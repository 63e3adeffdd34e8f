#include "SafeFile.h"
#include "TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qvx;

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
