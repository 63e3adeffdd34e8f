#include "DownloadProgress.h"
#include "StickFolderSwap.h"
#include "TempDir.h"
#include "UsbTransfer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Files = QMap<QString, QByteArray>;

QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed + i / 251) & 0xFF);
    return bytes;
}

Files filesOf(const QString &folder)
{
    Files result;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile f(info.filePath());
        f.open(QIODevice::ReadOnly);
        result.insert(info.fileName(), f.readAll());
    }
    return result;
}

// A stick whose "QZQL2005" holds an old image and a sub-folder of the
// user's, and a new image to send: files of several chunks, a small one,
// an empty one and the users' file.
class StickSwap : public ::testing::Test {
protected:
    StickSwap()
    {
        oldImage = {{"Project.run", pattern(900, 1)}, {"1.pic", pattern(70000, 2)}, {"alt.pic", pattern(10, 3)}};
        newImage = {{"Project.run", pattern(1200, 4)},  {"1.pic", pattern(150000, 5)}, {"QLRT", pattern(300000, 6)},
                    {"leer.cfg", QByteArray()},        {"user.dat", "-(User;\"Meier\";\"geheim\")\r\n"},
                    {"10.pic", pattern(20, 7)},        {"Deutsch.rlf", pattern(30, 8)}};
        for (auto it = newImage.cbegin(); it != newImage.cend(); ++it)
            image.write(it.key(), it.value());
        QFile::setPermissions(image.file("user.dat"), QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(image.file("QLRT"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                      | QFile::ExeOther);
    }

    // A stick in its state before the download.
    void freshStick()
    {
        QDir(stick.path()).removeRecursively();
        QDir().mkpath(stick.path());
        for (auto it = oldImage.cbegin(); it != oldImage.cend(); ++it)
            stick.write("QZQL2005/" + it.key(), it.value());
        stick.write("QZQL2005/Unterordner/bleibt", "kept");
        stick.write("anderes/datei", "kept");
    }

    bool transfer()
    {
        DownloadProgress silent;
        QString error;
        const bool ok = UsbTransfer::transfer(imageFiles(), stick.path() + "/QZQL2005/", silent, &error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }

    QFileInfoList imageFiles() const
    {
        return QDir(image.path()).entryInfoList(QDir::Files, QDir::Name);
    }

    // Runs the transfer in a child process that kills itself at step `at`
    // (from 1); true when it died there.
    bool killedAt(int at)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            int steps = 0;
            StickFolderSwap::setStepHook([&] {
                if (++steps == at)
                    ::raise(SIGKILL);
            });
            transfer();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // The download stops with a message naming the stick's entry `name`
    // and leaves every file of the stick as it was.
    void stopsNaming(const QString &name)
    {
        const QStringList before = treeOfStick();
        DownloadProgress silent;
        QString error;
        EXPECT_FALSE(UsbTransfer::transfer(imageFiles(), stick.path() + "/QZQL2005/", silent, &error));
        EXPECT_TRUE(error.contains("[" + QDir::toNativeSeparators(stick.file(name)) + "]")) << error.toStdString();
        EXPECT_EQ(treeOfStick(), before);
    }

    QStringList treeOfStick() const;

    QStringList stickEntries() const
    {
        return QDir(stick.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    TempDir stick, image;
    Files oldImage, newImage;
};

TEST_F(StickSwap, AKillAtAnyStepLeavesExactlyTheOldOrTheNewImage)
{
    freshStick();
    int steps = 0;
    StickFolderSwap::setStepHook([&] { ++steps; });
    ASSERT_TRUE(transfer());
    StickFolderSwap::setStepHook({});
    ASSERT_EQ(filesOf(stick.file("QZQL2005")), newImage);
    // Each file of several chunks stops in its middle too.
    ASSERT_GT(steps, int(newImage.size()) + 4);

    int olds = 0, news = 0;
    for (int at = 1; at <= steps; ++at) {
        SCOPED_TRACE("killed at step " + std::to_string(at) + " of " + std::to_string(steps));
        freshStick();
        ASSERT_TRUE(killedAt(at));
        const Files now = filesOf(stick.file("QZQL2005"));
        EXPECT_TRUE(now == oldImage || now == newImage) << now.keys().join(", ").toStdString();
        (now == oldImage ? olds : news) += 1;
        EXPECT_EQ(stick.read("anderes/datei"), "kept");

        // The next download clears what the killed one left.
        ASSERT_TRUE(transfer());
        EXPECT_EQ(filesOf(stick.file("QZQL2005")), newImage);
        EXPECT_EQ(stick.read("QZQL2005/Unterordner/bleibt"), "kept");
        EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"}));
    }
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
}

TEST_F(StickSwap, TheNewImageKeepsTheModesOfItsFiles)
{
    freshStick();
    ASSERT_TRUE(transfer());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(stick.file("QZQL2005/user.dat")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(stick.file("QZQL2005/QLRT")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"}));
}

// Every file below a folder, by its path there.
QStringList treeOf(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QStringList StickSwap::treeOfStick() const
{
    return treeOf(stick.path());
}

struct SubFolderCase {
    const char *name;
    QStringList before;  // files below the stick, before the download
    QStringList after;   // the user's files below "QZQL2005" afterwards
};

void PrintTo(const SubFolderCase &c, std::ostream *os)
{
    *os << c.name;
}

const SubFolderCase subFolderCases[] = {
    {"NamesThatDifferInCase",
     {"QZQL2005/Sub/report-1.txt", "QZQL2005/sub/report-2.txt", "QZQL2005/SUB/report-3.txt"},
     {"SUB/report-3.txt", "Sub/report-1.txt", "sub/report-2.txt"}},
    // A stopped download left sub-folders in its complete image; one of the
    // image folder's own differs from it only in case.
    {"ALeftoverBesideANameInAnotherCase",
     {"QZQL2005/Sub/report-1.txt", "QZQL2005.neu/sub/report-2.txt", "QZQL2005.neu/Project.run",
      "QZQL2005.neu/QVX-Download.marke"},
     {"Sub/report-1.txt", "sub/report-2.txt"}},
};

class StickSubFolders : public StickSwap, public ::testing::WithParamInterface<SubFolderCase> {};

TEST_P(StickSubFolders, MoveOverByTheirExactNames)
{
    freshStick();
    QDir(stick.file("QZQL2005/Unterordner")).removeRecursively();
    // A marker holds what the download writes into it.
    for (const QString &file : GetParam().before)
        stick.write(file, file.endsWith(StickFolderSwap::Marker) ? QByteArray(StickFolderSwap::MarkerText) : file.toUtf8());
    ASSERT_TRUE(transfer());
    QStringList expected = GetParam().after;
    for (const QString &name : newImage.keys())
        expected << name;
    expected.sort();
    EXPECT_EQ(treeOf(stick.file("QZQL2005")), expected);
    EXPECT_EQ(stick.read("QZQL2005/sub/report-2.txt").right(12), "report-2.txt");
    EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"}));
}

INSTANTIATE_TEST_SUITE_P(Names, StickSubFolders, ::testing::ValuesIn(subFolderCases),
                         [](const ::testing::TestParamInfo<SubFolderCase> &info) { return std::string(info.param.name); });

// A sub-folder whose name the image folder already holds is not removed with
// the leftover it is in: the download stops and names it.
TEST_F(StickSwap, ALeftoverSubFolderThatCannotMoveBackStopsTheDownload)
{
    freshStick();
    stick.write("QZQL2005.alt/Unterordner/zweite", "second copy");
    stick.write(QStringLiteral("QZQL2005.alt/") + StickFolderSwap::Marker, StickFolderSwap::MarkerText);
    DownloadProgress silent;
    QString error;
    EXPECT_FALSE(UsbTransfer::transfer(imageFiles(), stick.path() + "/QZQL2005/", silent, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(stick.file("QZQL2005.alt/Unterordner")))) << error.toStdString();
    EXPECT_EQ(stick.read("QZQL2005.alt/Unterordner/zweite"), "second copy");
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), oldImage);
    EXPECT_EQ(stick.read("QZQL2005/Unterordner/bleibt"), "kept");
}

TEST_F(StickSwap, AFolderLeftMissingBetweenTwoRenamesIsFoundAgain)
{
    const QString marker = QStringLiteral("/") + StickFolderSwap::Marker;
    // Where the file system cannot exchange two folders, a stop between the
    // renames leaves the complete new image and the old one beside it.
    freshStick();
    ASSERT_TRUE(QDir(stick.path()).rename("QZQL2005", "QZQL2005.alt"));
    for (auto it = newImage.cbegin(); it != newImage.cend(); ++it)
        stick.write("QZQL2005.neu/" + it.key(), it.value());
    stick.write("QZQL2005.neu" + marker, StickFolderSwap::MarkerText);
    EXPECT_EQ(UsbTransfer::stickFolder(stick.path()), stick.path() + "/QZQL2005/");
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), newImage);
    EXPECT_TRUE(QFileInfo::exists(stick.file("QZQL2005.alt" + marker))) << "the old image is marked as the swap's";

    // Only the old image left: it comes back.
    freshStick();
    ASSERT_TRUE(QDir(stick.path()).rename("QZQL2005", "QZQL2005.alt"));
    stick.write("QZQL2005.alt" + marker, StickFolderSwap::MarkerText);
    EXPECT_EQ(UsbTransfer::stickFolder(stick.path()), stick.path() + "/QZQL2005/");
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), oldImage);

    // A download to the stick folder of the options finds it again too.
    freshStick();
    ASSERT_TRUE(QDir(stick.path()).rename("QZQL2005", "QZQL2005.alt"));
    stick.write("QZQL2005.neu/Project.run", "complete");
    stick.write("QZQL2005.neu" + marker, StickFolderSwap::MarkerText);
    ASSERT_TRUE(transfer());
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), newImage);
    EXPECT_EQ(stick.read("QZQL2005/Unterordner/bleibt"), "kept");
    EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"}));

