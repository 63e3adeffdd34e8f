#include "StickFolderSwap.h"

#include "Paths.h"
#include "SafeFile.h"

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

// The permission bits of a file (user.dat keeps its owner-only mode).
mode_t permissions(const QString &path)
{
    struct stat st {};
    return ::stat(native(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0666;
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

void StickFolderSwap::moveSubFolders(const QString &from) const
{
    const QDir dir(from);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (qvx::Paths::existsNoCase(m_folder, name))
            continue;
        renamed(dir.filePath(name), m_folder + QLatin1Char('/') + name);
        step();
    }
}

void StickFolderSwap::clearLeftovers()
{
    for (const char *suffix : {Filling, Complete, Replaced}) {
        const QString leftover = sibling(suffix);
        if (!QFileInfo::exists(leftover) && !isLink(leftover))
            continue;
        if (isDir(leftover)) {
            moveSubFolders(leftover);
            QDir(leftover).removeRecursively();
        } else {
            QFile::remove(leftover);
        }
    }
    syncDir(QFileInfo(m_folder).absolutePath());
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
    const int fd = ::open(native(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          permissions(source.filePath()));
    if (fd < 0)
        return qvx::SafeFile::failed(error, target);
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

bool StickFolderSwap::exchange(QString *error)
{
    const QString complete = sibling(Complete), replaced = sibling(Replaced);
    if (::renameat2(AT_FDCWD, native(complete).constData(), AT_FDCWD, native(m_folder).constData(),
                    RENAME_EXCHANGE)
        == 0) {
        step();
        return renamed(complete, replaced, error);
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return qvx::SafeFile::failed(error, m_folder);
    // Without an exchange the folder is missing between these two renames;
    // recover() finds the complete image there.
    if (!renamed(m_folder, replaced, error))
        return false;
    step();
    return renamed(complete, m_folder, error);
}

bool StickFolderSwap::swap(QString *error)
{
    if (!exchange(error))
        return false;
    syncDir(QFileInfo(m_folder).absolutePath());
    step();
    moveSubFolders(sibling(Replaced));
    QDir(sibling(Replaced)).removeRecursively();
    syncDir(QFileInfo(m_folder).absolutePath());
    step();
    return true;
}

void StickFolderSwap::abandon()
{
    QDir(sibling(Filling)).removeRecursively();
}
