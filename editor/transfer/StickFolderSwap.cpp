#include "StickFolderSwap.h"

#include "SafeFile.h"
#include "TreeRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 Chunk = 64 * 1024;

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
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

bool renamed(const QString &from, const QString &to, QString *error = nullptr)
{
    if (::rename(native(from).constData(), native(to).constData()) == 0)
        return true;
    return qvx::SafeFile::failed(error, to);
}

// `from` takes the name `to`, never replacing an entry of that exact name.
bool movedOver(const QString &from, const QString &to)
{
    if (::renameat2(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    struct stat st {};
    if (::lstat(native(to).constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(native(from).constData(), native(to).constData()) == 0;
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

bool StickFolderSwap::recover()
{
    if (isDir(m_folder))
        return true;
    for (const char *suffix : {Complete, Replaced}) {
        if (isDir(sibling(suffix)) && renamed(sibling(suffix), m_folder)) {
            syncDir(QFileInfo(m_folder).absolutePath());
            break;
        }
    }
    return isDir(m_folder);
}

QStringList StickFolderSwap::subFolders(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

bool StickFolderSwap::moveSubFolders(const QString &from, const QString &to, QString *error, QString *stuck) const
{
    QStringList moved;
    for (const QString &name : subFolders(from)) {
        const QString source = from + QLatin1Char('/') + name;
        if (!movedOver(source, to + QLatin1Char('/') + name)) {
            qvx::SafeFile::failed(error, source);
            if (stuck)
                *stuck = source;
            for (const QString &back : std::as_const(moved))
                movedOver(to + QLatin1Char('/') + back, from + QLatin1Char('/') + back);
            return false;
        }
        moved << name;
        step();
    }
    return true;
}

bool StickFolderSwap::clearLeftovers(QString *error, QString *stuck)
{
    for (const char *suffix : {Filling, Complete, Replaced}) {
        const QString leftover = sibling(suffix);
        if (!QFileInfo::exists(leftover) && !isLink(leftover))
            continue;
        if (isDir(leftover) && !moveSubFolders(leftover, m_folder, error, stuck))
            return false;
        if (!TreeRemoval::remove(leftover)) {
            if (stuck)
                *stuck = leftover;
            return qvx::SafeFile::failed(error, leftover);
        }
    }
    syncDir(QFileInfo(m_folder).absolutePath());
    return true;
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
        step();
        old = renamed(complete, replaced) ? replaced : complete;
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
    old = replaced;
    return true;
}

bool StickFolderSwap::swap(QString *error, QString *stuck)
{
    const QString complete = sibling(Complete);
    // The sub-folders join the new image before it takes the old one's
    // place, so one that cannot move leaves the old image whole.
    if (!moveSubFolders(m_folder, complete, error, stuck)) {
        dropComplete();
        return false;
    }
    QString old;
    if (!exchange(old, error)) {
        moveSubFolders(complete, m_folder, nullptr, nullptr);
        dropComplete();
        return false;
    }
    syncDir(QFileInfo(m_folder).absolutePath());
    step();
    TreeRemoval::remove(old);
    syncDir(QFileInfo(m_folder).absolutePath());
    step();
    return true;
}

void StickFolderSwap::dropComplete() const
{
    // Only an image without any of the user's sub-folders goes.
    if (subFolders(sibling(Complete)).isEmpty())
        TreeRemoval::remove(sibling(Complete));
}

void StickFolderSwap::abandon()
{
    TreeRemoval::remove(sibling(Filling));
}