    // A half-filled folder alone is no image.
    freshStick();
    ASSERT_TRUE(QDir(stick.path()).rename("QZQL2005", "QZQL2005.tmp"));
    EXPECT_EQ(UsbTransfer::stickFolder(stick.path()), QString());

    // Nor is a folder of those names that no download marked: it stays.
    for (const char *suffix : {StickFolderSwap::Complete, StickFolderSwap::Replaced}) {
        freshStick();
        ASSERT_TRUE(QDir(stick.path()).rename("QZQL2005", QStringLiteral("QZQL2005") + suffix));
        EXPECT_EQ(UsbTransfer::stickFolder(stick.path()), QString()) << suffix;
        EXPECT_EQ(filesOf(stick.file(QStringLiteral("QZQL2005") + suffix)), oldImage) << suffix;
        EXPECT_FALSE(QFileInfo::exists(stick.file("QZQL2005"))) << suffix;
    }
}

TEST_F(StickSwap, AFailedWriteKeepsTheOldImageAndLeavesNothingBeside)
{
    freshStick();
    // A file of the image that is gone by the time it is copied.
    QFileInfoList files = imageFiles();
    files << QFileInfo(image.file("Zzz.pic"));
    DownloadProgress silent;
    QString error;
    EXPECT_FALSE(UsbTransfer::transfer(files, stick.path() + "/QZQL2005/", silent, &error));
    EXPECT_TRUE(error.contains("Zzz.pic")) << error.toStdString();
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), oldImage);
    EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"}));
}

