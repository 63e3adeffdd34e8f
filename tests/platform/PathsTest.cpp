#include "Paths.h"
#include "TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qvx;

TEST(Paths, RootAndProgramFolderComeFromTheEnvironment)
{
    TempDir dir;
    dir.useAsRoot();
    dir.useAsProgramDir();
    EXPECT_EQ(Paths::runtimeRoot(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(Paths::programDir(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(Paths::runtimeFolder("history"), dir.path() + "/history");
}

TEST(Paths, FindsFilesWithoutRegardToCase)
{
    TempDir dir;
    dir.write("fonts/S008X016.FON", "x");
    dir.write("Sub/Dir/Project.run", "y");
    EXPECT_EQ(Paths::findNoCase(dir.path(), "FONTS/s008x016.fon"), dir.path() + "/fonts/S008X016.FON");
    EXPECT_EQ(Paths::findNoCase(dir.path(), "sub\\dir\\PROJECT.RUN"), dir.path() + "/Sub/Dir/Project.run");
    EXPECT_TRUE(Paths::existsNoCase(dir.path(), "sub/DIR/project.RUN"));
    EXPECT_FALSE(Paths::existsNoCase(dir.path(), "sub/none.run"));
    EXPECT_EQ(Paths::findNoCase(dir.path(), "new/File.txt"), dir.path() + "/new/File.txt");
}

TEST(Paths, RecordPathsKeepBackslashesAndResolveAgainstTheBase)
{
    TempDir dir;
    dir.write("Anlage/Bild.bmp", "b");
    EXPECT_EQ(Paths::toRecordPath("Anlage/Bild.bmp"), "Anlage\\Bild.bmp");
    EXPECT_EQ(Paths::resolveRecordPath(dir.path(), "anlage\\bild.BMP"), dir.path() + "/Anlage/Bild.bmp");
}

TEST(Paths, PlainFileNames)
{
    struct Row { const char *name; bool plain; };
    const Row rows[] = {{"S008X016.FON", true}, {"", false}, {"..", false}, {".", false},
                        {"../x.fon", false}, {"a\\b.fon", false}, {"/etc/passwd", false},
                        {"C:x.fon", false}, {"3_______.FON", true}};
    for (const Row &row : rows)
        EXPECT_EQ(Paths::isPlainFileName(row.name), row.plain) << row.name;
}
