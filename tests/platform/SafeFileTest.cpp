/*
 * Tests file writing that replaces a file as a whole, and reading, writing and copying that are
 * confined to one folder. The tests work on real files, links, fifos and permission bits in a
 * TempDir and look at the disk afterwards: contents, modes and leftover temporary files. The
 * parameterized fixture NurInnen puts one kind of entry under the name "f" and runs the same read,
 * write and copy checks on it, with the expected outcome in the InnenFall row. A forked child with
 * limited memory shows that a large file is copied in pieces.
 */
#include "SafeFile.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdio>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qvx;

namespace {

// Returns the permission bits alone, without file type or set-id bits, or -1 if stat fails. stat
// follows links, so a link reports the mode of its target.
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
    // This write names no access, yet the file stays private: the mode comes from the file being
    // replaced.
    EXPECT_EQ(modus(geheim), 0600);
    EXPECT_EQ(dir.read("geheim.ini"), QByteArray("pw=2"));
}

// A copy takes the source's permission bits whatever the umask, a file of
// 0666 too, and over an existing target of another mode.
TEST(SafeFile, ACopyWithPermissionsTakesTheSourcesBitsExactly)
{
    TempDir dir;
    // None of these modes equals the 0644 given to the target, so a target that kept its own mode
    // would fail every round. With a common umask of 022 a newly created file of 0666 would end up
    // as 0644, so the bits have to be set explicitly.
    for (const int bits : {0755, 0600, 0640, 0666}) {
        const QString quelle = dir.write("quelle", "data");
        const QString ziel = dir.write("ziel", "old");
        ASSERT_EQ(::chmod(QFile::encodeName(quelle).constData(), mode_t(bits)), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(ziel).constData(), 0644), 0);
        QString error;
        EXPECT_TRUE(SafeFile::copyWithPermissions(quelle, ziel, &error)) << error.toStdString();
        EXPECT_EQ(modus(ziel), bits) << std::oct << bits;
        EXPECT_EQ(dir.read("ziel"), QByteArray("data"));
    }
}

TEST(SafeFile, AStrayTemporaryFileIsRemovedAndNothingElse)
{
    TempDir dir;
    dir.write(QStringLiteral("Meldung.log") + SafeFile::TempSuffix, "halb");
    dir.write("Meldung.log", "ganz");
    dir.write("Settings.cfg.tmp", "fremd");
    // The result is the number of files removed. A name that ends in plain ".tmp" belongs to
    // someone else and must stay.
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
    // An existing backup is not overwritten; the call fails and the error names the file in the
    // way.
    EXPECT_FALSE(SafeFile::keepAs(dir.file("a.txt"), dir.file("a.bak"), &error));
    EXPECT_TRUE(error.contains("a.bak"));
    ASSERT_TRUE(SafeFile::replace(dir.file("b.txt"), dir.file("a.txt"), &error));
    EXPECT_EQ(dir.read("a.txt"), QByteArray("neu"));
    // The backup keeps the old text because replace puts another file under the name a.txt.
    // Writing into the old file would change what both names show.
    EXPECT_EQ(dir.read("a.bak"), QByteArray("alt"));
    EXPECT_FALSE(QFile::exists(dir.file("b.txt")));
    // b.txt is already gone after the rename, and removing a missing file counts as success.
    EXPECT_TRUE(SafeFile::remove(dir.file("b.txt")));
}

namespace {

// What lies under the name "f" in the folder "innen" before a write or read.
enum class Art { Keine, Datei, LinkInnen, LinkInnenInsLeere, LinkAussen, LinkInsLeere, Fifo, Ordner };

// One row of the table: what lies under "f" and what each operation must answer. Reading and
// writing differ for an absent file, which reads as Missing but may be written.
struct InnenFall {
    const char *name;
    Art art;
    bool schreibbar;            // writeInside writes
    SafeFile::ReadResult lesen; // readInside answers
};

// GoogleTest finds this function through the type of its argument, so it must stay in the same
// namespace as InnenFall. Failures then show the row's name instead of raw bytes.
void PrintTo(const InnenFall &fall, std::ostream *os)
{
    *os << fall.name;
}

// Prepares the folder "innen" with a neighbour file, and one file outside it. Each test gets its
// own fixture object and so its own TempDir, which lets a test change the files freely.
class NurInnen : public ::testing::TestWithParam<InnenFall> {
protected:
    void SetUp() override
    {
        // The folder has to exist before the switch puts a file, link or fifo into it.
        QDir().mkpath(dir.file("innen"));
        dir.write("innen/nachbar.txt", "nachbar");
        dir.write("aussen.txt", "aussen");
        const QString f = dir.file("innen/f");
        switch (GetParam().art) {
        case Art::Keine: break;
        case Art::Datei: dir.write("innen/f", "alt"); break;
        case Art::LinkInnen: ASSERT_TRUE(QFile::link(dir.file("innen/nachbar.txt"), f)); break;
        // The target does not exist yet but would lie inside the folder, so a write may create it
        // through the link.
        case Art::LinkInnenInsLeere: ASSERT_TRUE(QFile::link(dir.file("innen/neu.txt"), f)); break;
        case Art::LinkAussen: ASSERT_TRUE(QFile::link(dir.file("aussen.txt"), f)); break;
        // Here the missing target would lie outside, so a write that followed the link would
        // create a file there.
        case Art::LinkInsLeere: ASSERT_TRUE(QFile::link(dir.file("neu_aussen.txt"), f)); break;
        case Art::Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(f).constData(), 0600), 0); break;
        case Art::Ordner: ASSERT_TRUE(QDir().mkpath(f)); break;
        }
    }
    TempDir dir;
};

} // namespace