// Below the transfer's own refusal: the swap never follows a link in the
// place of a leftover or of the image folder.
TEST_F(StickSwap, LinksBesideTheImageFolderAreNeverFollowed)
{
    TempDir draussen;
    draussen.write("Project.run", "outside");
    draussen.write("Unter/datei", "outside sub-folder");
    const Files vorher = filesOf(draussen.path());

    freshStick();
    for (const char *suffix : {StickFolderSwap::Filling, StickFolderSwap::Complete, StickFolderSwap::Replaced})
        ASSERT_TRUE(QFile::link(draussen.path(), stick.file(QStringLiteral("QZQL2005") + suffix)));
    StickFolderSwap(stick.file("QZQL2005")).clearLeftovers();
    EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"}));
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), oldImage);

    // No image folder, only a linked complete or old one: nothing comes back.
    for (const char *suffix : {StickFolderSwap::Complete, StickFolderSwap::Replaced}) {
        freshStick();
        QDir(stick.file("QZQL2005")).removeRecursively();
        ASSERT_TRUE(QFile::link(draussen.path(), stick.file(QStringLiteral("QZQL2005") + suffix)));
        EXPECT_FALSE(StickFolderSwap(stick.file("QZQL2005")).recover()) << suffix;
        EXPECT_FALSE(QFileInfo::exists(stick.file("QZQL2005"))) << suffix;
    }
    EXPECT_EQ(filesOf(draussen.path()), vorher);
    EXPECT_EQ(draussen.read("Unter/datei"), "outside sub-folder");
}

