#include "SafeFile.h"

#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

mode_t modeFor(const QString &path, Access access)
{
    if (access == Access::OwnerOnly)
        return S_IRUSR | S_IWUSR;
    struct stat old {};
    if (::stat(native(path).constData(), &old) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 07777;
    return 0666;  // the umask applies
}

bool refuse(QString *error, const QString &path, const QString &folder)
{
    if (error)
        *error = QStringLiteral("%1: no regular file inside %2")
                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder));
    return false;
}

// The new contents under the temporary name, synced. A stale temporary (a
// file, link or FIFO a killed or hostile writer left) is removed first, so
// the name is always a new regular file.
bool writeTemp(const QString &temp, const QByteArray &bytes, mode_t mode, QString *error, bool bestEffort = false)
{
    if (::unlink(native(temp).constData()) != 0 && errno != ENOENT)
        return failed(error, temp);
    const int fd = ::open(native(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0)
        return failed(error, temp);
    // An existing mode is kept exactly; a new file (0666) gets what the umask
    // allows. A copy's mode (`bestEffort`) is set whatever it is, and one that
    // the file system cannot keep (FAT) is no failure.
    const bool modeOk = (mode == 0666 && !bestEffort) || ::fchmod(fd, mode) == 0 || bestEffort;
    bool ok = modeOk && writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    if (!ok)
        failed(error, temp);
    if (::close(fd) != 0 && ok)
        ok = failed(error, temp);
    return ok;
}

// A link is written through: the file it names gets the new contents.
QString throughLink(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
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
bool writeWithMode(const QString &path, const QByteArray &bytes, mode_t mode, bool bestEffort, QString *error)
{
    const QString temp = path + QLatin1String(TempSuffix);
    step();
    if (!writeTemp(temp, bytes, mode, error, bestEffort)) {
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
    return writeWithMode(throughLink(target), bytes, mode_t(*bits), true, error);
}

namespace {

// The bytes and permission bits of `source`, whose links resolve to
// `resolved` inside `folder`: only a regular file is opened, and what was
// opened is checked again.
bool readRegular(const QString &folder, const QString &source, const QString &resolved, QByteArray &bytes,
                 mode_t &bits, QString *error)
{
    struct stat st {};
    if (::lstat(native(resolved).constData(), &st) != 0)
        return failed(error, source);
    if (!S_ISREG(st.st_mode))
        return refuse(error, source, folder);
    const int fd = ::open(native(resolved).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return failed(error, source);
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok)
        refuse(error, source, folder);
    else if (!readAll(fd, bytes, -1))
        ok = failed(error, source);
    ::close(fd);
    bits = st.st_mode & 0777;
    return ok;
}

} // namespace

bool copyFromInside(const QString &folder, const QString &source, const QString &target, QString *error)
{
    const QString inside = QFileInfo(folder).canonicalFilePath();
    const QString resolved = QFileInfo(source).canonicalFilePath();
    if (inside.isEmpty() || resolved.isEmpty() || !within(inside, resolved))
        return refuse(error, source, folder);
    QByteArray bytes;
    mode_t bits = 0;
    return readRegular(folder, source, resolved, bytes, bits, error) && writeWithMode(target, bytes, bits, true, error);
}

std::optional<int> permissionBits(const QString &path)
{
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0)
        return std::nullopt;
    return int(st.st_mode & 0777);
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
