#include "SafeFile.h"

#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvx::SafeFile {

namespace {

std::function<void()> &stepHook()
{
    static std::function<void()> hook;
    return hook;
}

void step()
{
    if (const auto &hook = stepHook())
        hook();
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The file a write replaces: its permission bits and group, when it is a
// regular file.
struct Replaced {
    std::optional<mode_t> mode;
    gid_t group = gid_t(-1);
};

Replaced replacedFile(const QString &path)
{
    struct stat old {};
    if (::stat(native(path).constData(), &old) != 0 || !S_ISREG(old.st_mode))
        return {};
    return {mode_t(old.st_mode & 07777), old.st_gid};
}

Replaced modeFor(const QString &path, Access access)
{
    Replaced replaced = replacedFile(path);
    if (access == Access::OwnerOnly)
        replaced.mode = S_IRUSR | S_IWUSR;
    return replaced;
}

// The group of the file replaced, where the system lets the owner give it;
// elsewhere the file keeps the owner's group, and that is no failure.
void giveGroup(int fd, gid_t group)
{
    if (group != gid_t(-1) && ::fchown(fd, uid_t(-1), group) != 0)
        errno = 0;
}

// A new regular file under `temp`, a stale one (a file, link or FIFO a
// killed or hostile writer left) removed first.
int openNew(const QString &temp, QString *error)
{
    if (::unlink(native(temp).constData()) != 0 && errno != ENOENT) {
        failed(error, temp);
        return -1;
    }
    const int fd = ::open(native(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        failed(error, temp);
    return fd;
}

bool refuse(QString *error, const QString &path, const QString &folder)
{
    if (error)
        *error = QStringLiteral("%1: no regular file inside %2")
                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder));
    return false;
}

// The new contents under the temporary name, synced, with the mode and
// group of the file replaced. A copy's mode (`bestEffort`) that the file
// system cannot keep (FAT) is no failure; a group that cannot be given
// never is.
bool writeTemp(const QString &temp, const QByteArray &bytes, const Replaced &like, QString *error,
               bool bestEffort = false)
{
    const int fd = openNew(temp, error);
    if (fd < 0)
        return false;
    giveGroup(fd, like.group);
    const bool modeOk = !like.mode || ::fchmod(fd, *like.mode) == 0 || bestEffort;
    bool ok = modeOk && writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    if (!ok)
        failed(error, temp);
    if (::close(fd) != 0 && ok)
        ok = failed(error, temp);
    return ok;
}

bool within(const QString &canonicalFolder, const QString &canonicalPath)
{
    return canonicalPath == canonicalFolder
        || canonicalPath.startsWith(canonicalFolder.endsWith(QLatin1Char('/')) ? canonicalFolder
                                                                               : canonicalFolder + QLatin1Char('/'));
}

// The file a write of `target` (a link already resolved) creates or replaces
// is a regular file, or none yet, in a folder inside `folder`.
bool writableInside(const QString &folder, const QString &target)
{
    const QFileInfo info(target);
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        return false;
    const QString inside = QFileInfo(folder).canonicalFilePath();
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return !inside.isEmpty() && !parent.isEmpty() && within(inside, parent);
}

bool readAll(int fd, QByteArray &bytes, qint64 limit)
{
    bytes.clear();
    char buffer[65536];
    while (limit < 0 || bytes.size() < limit) {
        const size_t want = limit < 0 ? sizeof buffer : size_t(std::min<qint64>(qint64(sizeof buffer), limit - bytes.size()));
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        bytes.append(buffer, qsizetype(n));
    }
    return true;
}

// write() of `path`, links already followed, with the mode the temporary
// file gets.
bool writeWithMode(const QString &path, const QByteArray &bytes, const Replaced &like, bool bestEffort,
                   QString *error)
{
    const QString temp = path + QLatin1String(TempSuffix);
    step();
    if (!writeTemp(temp, bytes, like, error, bestEffort)) {
        ::unlink(native(temp).constData());
        return false;
    }
    if (!replace(temp, path, error)) {
        ::unlink(native(temp).constData());
        return false;
    }
    return true;
}

} // namespace

bool mayReplace(const QString &path, QString *error)
{
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return true;
    // A read-only file system is told where the new file cannot be made.
    if (::faccessat(AT_FDCWD, native(path).constData(), W_OK, AT_EACCESS) == 0 || errno == EROFS)
        return true;
    return failed(error, path);
}

QString throughLink(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

bool write(const QString &name, const QByteArray &bytes, QString *error, Access access)
{
    const QString path = throughLink(name);
    return writeWithMode(path, bytes, modeFor(path, access), false, error);
}

bool writeInside(const QString &folder, const QString &path, const QByteArray &bytes, QString *error, Access access)
{
    if (!QFileInfo(folder).isDir()) {
        errno = ENOENT;
        return failed(error, folder);
    }
    const QString target = throughLink(path);
    if (!writableInside(folder, target))
        return refuse(error, path, folder);
    return write(target, bytes, error, access);
}

bool refusedInside(const QString &folder, const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return !Paths::isRegularFileInside(folder, path);
    return info.isSymLink() && !writableInside(folder, throughLink(path));
}

ReadResult readInside(const QString &folder, const QString &path, QByteArray &bytes, QString *error, qint64 limit)
{
    bytes.clear();
    if (refusedInside(folder, path)) {
        refuse(error, path, folder);
        return ReadResult::Refused;
    }
    if (!QFileInfo::exists(path))
        return ReadResult::Missing;  // a link to a file still to be made in the folder, too
    // Checked again on the open file: what lies there now is what is read.
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failed(error, path);
        return ReadResult::Failed;
    }
    struct stat st {};
    ReadResult result = ReadResult::Read;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        refuse(error, path, folder);
        result = ReadResult::Refused;
    } else if (!readAll(fd, bytes, limit)) {
        failed(error, path);
        result = ReadResult::Failed;
    }
    ::close(fd);
    if (result != ReadResult::Read)
        bytes.clear();
    return result;
}