// Files below the stick by paths of bytes (names that are no UTF-8 cannot
// pass through QString).
bool writeBytes(const QByteArray &path, const QByteArray &content)
{
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0755);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && ok;
}

std::optional<QByteArray> readBytes(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray content;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, n);
    ::close(fd);
    return content;
}

// "Prüfung" in Latin-1, as a stick written elsewhere holds it, and in UTF-8.
const QByteArray OddNames[] = {QByteArray("Pr\xfc" "fung"), QByteArray("Pr\xc3\xbc" "fung")};

class StickByteNames : public StickSwap {
protected:
    QByteArray at(const char *folder, const QByteArray &name) const
    {
        return QFile::encodeName(stick.file(folder)) + '/' + name + "/tief/bericht.txt";
    }
    void addOddFolders()
    {
        for (const QByteArray &name : OddNames)
            ASSERT_TRUE(writeBytes(at("QZQL2005", name), "Bericht " + name));
    }
    // Where each odd folder's file is now: the image folder or one of the
    // swap's own beside it, never two of them, never none.
    void expectEachOnce(bool inImage) const
    {
        for (const QByteArray &name : OddNames) {
            int found = 0;
            for (const char *folder : {"QZQL2005", "QZQL2005.tmp", "QZQL2005.neu", "QZQL2005.alt"}) {
                if (const auto content = readBytes(at(folder, name))) {
                    EXPECT_EQ(*content, "Bericht " + name) << folder;
                    EXPECT_TRUE(!inImage || QLatin1String(folder) == QLatin1String("QZQL2005")) << folder;
                    ++found;
                }
            }
            EXPECT_EQ(found, 1) << name.toHex().toStdString();
        }
    }
};

TEST_F(StickByteNames, FolderNamesThatAreNoUtf8MoveOverByTheirBytes)
{
    freshStick();
    addOddFolders();
    ASSERT_TRUE(transfer());
    expectEachOnce(true);
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), newImage);
    EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"}));
}

TEST_F(StickByteNames, AKillAtAnyStepLosesNoneOfThem)
{
    freshStick();
    addOddFolders();
    int steps = 0;
    StickFolderSwap::setStepHook([&] { ++steps; });
    ASSERT_TRUE(transfer());
    StickFolderSwap::setStepHook({});
    for (int at = 1; at <= steps; ++at) {
        SCOPED_TRACE("killed at step " + std::to_string(at) + " of " + std::to_string(steps));
        freshStick();
        addOddFolders();
        ASSERT_TRUE(killedAt(at));
        expectEachOnce(false);
        ASSERT_TRUE(transfer());
        expectEachOnce(true);
        EXPECT_EQ(filesOf(stick.file("QZQL2005")), newImage);
        EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"}));
    }
}

// A sub-folder that cannot move is named by its bytes, the others stay.
TEST_F(StickByteNames, OneThatCannotMoveIsNamedAndNothingIsLost)
{
    freshStick();
    addOddFolders();
    // A folder of that name already in the new image stops it from moving.
    image.write(QString::fromUtf8("Pr\xc3\xbc" "fung"), "an image file");
    DownloadProgress silent;
    QString error;
    EXPECT_FALSE(UsbTransfer::transfer(imageFiles(), stick.path() + "/QZQL2005/", silent, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8("Pr\xc3\xbc" "fung"))) << error.toStdString();
    expectEachOnce(true);
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), oldImage);
    EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"}));
}

struct TakenName {
    const char *folder;  // a sub-folder of the user's in "QZQL2005"
    const char *file;    // the image file whose name it has
};

void PrintTo(const TakenName &c, std::ostream *os)
{
    *os << c.folder;
}

const TakenName takenNames[] = {
    {"qlrt", "QLRT"},         {"QLRT", "QLRT"},         {"Project.run", "Project.run"}, {"10.PIC", "10.pic"},
    {"user.dat", "user.dat"}, {"LEER.cfg", "leer.cfg"}, {"deutsch.RLF", "Deutsch.rlf"},
    {"QVX-Download.marke", "QVX-Download.marke"},
};