TEST_P(NurInnen, WritesAndReadsOnlyRegularFilesOfTheFolderAndNeverBlocks)
{
    const InnenFall &fall = GetParam();
    const QString innen = dir.file("innen");
    QString error;
    QByteArray gelesen;
    // Reading comes before writing, because the write creates or changes what lies under "f" and
    // would turn Missing into Read.
    EXPECT_EQ(SafeFile::readInside(innen, dir.file("innen/f"), gelesen, &error), fall.lesen) << error.toStdString();
    if (fall.lesen == SafeFile::ReadResult::Refused) {
        EXPECT_TRUE(error.contains("no regular file inside")) << error.toStdString();
    }
    // For the fifo both calls have to return at once: an ordinary open would wait for a process at
    // the other end.
    EXPECT_EQ(SafeFile::writeInside(innen, dir.file("innen/f"), "neu", &error), fall.schreibbar) << error.toStdString();
    EXPECT_EQ(dir.read("aussen.txt"), QByteArray("aussen")) << "the file outside is unchanged";
    EXPECT_FALSE(QFile::exists(dir.file("neu_aussen.txt"))) << "nothing created outside";
    // A write to a link that stays inside goes to the file it points to, so the neighbour's
    // content changes and the link is not replaced by a file.
    const QByteArray nachbar = fall.art == Art::LinkInnen && fall.schreibbar ? "neu" : "nachbar";
    EXPECT_EQ(dir.read("innen/nachbar.txt"), nachbar);
    // Asked after the write on purpose: a missing file that has since been created was not refused
    // before and is not refused now.
    EXPECT_EQ(SafeFile::refusedInside(innen, dir.file("innen/f")), fall.lesen == SafeFile::ReadResult::Refused);
    if (fall.schreibbar && fall.art != Art::LinkInnen) {
        EXPECT_EQ(dir.read("innen/f"), QByteArray("neu"));
    }
    if (fall.art == Art::LinkInnenInsLeere) {
        EXPECT_EQ(dir.read("innen/neu.txt"), QByteArray("neu")) << "written through the link";
    }
    // QDir::System adds fifos and dangling links to the list; without it, leftovers of these kinds
    // would go unnoticed.
    QStringList uebrig = QDir(innen).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_FALSE(uebrig.join(' ').contains(SafeFile::TempSuffix)) << "no temporary file left";
}