namespace {

bool readSource(const QString &source, QByteArray &bytes, QString *error)
{
    QFile in(source);
    bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    if (in.isOpen() && in.error() == QFileDevice::NoError)
        return true;
    if (error)
        *error = in.errorString();
    return false;
}

} // namespace

bool copy(const QString &source, const QString &target, QString *error)
{
    QByteArray bytes;
    return readSource(source, bytes, error) && write(target, bytes, error);
}

bool copyWithPermissions(const QString &source, const QString &target, QString *error)
{
    QByteArray bytes;
    if (!readSource(source, bytes, error))
        return false;
    const std::optional<int> bits = permissionBits(source);
    if (!bits)
        return failed(error, source);
    return writeWithMode(throughLink(target), bytes, Replaced{mode_t(*bits)}, true, error);
}

namespace {

// `source`, whose links resolve to `resolved` inside `folder`, open for
// reading with its permission bits: only a regular file is opened, and what
// was opened is checked again. -1 when refused or failed.
int openRegular(const QString &folder, const QString &source, const QString &resolved, mode_t &bits,
                QString *error)
{
    struct stat st {};
    if (::lstat(native(resolved).constData(), &st) != 0) {
        failed(error, source);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        refuse(error, source, folder);
        return -1;
    }
    const int fd = ::open(native(resolved).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        failed(error, source);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        refuse(error, source, folder);
        return -1;
    }
    bits = st.st_mode & 0777;
    return fd;
}

// All of `in` into `out`, a piece at a time: a file of any size is copied
// without being held in memory.
bool copyPieces(int in, int out, const QString &source, const QString &temp, QString *error)
{
    constexpr size_t Piece = 1 << 20;
    const std::unique_ptr<char[]> buffer(new (std::nothrow) char[Piece]);
    if (!buffer) {
        errno = ENOMEM;
        return failed(error, source);
    }
    for (;;) {
        const ssize_t n = ::read(in, buffer.get(), Piece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(error, source);
        if (n == 0)
            return true;
        if (!writeAll(out, buffer.get(), n))
            return failed(error, temp);
    }
}

// `in` copied to `target` under its temporary name first, with `bits`
// (where the file system keeps them), then renamed into place.
bool writeFromFd(int in, const QString &source, const QString &target, mode_t bits, QString *error)
{
    const QString temp = target + QLatin1String(TempSuffix);
    step();
    const int out = openNew(temp, error);
    if (out < 0)
        return false;
    (void)::fchmod(out, bits);
    bool ok = copyPieces(in, out, source, temp, error);
    if (ok && ::fsync(out) != 0)
        ok = failed(error, temp);
    if (::close(out) != 0 && ok)
        ok = failed(error, temp);
    if (!ok || !replace(temp, target, error)) {
        ::unlink(native(temp).constData());
        return false;
    }
    return true;
}

} // namespace

bool copyFromInside(const QString &folder, const QString &source, const QString &target, QString *error)
{
    const QString inside = QFileInfo(folder).canonicalFilePath();
    const QString resolved = QFileInfo(source).canonicalFilePath();
    if (inside.isEmpty() || resolved.isEmpty() || !within(inside, resolved))
        return refuse(error, source, folder);
    mode_t bits = 0;
    const int in = openRegular(folder, source, resolved, bits, error);
    if (in < 0)
        return false;
    // O_NONBLOCK only kept a FIFO from blocking the open; a file reads as usual.
    ::fcntl(in, F_SETFL, ::fcntl(in, F_GETFL) & ~O_NONBLOCK);
    const bool ok = writeFromFd(in, source, target, bits, error);
    ::close(in);
    return ok;
}

std::optional<int> permissionBits(const QString &path)
{
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0)
        return std::nullopt;
    return int(st.st_mode & 0777);
}

