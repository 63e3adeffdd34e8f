/*
 * Checks the path helpers against real files: where the root and program folder come from, how a
 * name in the wrong case is matched to the entry on disk, and which names and files are accepted.
 * Tests that touch the disk build their own TempDir, so none depends on files left by another.
 * Expected paths start from that folder's path and use the spelling written to disk, so a helper
 * that merely echoed the request would fail wherever the case differs.
 */
#include "NoCaseFolder.h"
#include "Paths.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace qvx;

TEST(Paths, RootAndProgramFolderComeFromTheEnvironment)
{
    TempDir dir;
    // Both calls must come before Paths is asked, since the answers expected below are this
    // temporary folder.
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
    // Backslashes separate folders too, and every part is matched on its own: "sub", "dir" and
    // "PROJECT.RUN" become "Sub", "Dir" and "Project.run".
    EXPECT_EQ(Paths::findNoCase(dir.path(), "sub\\dir\\PROJECT.RUN"), dir.path() + "/Sub/Dir/Project.run");
    EXPECT_TRUE(Paths::existsNoCase(dir.path(), "sub/DIR/project.RUN"));
    EXPECT_FALSE(Paths::existsNoCase(dir.path(), "sub/none.run"));
    // Without a match the path comes back as requested, case included, so a result does not prove
    // that the file exists.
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

TEST(Paths, OnlyRegularFilesInsideTheFolderCount)
{
    TempDir root;
    TempDir draussen;
    QDir().mkpath(root.file("projekt/unter"));
    root.write("projekt/echt.fon", "x");
    draussen.write("passwd", "geheim");
    ASSERT_EQ(::mkfifo(QFile::encodeName(root.file("projekt/rohr.fon")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(draussen.file("passwd"), root.file("projekt/raus.fon")));
    ASSERT_TRUE(QFile::link(root.file("projekt/echt.fon"), root.file("projekt/drinnen.fon")));
    const QString ordner = root.file("projekt");
    struct Row { const char *name; bool gut; };
    const Row rows[] = {{"echt.fon", true},  {"drinnen.fon", true}, {"rohr.fon", false},
                        {"raus.fon", false}, {"unter", false},      {"fehlt.fon", false}};
    for (const Row &row : rows)
        EXPECT_EQ(Paths::isRegularFileInside(ordner, ordner + "/" + row.name), row.gut) << row.name;
    // Being a regular file is not enough: this one lies in another folder.
    EXPECT_FALSE(Paths::isRegularFileInside(ordner, draussen.file("passwd")));
}

TEST(Paths, AFolderListedOnceFindsNamesInAnyCase)
{
    TempDir dir;
    dir.write("ordner/1.pic", "a");
    dir.write("ordner/Zwei.PIC", "b");
    NoCaseFolder ordner(dir.file("ordner"));
    EXPECT_EQ(ordner.find("1.PIC"), dir.file("ordner/1.pic"));
    EXPECT_EQ(ordner.find("zwei.pic"), dir.file("ordner/Zwei.PIC"));
    EXPECT_EQ(ordner.find("1.pic"), dir.file("ordner/1.pic"));
    // A name that is not in the folder still yields a path, spelled as requested.
    EXPECT_EQ(ordner.find("3.PIC"), dir.file("ordner/3.PIC"));
}
