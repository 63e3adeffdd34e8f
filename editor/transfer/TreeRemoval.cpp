/*
 * Removes a folder tree depth first, looking up each entry relative to its opened parent folder.
 * remove() takes the parent's device as the one to stay on; removeAt() empties a folder and calls
 * itself for sub-folders, once isMountRootAt() has ruled out a mount. An entry that cannot go does
 * not stop the others, but the folders above it then stay.
 */
#include "TreeRemoval.h"

#include "FolderNames.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

bool TreeRemoval::isMountRootAt(int parent, const QByteArray &name, dev_t device)
{
    struct statx sx {};
    if (::statx(parent, name.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS, &sx) != 0)
        return true;  // what cannot be looked at is not entered
    if (::makedev(sx.stx_dev_major, sx.stx_dev_minor) != device)
        return true;
    // A bind mount of the same device passes the comparison above, so the mount attribute decides;
    // the mask tells whether that attribute was reported at all.
    return (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

bool TreeRemoval::removeAt(int parent, const QByteArray &name, dev_t device)
{
    const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool all = true;
    for (const QByteArray &entry : FolderNames::in(fd)) {
        struct stat st {};
        if (::fstatat(fd, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry that vanished after the folder was listed counts as removed.
            all = all && errno == ENOENT;
        } else if (!S_ISDIR(st.st_mode)) {
            // The removal stands left of `all`, so it is still tried after an earlier entry has
            // failed; the recursion below does the same.
            all = (::unlinkat(fd, entry.constData(), 0) == 0 || errno == ENOENT) && all;
        } else if (isMountRootAt(fd, entry, device)) {
            all = false;
        } else {
            all = removeAt(fd, entry, device) && all;
        }
    }
    ::close(fd);
    return all && ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0;
}

bool TreeRemoval::remove(const QString &folder)
{
    const QFileInfo info(folder);
    const QByteArray parentPath = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat parentStat {}, own {};
    const int parent = ::open(parentPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // exists() follows links and is false for one that leads nowhere, so the link itself is asked
    // for too before the folder counts as gone.
    if (parent < 0)
        return !info.exists() && !info.isSymLink();
    bool gone = false;
    if (::fstatat(parent, name.constData(), &own, AT_SYMLINK_NOFOLLOW) != 0)
        gone = errno == ENOENT;
    else if (!S_ISDIR(own.st_mode))
        gone = ::unlinkat(parent, name.constData(), 0) == 0;
    else if (::fstat(parent, &parentStat) == 0 && !isMountRootAt(parent, name, parentStat.st_dev))
        gone = removeAt(parent, name, parentStat.st_dev);
    ::close(parent);
    return gone;
}