int createTemp(const QString &temp, const QString &replaced, QString *error)
{
    step();
    const int fd = openNew(temp, error);
    if (fd < 0)
        return -1;  // errno tells why
    const Replaced like = replacedFile(replaced);
    giveGroup(fd, like.group);
    if (like.mode && ::fchmod(fd, *like.mode) != 0) {
        const int code = errno;
        failed(error, temp);
        ::close(fd);
        ::unlink(native(temp).constData());
        errno = code;
        return -1;
    }
    return fd;
}

bool syncFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool keepAs(const QString &path, const QString &copy, QString *error)
{
    step();
    if (::link(native(path).constData(), native(copy).constData()) == 0)
        return true;
    if (errno == EEXIST)
        return failed(error, copy);
    return SafeFile::copy(path, copy, error);
}

bool replace(const QString &from, const QString &to, QString *error)
{
    step();
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        return failed(error, to);
    step();
    syncFolder(to);
    return true;
}

bool makeFolders(const QString &path, QStringList *made, QString *error)
{
    QStringList missing;
    for (QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo(folder).isDir();
         folder = QFileInfo(folder).absolutePath()) {
        if (QFileInfo(folder).isRoot())
            break;
        missing.prepend(folder);
    }
    for (const QString &folder : std::as_const(missing)) {
        step();
        if (::mkdir(native(folder).constData(), 0777) == 0) {
            if (made)
                *made << folder;
        } else if (errno != EEXIST || !QFileInfo(folder).isDir()) {
            return failed(error, folder);
        }
    }
    return true;
}

bool remove(const QString &path, QString *error)
{
    step();
    if (::unlink(native(path).constData()) == 0 || errno == ENOENT)
        return true;
    return failed(error, path);
}

int removeStrays(const QString &folder)
{
    int count = 0;
    const QDir dir(folder);
    const QStringList strays =
        dir.entryList({QStringLiteral("*") + QLatin1String(TempSuffix)}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : strays)
        if (::unlink(native(dir.filePath(name)).constData()) == 0)
            ++count;
    return count;
}

void setStepHook(std::function<void()> hook)
{
    stepHook() = std::move(hook);
}

bool failed(QString *error, const QString &path)
{
    const int code = errno;
    if (error)
        *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code));
    errno = code;
    return false;
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace qvx::SafeFile