class StickTakenNames : public StickSwap, public ::testing::WithParamInterface<TakenName> {};

// A user folder with the name of an image file stops the download naming
// it and why; renamed, it goes over with the next download.
TEST_P(StickTakenNames, StopTheDownloadNamedUntilRenamed)
{
    freshStick();
    // The old image had no file of the folder's name.
    Files before = oldImage;
    for (const QString &name : oldImage.keys()) {
        if (name.compare(QLatin1String(GetParam().folder), Qt::CaseInsensitive) == 0) {
            before.remove(name);
            ASSERT_TRUE(QFile::remove(stick.file("QZQL2005/" + name)));
        }
    }
    const QString folder = QStringLiteral("QZQL2005/") + GetParam().folder;
    stick.write(folder + "/notiz.txt", "mine");
    DownloadProgress silent;
    QString error;
    EXPECT_FALSE(UsbTransfer::transfer(imageFiles(), stick.path() + "/QZQL2005/", silent, &error));
    EXPECT_TRUE(error.contains("[" + QDir::toNativeSeparators(stick.file(folder)) + "]")) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("[%1]").arg(GetParam().file))) << error.toStdString();
    EXPECT_FALSE(error.contains("Die Datei [")) << error.toStdString();
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), before);
    EXPECT_EQ(stick.read(folder + "/notiz.txt"), "mine");
    EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"}));

    ASSERT_TRUE(QDir(stick.file("QZQL2005")).rename(GetParam().folder, "umbenannt"));
    ASSERT_TRUE(transfer());
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), newImage);
    EXPECT_EQ(stick.read("QZQL2005/umbenannt/notiz.txt"), "mine");
}

INSTANTIATE_TEST_SUITE_P(Names, StickTakenNames, ::testing::ValuesIn(takenNames),
                         [](const ::testing::TestParamInfo<TakenName> &info) {
                             std::string name = info.param.folder;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

struct ForeignCase {
    const char *name;
    const char *suffix;
    bool asFile;  // a file of that name, else a folder with a note and a sub-folder
};

void PrintTo(const ForeignCase &c, std::ostream *os)
{
    *os << c.name;
}

const ForeignCase foreignCases[] = {
    {"OldCopy", StickFolderSwap::Replaced, false}, {"NewCopy", StickFolderSwap::Complete, false},
    {"TempFolder", StickFolderSwap::Filling, false}, {"FileNamedLikeTheOldImage", StickFolderSwap::Replaced, true},
};

class StickForeignFolders : public StickSwap, public ::testing::WithParamInterface<ForeignCase> {};

// A folder of the user's under a name the download uses beside the image
// folder: nothing of it goes, the download stops naming it.
TEST_P(StickForeignFolders, StopTheDownloadNamedAndStayWhole)
{
    freshStick();
    const QString name = QStringLiteral("QZQL2005") + GetParam().suffix;
    if (GetParam().asFile) {
        stick.write(name, "a file of mine");
    } else {
        stick.write(name + "/notiz.txt", "backup note");
        stick.write(name + "/Project.run", "backup project");
        stick.write(name + "/Unterordner/bleibt", "backup kept");
    }
    stopsNaming(name);
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), oldImage);
    if (!GetParam().asFile) {
        EXPECT_EQ(stick.read(name + "/notiz.txt"), "backup note");
        EXPECT_EQ(stick.read(name + "/Unterordner/bleibt"), "backup kept");
    }
}

INSTANTIATE_TEST_SUITE_P(Names, StickForeignFolders, ::testing::ValuesIn(foreignCases),
                         [](const ::testing::TestParamInfo<ForeignCase> &info) { return std::string(info.param.name); });

struct UserMarkerCase {
    const char *name;
    QStringList files;  // written below the stick besides the old image
    const char *named;  // the folder the download names
};

void PrintTo(const UserMarkerCase &c, std::ostream *os)
{
    *os << c.name;
}

