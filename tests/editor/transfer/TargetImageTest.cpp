/*
 * Checks how the download folder is filled before a transfer: fonts from the global file table,
 * runtime files chosen by a list, a cfg file, and clearing. Each fixture test works in its own
 * program folder, through a TargetImage and a DownloadVorbereitung that both start from the same
 * path, so files one writes are visible to the other. Failures are checked by the name the error
 * text must contain. Two tests read the shipped list and the built runtime folder instead.
 */
#include "DownloadFixture.h"
#include "DownloadVorbereitung.h"
#include "RuntimeFileList.h"
#include "TargetImage.h"

#include "CodePage.h"

namespace {

class TargetImageTest : public DownloadFixture {
protected:
    // A constructor cannot use the ASSERT macros, which return, so a folder that cannot be made is
    // only recorded as a failure here.
    TargetImageTest() { EXPECT_TRUE(QDir().mkpath(image.folder())); }

    TargetImage image{program.path()};
    DownloadVorbereitung vorbereitung{offen, program.path()};
    QString error;
};

TEST_F(TargetImageTest, FontsOfTheTableAreCopiedUnderTheirTableNamesAndTheTableEmptied)
{
    EXPECT_EQ(vorbereitung.zielordner(), image.folder());
    // The table mixes fonts with a project file; only the three fonts may arrive. The lower-case
    // s006x008.fon must come out as S006X008.FON.
    download_datei_merken("SYS_0816.FON;s006x008.fon;Project.run;3_______.fon");
    ASSERT_TRUE(vorbereitung.copy_fonts()) << vorbereitung.fehler().toStdString();
    const auto files = contents(image.folder());
    EXPECT_EQ(files.keys(), QStringList({"3_______.FON", "S006X008.FON", "SYS_0816.FON"}));
    EXPECT_EQ(files["S006X008.FON"], muster(300, 3));
    EXPECT_EQ(files["SYS_0816.FON"], muster(900, 1));
    EXPECT_TRUE(Downloaddateien[0].isEmpty());
    EXPECT_TRUE(Downloaddateien[3].isEmpty());
}

// The table must be emptied after a failure too, which also lets each case start with only its own
// names. In the first case a good font comes before the missing one, so an early success must not
// hide the later error.
TEST_F(TargetImageTest, AFontThatCannotBeCopiedIsAnErrorNamingIt)
{
    struct Case {
        const char *name;
        const char *fonts;
        const char *named;
    };
    const Case cases[] = {
        {"missing from the fonts folder", "SYS_0816.FON;FEHLT.FON", "FEHLT.FON"},
        {"a folder part", "..\\A.FON", "..\\A.FON"},
        {"a folder in place of the file", "ORDNER.FON", "ORDNER.FON"},
    };
    QDir().mkpath(program.file("fonts/ORDNER.FON"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        download_datei_merken(c.fonts);
        EXPECT_FALSE(vorbereitung.copy_fonts());
        EXPECT_TRUE(vorbereitung.fehler().contains(c.named)) << vorbereitung.fehler().toStdString();
        EXPECT_TRUE(Downloaddateien[0].isEmpty());
    }
}

TEST_F(TargetImageTest, RuntimeFilesAreCopiedByNameAndMask)
{
    ASSERT_TRUE(image.copy_runtimefiles(&error)) << error.toStdString();
    const auto files = contents(image.folder());
    EXPECT_EQ(files.keys(), QStringList({"Deutsch.RLF", "English.rlf", "QLRT"}));
    EXPECT_EQ(files["QLRT"], muster(5000, 4));
}

// English.rlf is narrowed to 0600 first, so a copy that gave every file one fixed mode would fail.
// Deutsch.RLF is compared with its source, which keeps the test independent of the umask.
TEST_F(TargetImageTest, RuntimeFilesKeepTheirPermissionBits)
{
    QFile::setPermissions(program.file("Resource/QLRuntime/English.rlf"), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(image.copy_runtimefiles(&error)) << error.toStdString();
    EXPECT_EQ(modeOf(image.folder() + "/QLRT"), 0755);
    EXPECT_EQ(modeOf(image.folder() + "/English.rlf"), 0600);
    EXPECT_EQ(modeOf(image.folder() + "/Deutsch.RLF"), modeOf(program.file("Resource/QLRuntime/Deutsch.RLF")));
}

// A blank line is no entry, and a list without entries succeeds; a missing list is an error, as
// the next test shows.
TEST_F(TargetImageTest, AnEmptyListCopiesNoRuntimeFile)
{
    program.write("Resource/QLRuntime/files.inf", "\r\n");
    ASSERT_TRUE(image.copy_runtimefiles(&error));
    EXPECT_TRUE(contents(image.folder()).isEmpty());
}

TEST_F(TargetImageTest, ARuntimeListOrFileThatCannotBeUsedIsAnError)
{
    struct Case {
        const char *name;
        QByteArray list;
        const char *named;
    };
    // The number before the colon is the line in the list: /etc/passwd follows QLRT, hence "2:".
    const Case cases[] = {
        {"a listed file is missing", "QLRT\r\nQLRT.map\r\n", "QLRT.map"},
        {"a parent folder", "..\\secret\r\n", "1: ..\\secret"},
        {"an absolute path", "QLRT\r\n/etc/passwd\r\n", "2: /etc/passwd"},
        {"a drive", "c:QLRT\r\n", "c:QLRT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        program.write("Resource/QLRuntime/files.inf", c.list);
        // Cleared so that the text of the case before cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(image.copy_runtimefiles(&error));
        EXPECT_TRUE(error.contains(c.named)) << error.toStdString();
    }
    QFile::remove(program.file("Resource/QLRuntime/files.inf"));
    EXPECT_FALSE(image.copy_runtimefiles(&error));
    EXPECT_TRUE(error.contains("files.inf")) << error.toStdString();
}

TEST_F(TargetImageTest, TheListIsReadAsWindows1252WithoutRegardToCase)
{
    program.write("Resource/QLRuntime/Größe.dat", "x");
    program.write("Resource/QLRuntime/FILES.INF", qvx::CodePage::toWindows1252("größe.DAT\n"));
    // Leaves only the upper-case FILES.INF, so the list must be found regardless of case. This
    // needs a file system that tells the two names apart.
    QFile::remove(program.file("Resource/QLRuntime/files.inf"));
    ASSERT_TRUE(image.copy_runtimefiles(&error)) << error.toStdString();
    EXPECT_EQ(contents(image.folder()).keys(), QStringList({QString::fromUtf8("Größe.dat")}));
}

TEST_F(TargetImageTest, TheShippedListNamesTheRuntimeAndItsLanguageFiles)
{
    RuntimeFileList list;
    ASSERT_TRUE(list.read(QStringLiteral(QVX_DATA_DIR "/Resource/QLRuntime/files.inf"), &error)) << error.toStdString();
    EXPECT_EQ(list.entries(), QStringList({"QLRT", "*.RLF"}));
}

// Needs the runtime folder already filled by the build; an entry or mask that matches no file
// there fails.
TEST(RuntimeFiles, TheBuildPutsEveryListedFileIntoTheRuntimeFolder)
{
    const QString folder = QStringLiteral(QVX_RUNTIME_RESOURCE);
    RuntimeFileList list;
    QString error;
    ASSERT_TRUE(list.read(folder + "/files.inf", &error)) << error.toStdString();
    for (const QString &entry : list.entries())
        EXPECT_FALSE(RuntimeFileList::matches(folder, entry).isEmpty()) << entry.toStdString();
    EXPECT_TRUE(QFileInfo(folder + "/QLRT").isExecutable());
}

TEST_F(TargetImageTest, TheCfgHoldsTheLegalNoticeAsOneAnsiLine)
{
    ASSERT_TRUE(image.writeKennungCfg("QVX10", &error));
    EXPECT_EQ(program.read("download.$$$/QVX10.cfg"), QByteArray("\xA9 2024 VENNIK\r\n"));
    EXPECT_FALSE(image.writeKennungCfg("../QVX10", &error));
    EXPECT_TRUE(error.contains("../QVX10.cfg"));
}

TEST_F(TargetImageTest, ClearingDeletesFilesAndKeepsFolders)
{
    program.write("download.$$$/alt.pic", "x");
    program.write("download.$$$/.versteckt", "x");
    program.write("download.$$$/unter/datei", "x");
    ASSERT_TRUE(vorbereitung.leeren()) << vorbereitung.fehler().toStdString();
    EXPECT_TRUE(contents(image.folder()).isEmpty());
    EXPECT_TRUE(QFileInfo(program.file("download.$$$/unter/datei")).exists());
    program.write("download.$$$/a", "123");
    program.write("download.$$$/b", "45");
    // 3 + 2 bytes: the one byte in unter/datei, still there, must not count.
    EXPECT_EQ(image.transferVolume(), 5);
    EXPECT_EQ(image.files().size(), 2);
}

} // namespace
