#include "StickFolderSwap.h"

#include "FolderNames.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

constexpr qint64 Chunk = 64 * 1024;

// What the marker file holds; a stop while it is written leaves the start.
constexpr const char *MarkerText = StickFolderSwap::MarkerText;
constexpr qsizetype MarkerSize = qsizetype(std::char_traits<char>::length(StickFolderSwap::MarkerText));

std::function<void()> &stepHook()
{
    static std::function<void()> hook;
    return hook;
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The folder itself, not the one holding it, is synced.
void syncDir(const QString &folder)
{
    qvx::SafeFile::syncFolder(folder + QStringLiteral("/."));
}

// A folder of its own, not a link to one.
bool isDir(const QString &path)
{
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool renamed(const QString &from, const QString &to, QString *error = nullptr)
{
    if (::rename(native(from).constData(), native(to).constData()) == 0)
        return true;
    return qvx::SafeFile::failed(error, to);
}

// `name` in `from` takes the same name in `to`, never replacing an entry of
// that exact name.
bool movedOverAt(int from, const char *name, int to, const char *newName)
{
    if (::renameat2(from, name, to, newName, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    struct stat st {};
    if (::fstatat(to, newName, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::renameat(from, name, to, newName) == 0;
}

bool movedOver(const QString &from, const QString &to)
{
    return movedOverAt(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData());
}

bool isPlainFileAt(int folder, const QByteArray &name)
{
    struct stat st {};
    return ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

enum class Marking { None, Start, Whole };

// What the folder's marker file holds: the marker's text, its start (a stop
// while it was written, or nothing), or neither (none, or a user's file of
// that name).
Marking markingAt(int folder)
{
    const int fd = ::openat(folder, StickFolderSwap::Marker, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Marking::None;
    struct stat st {};
    char text[MarkerSize + 1];
    ssize_t size = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MarkerSize)
        size = ::read(fd, text, sizeof text);
    ::close(fd);
    if (size < 0 || size > MarkerSize || std::memcmp(text, MarkerText, size_t(size)) != 0)
        return Marking::None;
    return size == MarkerSize ? Marking::Whole : Marking::Start;
}

// Whether the folder holds nothing but the marker file.
bool onlyMarkerAt(int folder)
{
    const std::vector<QByteArray> names = FolderNames::in(folder);
    return names.size() == 1 && names.front() == StickFolderSwap::Marker;
}

// The folder is the swap's: its marker holds the marker's text, or its
// start where nothing else is in it (the marker is written and synced
// before anything else goes in). A user's folder holding such a file
// beside other entries is not.
bool markedAt(int folder)
{
    switch (markingAt(folder)) {
    case Marking::Whole:
        return true;
    case Marking::Start:
        return onlyMarkerAt(folder);
    case Marking::None:
        break;
    }
    return false;
}

// An open folder (never through a link), closed with the object.
class OpenFolder {
public:
    explicit OpenFolder(const QString &path)
        : m_fd(::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {
    }
    ~OpenFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;
    bool ok() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    std::vector<QByteArray> names() const { return FolderNames::in(m_fd); }
    // The names of the entries that are no plain files.
    std::vector<QByteArray> subFolders() const
    {
        std::vector<QByteArray> result;
        for (const QByteArray &name : names()) {
            if (!isPlainFileAt(m_fd, name))
                result.push_back(name);
        }
        return result;
    }

private:
    int m_fd;
};

QString entryPath(const QString &folder, const QByteArray &name)
{
    return folder + QLatin1Char('/') + FolderNames::shown(name);
}

} // namespace

StickFolderSwap::StickFolderSwap(const QString &folder) : m_folder(QDir::cleanPath(folder)) {}

void StickFolderSwap::setStepHook(std::function<void()> hook)
{
    stepHook() = std::move(hook);
}

bool StickFolderSwap::isLink(const QString &path)
{
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

void StickFolderSwap::step()
{
    if (const auto &hook = stepHook())
        hook();
}

QString StickFolderSwap::sibling(const char *suffix) const
{
    return m_folder + QLatin1String(suffix);
}

QString StickFolderSwap::firstLink() const
{
    for (const char *suffix : {"", Filling, Complete, Replaced}) {
        if (const QString path = sibling(suffix); isLink(path))
            return path;
    }
    return {};
}

bool StickFolderSwap::marked(const QString &folder)
{
    const OpenFolder dir(folder);
    return dir.ok() && markedAt(dir.fd());
}

StickFolderSwap::Rest StickFolderSwap::rest(const QString &path)
{
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0)
        return errno == ENOENT ? Rest::None : Rest::Foreign;
    if (S_ISLNK(st.st_mode))
        return Rest::Link;
    if (!S_ISDIR(st.st_mode))
        return Rest::Foreign;
    if (marked(path))
        return Rest::Own;
    const OpenFolder dir(path);
    return dir.ok() && dir.names().empty() ? Rest::Empty : Rest::Foreign;
}

bool StickFolderSwap::writeMarker(const QString &folder, QString *error) const
{
    const QString path = folder + QLatin1Char('/') + QLatin1String(Marker);
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return qvx::SafeFile::failed(error, path);
    bool ok = qvx::SafeFile::writeAll(fd, MarkerText, MarkerSize) && ::fsync(fd) == 0;
    if (!ok)
        qvx::SafeFile::failed(error, path);
    if (::close(fd) != 0 && ok)
        ok = qvx::SafeFile::failed(error, path);
    syncDir(folder);
    return ok;
}

void StickFolderSwap::settleMarker() const
{
    const OpenFolder image(m_folder);
    // Only a whole marker came with a new image; any other file of that
    // name is left where it is, never moved into a folder beside.
    if (!image.ok() || markingAt(image.fd()) != Marking::Whole)
        return;
    // Right after an exchange the old image is the complete folder; after
    // two renames (complete one gone) it is the replaced one.
    const QString old = sibling(isDir(sibling(Complete)) ? Complete : Replaced);
    if (isDir(old) && !marked(old)) {
        const OpenFolder target(old);
        if (target.ok() && movedOverAt(image.fd(), Marker, target.fd(), Marker)) {
            syncDir(old);
            syncDir(m_folder);
            return;
        }
    }
    ::unlinkat(image.fd(), Marker, 0);
    syncDir(m_folder);
}

bool StickFolderSwap::recover()
{
    if (isDir(m_folder))
        return true;
    for (const char *suffix : {Complete, Replaced}) {
        if (rest(sibling(suffix)) == Rest::Own && renamed(sibling(suffix), m_folder)) {
            syncDir(QFileInfo(m_folder).absolutePath());
            settleMarker();
            break;
        }
    }
    return isDir(m_folder);
}

bool StickFolderSwap::moveSubFolders(const QString &from, const QString &to, QString *error, QString *stuck) const
{
    const OpenFolder source(from), target(to);
    if (!source.ok() || !target.ok()) {
        qvx::SafeFile::failed(error, source.ok() ? to : from);
        if (stuck)
            *stuck = source.ok() ? to : from;
        return false;
    }
    std::vector<QByteArray> moved;
    for (const QByteArray &name : source.subFolders()) {
        if (!movedOverAt(source.fd(), name.constData(), target.fd(), name.constData())) {
            qvx::SafeFile::failed(error, entryPath(from, name));
            if (stuck)
                *stuck = entryPath(from, name);
            for (const QByteArray &back : moved)
                movedOverAt(target.fd(), back.constData(), source.fd(), back.constData());
            return false;
        }
        moved.push_back(name);
        step();
    }
    return true;
}

bool StickFolderSwap::removeOwn(const QString &folder)
{
    {
        const OpenFolder dir(folder);
        if (!dir.ok())
            return errno == ENOENT;
        bool onlyMarker = true;
        for (const QByteArray &name : dir.names()) {
            if (name == Marker)
                continue;
            if (!isPlainFileAt(dir.fd(), name) || (::unlinkat(dir.fd(), name.constData(), 0) != 0 && errno != ENOENT))
                onlyMarker = false;
        }
        if (!onlyMarker)
            return false;
        syncDir(folder);
        ::unlinkat(dir.fd(), Marker, 0);
    }
    return ::rmdir(native(folder).constData()) == 0 || errno == ENOENT;
}

bool StickFolderSwap::clearLeftovers(QString *error, QString *stuck, QString *foreign)
{
    settleMarker();
    for (const char *suffix : {Filling, Complete, Replaced}) {
        const QString leftover = sibling(suffix);
        bool gone = true;
        switch (rest(leftover)) {
        case Rest::None:
            continue;
        case Rest::Link:
            gone = ::unlink(native(leftover).constData()) == 0;
            break;
        case Rest::Empty:
            gone = ::rmdir(native(leftover).constData()) == 0;
            break;
        case Rest::Foreign:
            if (foreign)
                *foreign = leftover;
            if (stuck)
                *stuck = leftover;
            return false;
        case Rest::Own:
            if (!moveSubFolders(leftover, m_folder, error, stuck))
                return false;
            gone = removeOwn(leftover);
            break;
        }
        if (!gone) {
            if (stuck)
                *stuck = leftover;
            return qvx::SafeFile::failed(error, leftover);
        }
    }
    syncDir(QFileInfo(m_folder).absolutePath());
    return true;
}

QString StickFolderSwap::takenName(const QStringList &fileNames, QString *file) const
{
    const OpenFolder image(m_folder);
    if (!image.ok())
        return {};
    const QStringList names = fileNames + QStringList{QLatin1String(Marker)};
    for (const QByteArray &name : image.subFolders()) {
        const QString text = QString::fromUtf8(name);
        for (const QString &taken : names) {
            if (text.compare(taken, Qt::CaseInsensitive) == 0) {
                if (file)
                    *file = taken;
                return entryPath(m_folder, name);
            }
        }
    }
    return {};
}

bool StickFolderSwap::copyFile(const QFileInfo &source, const QString &target, int64_t &done, const Written &written,
                               QString *error) const
{
    QFile in(source.filePath());
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    // The source's bits (user.dat keeps its owner-only mode, the runtime
    // program its execute bits).
    const std::optional<int> bits = qvx::SafeFile::permissionBits(source.filePath());
    const mode_t mode = mode_t(bits.value_or(0600));
    const int fd = ::open(native(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0)
        return qvx::SafeFile::failed(error, target);
    // The source's bits exactly, where the stick's file system keeps them
    // (on FAT this fails and the file has the mount's mode).
    if (bits)
        (void)::fchmod(fd, mode);
    bool ok = true;
    QByteArray buffer;
    while (ok && !in.atEnd()) {
        buffer = in.read(Chunk);
        ok = in.error() == QFileDevice::NoError && qvx::SafeFile::writeAll(fd, buffer.constData(), buffer.size());
        done += buffer.size();
        if (written)
            written(done);
        step();
    }
    ok = ok && ::fsync(fd) == 0;
    if (!ok)
        qvx::SafeFile::failed(error, target);
    if (::close(fd) != 0 && ok)
        ok = qvx::SafeFile::failed(error, target);
    return ok;
}

bool StickFolderSwap::stage(const QFileInfoList &files, const Written &written, QString *error, QString *file)
{
    const QString filling = sibling(Filling);
    if (!QDir().mkdir(filling))
        return qvx::SafeFile::failed(error, filling);
    step();
    // Marked before anything else is in it: an empty folder may go too.
    if (!writeMarker(filling, error))
        return false;
    step();
    int64_t done = 0;
    for (const QFileInfo &source : files) {
        if (!copyFile(source, filling + QLatin1Char('/') + source.fileName(), done, written, error)) {
            if (file)
                *file = source.fileName();
            return false;
        }
    }
    syncDir(filling);
    step();
    if (!renamed(filling, sibling(Complete), error))
        return false;
    syncDir(QFileInfo(m_folder).absolutePath());
    step();
    return true;
}

bool StickFolderSwap::exchange(QString &old, QString *error)
{
    const QString complete = sibling(Complete), replaced = sibling(Replaced);
    if (::renameat2(AT_FDCWD, native(complete).constData(), AT_FDCWD, native(m_folder).constData(),
                    RENAME_EXCHANGE)
        == 0) {
        // The marker that came with the new image marks the old one.
        settleMarker();
        step();
        old = movedOver(complete, replaced) ? replaced : complete;
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return qvx::SafeFile::failed(error, m_folder);
    // Without an exchange the folder is missing between these two renames;
    // recover() finds the complete image there.
    if (!renamed(m_folder, replaced, error))
        return false;
    step();
    if (!renamed(complete, m_folder, error)) {
        renamed(replaced, m_folder);
        return false;
    }
    settleMarker();
    old = replaced;
    return true;
}

bool StickFolderSwap::swap(QString *error, QString *stuck)
{
    const QString complete = sibling(Complete);
    // The sub-folders join the new image before it takes the old one's
    // place, so one that cannot move leaves the old image whole.
    if (!moveSubFolders(m_folder, complete, error, stuck)) {
        removeOwn(complete);
        return false;
    }
    QString old;
    if (!exchange(old, error)) {
        moveSubFolders(complete, m_folder, nullptr, nullptr);
        removeOwn(complete);
        return false;
    }
    syncDir(QFileInfo(m_folder).absolutePath());
    step();
    removeOwn(old);
    syncDir(QFileInfo(m_folder).absolutePath());
    step();
    return true;
}

void StickFolderSwap::abandon()
{
    removeOwn(sibling(Filling));
}