// As a source of a copy: only a regular file of the folder is read; the
// target's name, a link out of the folder here, is replaced itself.
TEST_P(NurInnen, CopiesOnlyARegularFileOfTheFolderAndReplacesALinkAtTheTarget)
{
    const InnenFall &fall = GetParam();
    QDir().mkpath(dir.file("ziel"));
    const QString ziel = dir.file("ziel/f");
    // The target name is already taken by a link to the outside file. If the copy wrote through
    // it, aussen.txt would change.
    ASSERT_TRUE(QFile::link(dir.file("aussen.txt"), ziel));
    if (fall.art == Art::Datei) {
        // Read, write and execute for the owner, 0700, is a mode a new file would not get by
        // itself, so finding it on the target proves that it was copied.
        ASSERT_TRUE(QFile::setPermissions(dir.file("innen/f"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // A missing source cannot be copied, so the rows marked Missing fail here although they are
    // writable in the test above.
    const bool kopierbar = fall.lesen == SafeFile::ReadResult::Read;
    QString error;
    EXPECT_EQ(SafeFile::copyFromInside(dir.file("innen"), dir.file("innen/f"), ziel, &error), kopierbar)
        << error.toStdString();
    EXPECT_EQ(dir.read("aussen.txt"), QByteArray("aussen")) << "the file outside is unchanged";
    // On success the link has given way to a regular file; after a refusal it is still there, so a
    // failed copy leaves the target untouched.
    EXPECT_EQ(QFileInfo(ziel).isSymLink(), !kopierbar);
    if (kopierbar) {
        EXPECT_EQ(dir.read("ziel/f"), QByteArray(fall.art == Art::Datei ? "alt" : "nachbar"));
    }
    if (fall.art == Art::Datei) {
        EXPECT_EQ(modus(ziel), 0700) << "the source's permission bits";
    }
    if (!kopierbar) {
        EXPECT_TRUE(error.contains("no regular file inside")) << error.toStdString();
    }
    EXPECT_EQ(QDir(dir.file("ziel")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList {"f"})
        << "no temporary file left";
}

// The last argument turns each row's name into part of the test name. GoogleTest accepts only
// letters, digits and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    SafeFile, NurInnen,
    ::testing::Values(InnenFall{"none", Art::Keine, true, SafeFile::ReadResult::Missing},
                      InnenFall{"file", Art::Datei, true, SafeFile::ReadResult::Read},
                      InnenFall{"link_inside", Art::LinkInnen, true, SafeFile::ReadResult::Read},
                      InnenFall{"dangling_link_inside", Art::LinkInnenInsLeere, true, SafeFile::ReadResult::Missing},
                      InnenFall{"link_outside", Art::LinkAussen, false, SafeFile::ReadResult::Refused},
                      InnenFall{"dangling_link_outside", Art::LinkInsLeere, false, SafeFile::ReadResult::Refused},
                      InnenFall{"fifo", Art::Fifo, false, SafeFile::ReadResult::Refused},
                      InnenFall{"folder", Art::Ordner, false, SafeFile::ReadResult::Refused}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SafeFile, AStaleTemporaryLinkOrFifoIsReplacedNotFollowedOrOpened)
{
    TempDir dir;
    dir.write("aussen.txt", "aussen");
    // The name write uses for its temporary file: the target's name plus the suffix. Occupying it
    // beforehand imitates what an interrupted run could leave.
    const QString temp = dir.file(QStringLiteral("a.txt") + SafeFile::TempSuffix);
    for (bool fifo : {false, true}) {
        // Clears the name for the next round. Usually there is nothing to remove, so the result is
        // ignored.
        QFile::remove(temp);
        ASSERT_TRUE(fifo ? ::mkfifo(QFile::encodeName(temp).constData(), 0600) == 0
                         : QFile::link(dir.file("aussen.txt"), temp));
        QString error;
        EXPECT_TRUE(SafeFile::write(dir.file("a.txt"), fifo ? "zwei" : "eins", &error)) << error.toStdString();
        EXPECT_EQ(dir.read("a.txt"), QByteArray(fifo ? "zwei" : "eins"));
        EXPECT_EQ(dir.read("aussen.txt"), QByteArray("aussen"));
        // exists follows links and says no for a dangling one, so isSymLink is asked as well.
        EXPECT_FALSE(QFileInfo::exists(temp) || QFileInfo(temp).isSymLink());
    }
}

// A replaced file's group stays where the owner may give it (root may); a
// new file has the process's.
TEST(SafeFile, TheReplacedFilesModeAndGroupStay)
{
    TempDir dir;
    const QString pfad = dir.write("a.txt", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0640), 0);
    // An owner of -1 leaves the owner unchanged. Without the right to give the file to group 1 the
    // call fails, and the group is then not checked below.
    const bool gruppeGebbar = ::chown(QFile::encodeName(pfad).constData(), uid_t(-1), gid_t(1)) == 0;
    ASSERT_TRUE(SafeFile::write(pfad, "new"));
    EXPECT_EQ(modus(pfad), 0640);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &info), 0);
    if (gruppeGebbar) {
        EXPECT_EQ(info.st_gid, gid_t(1));
    }

    // A file of 0666 stays 0666 whatever the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0666), 0);
    ASSERT_TRUE(SafeFile::write(pfad, "again"));
    EXPECT_EQ(modus(pfad), 0666);

    // The hand-written kind: a leftover link under the temporary name is
    // replaced, never written through.
    const QString temp = pfad + QStringLiteral(".neu");
    dir.write("aussen.txt", "aussen");
    ASSERT_TRUE(QFile::link(dir.file("aussen.txt"), temp));
    // The file was 0666 a moment ago. Setting 0600 first shows that createTemp takes the mode from
    // the file passed as its second argument.
    ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0600), 0);
    // Returns an open descriptor, negative on failure, which the caller has to close.
    const int fd = SafeFile::createTemp(temp, pfad);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(SafeFile::writeAll(fd, "x", 1));
    ::close(fd);
    EXPECT_EQ(modus(temp), 0600);
    EXPECT_FALSE(QFileInfo(temp).isSymLink());
    EXPECT_EQ(dir.read("aussen.txt"), QByteArray("aussen"));
}