// A file of the user's that has the marker's name, with the user's text.
const UserMarkerCase userMarkerCases[] = {
    {"InTheImageFolderBesideAnOldCopy",
     {"QZQL2005/QVX-Download.marke", "QZQL2005.alt/notiz.txt", "QZQL2005.alt/Project.run",
      "QZQL2005.alt/Unterordner/bleibt"},
     "QZQL2005.alt"},
    {"AloneInAnOldCopy", {"QZQL2005.alt/QVX-Download.marke"}, "QZQL2005.alt"},
    {"AloneInANewCopy", {"QZQL2005.neu/QVX-Download.marke"}, "QZQL2005.neu"},
    {"AloneInATempFolder", {"QZQL2005.tmp/QVX-Download.marke"}, "QZQL2005.tmp"},
    {"InAnOldCopyWithNotes", {"QZQL2005.alt/QVX-Download.marke", "QZQL2005.alt/notiz.txt"}, "QZQL2005.alt"},
};

class StickUserMarkers : public StickSwap, public ::testing::WithParamInterface<UserMarkerCase> {};

TEST_P(StickUserMarkers, DoNotMakeAFolderTheDownloads)
{
    freshStick();
    for (const QString &file : GetParam().files)
        stick.write(file, "mine: " + file.toUtf8());
    stopsNaming(QString::fromLatin1(GetParam().named));
    for (const QString &file : GetParam().files)
        EXPECT_EQ(stick.read(file), "mine: " + file.toUtf8()) << file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, StickUserMarkers, ::testing::ValuesIn(userMarkerCases),
                         [](const ::testing::TestParamInfo<UserMarkerCase> &info) {
                             return std::string(info.param.name);
                         });

struct ShortMarkerCase {
    const char *name;
    const char *suffix;
    QByteArray marker;
};

void PrintTo(const ShortMarkerCase &c, std::ostream *os)
{
    *os << c.name;
}

const ShortMarkerCase shortMarkerCases[] = {
    {"EmptyInAnOldCopy", StickFolderSwap::Replaced, ""},
    {"CutInAnOldCopy", StickFolderSwap::Replaced, QByteArray(StickFolderSwap::MarkerText).left(9)},
    {"EmptyInANewCopy", StickFolderSwap::Complete, ""},
    {"CutInANewCopy", StickFolderSwap::Complete, QByteArray(StickFolderSwap::MarkerText).left(9)},
    {"EmptyInATempFolder", StickFolderSwap::Filling, ""},
    {"CutInATempFolder", StickFolderSwap::Filling, QByteArray(StickFolderSwap::MarkerText).left(9)},
};

class StickShortMarkers : public StickSwap, public ::testing::WithParamInterface<ShortMarkerCase> {};

// The download writes and syncs its marker before anything else: one that
// holds only the marker's start beside the user's files is not its own.
// Alone it is, and the folder goes.
TEST_P(StickShortMarkers, BesideTheUsersFilesStopTheDownloadAlonePass)
{
    freshStick();
    const QString name = QStringLiteral("QZQL2005") + GetParam().suffix;
    stick.write(name + "/" + StickFolderSwap::Marker, GetParam().marker);
    stick.write(name + "/notiz.txt", "my note");
    stick.write(name + "/Unterordner2/bericht.txt", "my report");
    stopsNaming(name);
    EXPECT_EQ(stick.read(name + "/notiz.txt"), "my note");
    EXPECT_EQ(stick.read(name + "/Unterordner2/bericht.txt"), "my report");
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), oldImage);

    freshStick();
    stick.write(name + "/" + StickFolderSwap::Marker, GetParam().marker);
    ASSERT_TRUE(transfer());
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), newImage);
    EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"}));
}

INSTANTIATE_TEST_SUITE_P(Names, StickShortMarkers, ::testing::ValuesIn(shortMarkerCases),
                         [](const ::testing::TestParamInfo<ShortMarkerCase> &info) {
                             return std::string(info.param.name);
                         });

