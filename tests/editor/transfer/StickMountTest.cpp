#include "DownloadProgress.h"
#include "StickFolderSwap.h"
#include "TempDir.h"
#include "UsbTransfer.h"

#include <QDir>
#include <QDataStream>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

using Tree = QMap<QString, QByteArray>;

// Every file below a folder, by its path there, with its contents.
Tree tree(const QString &folder)
{
    Tree files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        files.insert(QDir(folder).relativeFilePath(f.fileName()), f.readAll());
    }
    return files;
}

bool writeFile(const char *path, const char *text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t length = ssize_t(::strlen(text));
    const bool ok = ::write(fd, text, size_t(length)) == length;
    ::close(fd);
    return ok;
}

// A mount namespace of this process's own, where mounts are private: as
// root directly, else as root of a new user namespace.
bool ownMountNamespace()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        writeFile("/proc/self/setgroups", "deny");
        if (!writeFile("/proc/self/uid_map", ("0 " + std::to_string(uid) + " 1").c_str())
            || !writeFile("/proc/self/gid_map", ("0 " + std::to_string(gid) + " 1").c_str()))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

struct Outcome {
    bool skipped = false;
    bool ok = false;
    QString error;
    Tree mounted;  // the mounted folder's files after the download
};

// A stick whose "QZQL2005" holds an old image and the user's sub-folder, an
// outside folder of the user's and a new image to send.
class StickMount : public ::testing::Test {
protected:
    StickMount()
    {
        stick.write("QZQL2005/Project.run", "old project");
        stick.write("QZQL2005/1.pic", "old picture");
        stick.write("QZQL2005/Unterordner/bleibt", "kept");
        draussen.write("keep.txt", "outside");
        draussen.write("deep/d.txt", "outside, deeper");
        image.write("Project.run", "new project");
        image.write("1.pic", "new picture");
        image.write("QLRT", "runtime");
    }

    // In a child of its own mount namespace: `mount` mounts something below
    // the stick (false when it cannot), then the download runs; the files
    // found below `watched` afterwards come back with its result.
    Outcome downloadWithMount(const std::function<bool()> &mount, const QString &watched)
    {
        int pipe[2];
        Outcome outcome;
        outcome.skipped = true;
        if (::pipe(pipe) != 0)
            return outcome;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            QByteArray report;
            if (!ownMountNamespace() || !mount()) {
                report = "skip";
            } else {
                DownloadProgress silent;
                QString error;
                const bool ok = UsbTransfer::transfer(QDir(image.path()).entryInfoList(QDir::Files, QDir::Name),
                                                      stick.path() + "/QZQL2005/", silent, &error);
                QDataStream out(&report, QIODevice::WriteOnly);
                out << ok << error << tree(watched);
            }
            const bool sent = ::write(pipe[1], report.constData(), size_t(report.size())) == report.size();
            ::_exit(sent ? 0 : 1);
        }
        ::close(pipe[1]);
        QByteArray report;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, n);
        ::close(pipe[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (report == "skip" || report.isEmpty())
            return outcome;
        outcome.skipped = false;
        QDataStream in(report);
        in >> outcome.ok >> outcome.error >> outcome.mounted;
        return outcome;
    }

    static bool bind(const QString &from, const QString &to)
    {
        QDir().mkpath(to);
        return ::mount(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(), nullptr, MS_BIND,
                       nullptr)
            == 0;
    }

    Tree oldImage() const
    {
        return {{"1.pic", "old picture"}, {"Project.run", "old project"}, {"Unterordner/bleibt", "kept"}};
    }

    TempDir stick, draussen, image;
};

struct MountCase {
    const char *name;
    const char *mountedAt;  // below the stick
    bool otherFileSystem;   // a tmpfs, else a bind mount of the outside folder
    bool carriedOver;       // the download carries the mount over, else stops
};

void PrintTo(const MountCase &c, std::ostream *os)
{
    *os << c.name;
}

class StickMountCase : public StickMount, public ::testing::WithParamInterface<MountCase> {};

const MountCase mountCases[] = {
    {"BindMountOnASubFolder", "QZQL2005/sub", false, false},
    {"OtherFileSystemOnASubFolder", "QZQL2005/sub", true, false},
    {"BindMountDeeperDown", "QZQL2005/sub/tiefer", false, true},
    {"BindMountInALeftoverOldImage", "QZQL2005.alt/sub", false, false},
    {"BindMountOnTheStickFolder", "QZQL2005", false, false},
};

// A folder mounted below the stick folder: its files all stay, and the
// download either stops naming what it could not carry over (the old image
// whole) or carries the mount over into the new image.
TEST_P(StickMountCase, TheMountedFilesAllStayAndNothingIsReportedDoneWithoutThem)
{
    const MountCase &c = GetParam();
    const QString at = stick.file(c.mountedAt);
    // A leftover of a stopped download holds the download's marker.
    for (const char *leftover : {"QZQL2005.tmp", "QZQL2005.neu", "QZQL2005.alt"}) {
        if (QLatin1String(c.mountedAt).startsWith(QLatin1String(leftover) + QLatin1Char('/')))
            stick.write(QLatin1String(leftover) + QStringLiteral("/QVX-Download.marke"), StickFolderSwap::MarkerText);
    }
    const Tree outside = tree(draussen.path());
    const Outcome outcome = downloadWithMount(
        [&] {
            if (!c.otherFileSystem)
                return bind(draussen.path(), at);
            QDir().mkpath(at);
            if (::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0, "size=1m") != 0)
                return false;
            return QFile(at + "/keep.txt").open(QIODevice::WriteOnly) && QDir().mkpath(at + "/deep");
        },
        at);
    if (outcome.skipped)
        GTEST_SKIP() << "no mount namespace of our own here";

    EXPECT_EQ(tree(draussen.path()), outside);
    if (c.otherFileSystem) {
        EXPECT_TRUE(outcome.mounted.contains("keep.txt")) << outcome.mounted.keys().join(", ").toStdString();
    } else {
        EXPECT_EQ(outcome.mounted, outside);
    }
    EXPECT_EQ(outcome.ok, c.carriedOver) << outcome.error.toStdString();
    if (c.carriedOver) {
        EXPECT_EQ(stick.read("QZQL2005/Project.run"), "new project");
        EXPECT_EQ(stick.read("QZQL2005/Unterordner/bleibt"), "kept");
        return;
    }
    const QString named = QDir::toNativeSeparators(stick.file(c.mountedAt));
    EXPECT_TRUE(outcome.error.contains(named)) << outcome.error.toStdString();
    EXPECT_EQ(tree(stick.file("QZQL2005")), oldImage()) << "the old image stays whole";
    EXPECT_EQ(QDir(stick.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(".tmp"), QStringList());
    EXPECT_FALSE(QFileInfo::exists(stick.file("QZQL2005.neu")));
    if (!QLatin1String(c.mountedAt).startsWith(QLatin1String("QZQL2005.alt"))) {
        EXPECT_FALSE(QFileInfo::exists(stick.file("QZQL2005.alt")));
    }
}

INSTANTIATE_TEST_SUITE_P(Mounts, StickMountCase, ::testing::ValuesIn(mountCases),
                         [](const ::testing::TestParamInfo<MountCase> &info) { return std::string(info.param.name); });

} // namespace