// A file larger than the memory the process may still get is copied in
// pieces (a child under an address-space limit copies one).
TEST(SafeFile, AFileLargerThanTheMemoryLeftIsCopiedWhole)
{
    TempDir dir;
    // 256 MiB, four times the extra memory the child is allowed below.
    constexpr qint64 Groesse = 256ll << 20;
    {
        QFile gross(dir.file("medium/gross.bin"));
        QDir().mkpath(dir.file("medium"));
        ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
        // resize sets the length without writing data, so the file is mostly a hole. The four
        // bytes at its end show later that the copy got that far.
        ASSERT_TRUE(gross.resize(Groesse));
        ASSERT_TRUE(gross.seek(Groesse - 4));
        ASSERT_EQ(gross.write("ende", 4), 4);
    }
    // A process of its own, because the memory limit would otherwise hold for all the tests that
    // follow.
    const pid_t kind = ::fork();
    if (kind == 0) {
        long seiten = 0;
        // The first number in statm is the size of the address space in pages; zero is kept as the
        // sign that it could not be read.
        if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &seiten) != 1)
                seiten = 0;
            std::fclose(statm);
        }
        const rlim_t jetzt = rlim_t(seiten) * rlim_t(::sysconf(_SC_PAGESIZE));
        // What the process uses now plus 64 MiB. A buffer or mapping for the whole 256 MiB cannot
        // fit, while a copy in small pieces can.
        const rlimit grenze{jetzt + (64u << 20), jetzt + (64u << 20)};
        // Exit code 2 means that the limit could not be set, 1 that the copy failed. _exit skips
        // exit handlers and does not flush output buffers inherited from the parent.
        if (seiten == 0 || ::setrlimit(RLIMIT_AS, &grenze) != 0)
            ::_exit(2);
        ::_exit(SafeFile::copyFromInside(dir.file("medium"), dir.file("medium/gross.bin"), dir.file("kopie.bin"))
                    ? 0
                    : 1);
    }
    int status = 0;
    // The parent has to wait for the child before it looks at the copy.
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(QFileInfo(dir.file("kopie.bin")).size(), Groesse);
    QFile kopie(dir.file("kopie.bin"));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    ASSERT_TRUE(kopie.seek(Groesse - 4));
    EXPECT_EQ(kopie.read(4), QByteArray("ende"));
}

TEST(SafeFile, ReadInsideReadsAtMostTheLimit)
{
    TempDir dir;
    dir.write("f", "0123456789");
    QByteArray gelesen;
    // With a limit of 4, "0123456789" yields "0123", and the answer is still Read: a shortened
    // read is not reported as such.
    EXPECT_EQ(SafeFile::readInside(dir.path(), dir.file("f"), gelesen, nullptr, 4), SafeFile::ReadResult::Read);
    EXPECT_EQ(gelesen, QByteArray("0123"));
    EXPECT_EQ(SafeFile::readInside(dir.path(), dir.file("f"), gelesen), SafeFile::ReadResult::Read);
    // The second read replaces the four bytes of the first and does not append to them.
    EXPECT_EQ(gelesen, QByteArray("0123456789"));
}

TEST(SafeFile, MakeFoldersNamesWhatItMadeAndWhyItCouldNot)
{
    TempDir dir;
    QStringList gemacht;
    QString fehler;
    ASSERT_TRUE(SafeFile::makeFolders(dir.file("a/b/c"), &gemacht, &fehler)) << fehler.toStdString();
    // Outermost folder first, the order in which they have to be made.
    EXPECT_EQ(gemacht, (QStringList{dir.file("a"), dir.file("a/b"), dir.file("a/b/c")}));
    EXPECT_TRUE(QFileInfo(dir.file("a/b/c")).isDir());

    // What is there is not made again, and not named.
    gemacht.clear();
    ASSERT_TRUE(SafeFile::makeFolders(dir.file("a/b/d"), &gemacht, &fehler));
    EXPECT_EQ(gemacht, QStringList{dir.file("a/b/d")});
    gemacht.clear();
    ASSERT_TRUE(SafeFile::makeFolders(dir.file("a/b"), &gemacht, &fehler));
    EXPECT_TRUE(gemacht.isEmpty());

    // A file in the way: nothing is made, and the system says why.
    dir.write("datei", "x");
    EXPECT_FALSE(SafeFile::makeFolders(dir.file("datei/unten"), &gemacht, &fehler));
    EXPECT_TRUE(gemacht.isEmpty());
    // The message starts with the file that blocks the way, "datei", and not with the requested
    // folder "datei/unten".
    EXPECT_TRUE(fehler.startsWith(QDir::toNativeSeparators(dir.file("datei")) + ": ")) << fehler.toStdString();
    EXPECT_EQ(dir.read("datei"), "x");
}