// A marker name that is no plain file of the download's (a folder, a link
// to a whole marker, a FIFO) beside the user's files never makes the folder
// the download's: it stops naming it and every file stays.
TEST_F(StickSwap, AMarkerThatIsNoPlainFileNeverMarksAUsersFolder)
{
    const QString marker = QStringLiteral("QZQL2005.alt/") + StickFolderSwap::Marker;
    const std::pair<const char *, std::function<bool()>> faelle[] = {
        {"folder", [&] { stick.write(marker + "/inhalt", StickFolderSwap::MarkerText); return true; }},
        {"link", [&] {
             stick.write("anderes/marke", StickFolderSwap::MarkerText);
             return QFile::link(stick.file("anderes/marke"), stick.file(marker));
         }},
        {"fifo", [&] { return ::mkfifo(QFile::encodeName(stick.file(marker)).constData(), 0644) == 0; }},
    };
    for (const auto &[name, machen] : faelle) {
        freshStick();
        stick.write("QZQL2005.alt/notiz.txt", "my note");
        ASSERT_TRUE(machen()) << name;
        stopsNaming(QStringLiteral("QZQL2005.alt"));
        EXPECT_EQ(stick.read("QZQL2005.alt/notiz.txt"), "my note") << name;
        EXPECT_TRUE(QFileInfo(stick.file(marker)).exists() || QFileInfo(stick.file(marker)).isSymLink()) << name;
        EXPECT_EQ(filesOf(stick.file("QZQL2005")), oldImage) << name;
    }
}

// An empty marker in the image folder is no new image's: it never goes into
// a user's folder beside, which stays the user's.
TEST_F(StickSwap, AnEmptyMarkerInTheImageFolderNeverMarksAUsersFolder)
{
    freshStick();
    stick.write(QStringLiteral("QZQL2005/") + StickFolderSwap::Marker, "");
    stick.write("QZQL2005.alt/notiz.txt", "my note");
    stopsNaming(QStringLiteral("QZQL2005.alt"));
    EXPECT_EQ(treeOf(stick.file("QZQL2005.alt")), QStringList{"notiz.txt"});
    EXPECT_EQ(stick.read("QZQL2005.alt/notiz.txt"), "my note");
}

TEST_F(StickSwap, AnEmptyFolderOfTheDownloadsNamesMayGo)
{
    for (const char *suffix : {StickFolderSwap::Filling, StickFolderSwap::Complete, StickFolderSwap::Replaced}) {
        freshStick();
        ASSERT_TRUE(QDir().mkdir(stick.file(QStringLiteral("QZQL2005") + suffix)));
        ASSERT_TRUE(transfer()) << suffix;
        EXPECT_EQ(filesOf(stick.file("QZQL2005")), newImage);
        EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"})) << suffix;
    }
}

// Only plain files of the old image go: a link or a FIFO of the user's in
// the image folder moves over as a sub-folder does.
TEST_F(StickSwap, EntriesThatAreNoPlainFilesMoveOver)
{
    freshStick();
    TempDir draussen;
    draussen.write("ziel.txt", "outside");
    ASSERT_TRUE(QFile::link(draussen.file("ziel.txt"), stick.file("QZQL2005/verweis")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(stick.file("QZQL2005/rohr")).constData(), 0600), 0);
    ASSERT_TRUE(transfer());
    EXPECT_TRUE(QFileInfo(stick.file("QZQL2005/verweis")).isSymLink());
    EXPECT_EQ(stick.read("QZQL2005/verweis"), "outside");
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(stick.file("QZQL2005/rohr")).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(draussen.read("ziel.txt"), "outside");
    EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"}));
}

// A stop right after the exchange, before the marker that came with the new
// image went over to the old one: the old image is still known as the
// download's, and the image folder keeps no marker.
TEST_F(StickSwap, AStopRightAfterTheExchangeLeavesTheOldImageKnown)
{
    freshStick();
    ASSERT_TRUE(QDir(stick.path()).rename("QZQL2005", "QZQL2005.neu"));
    for (auto it = newImage.cbegin(); it != newImage.cend(); ++it)
        stick.write("QZQL2005/" + it.key(), it.value());
    stick.write(QStringLiteral("QZQL2005/") + StickFolderSwap::Marker, StickFolderSwap::MarkerText);
    ASSERT_TRUE(QDir(stick.path()).rename("QZQL2005.neu/Unterordner", "QZQL2005/Unterordner"));
    ASSERT_TRUE(StickFolderSwap(stick.file("QZQL2005")).clearLeftovers());
    EXPECT_EQ(filesOf(stick.file("QZQL2005")), newImage);
    EXPECT_EQ(stick.read("QZQL2005/Unterordner/bleibt"), "kept");
    EXPECT_EQ(stickEntries(), QStringList({"QZQL2005", "anderes"}));
}

} // namespace
