/*
 * Finds the mounted drives to offer to the current user. removable() takes the folders from the
 * environment variable when that is not empty; otherwise it reads the mount table and passes it,
 * with the user's name and id, to removableFrom(). That function parses the lines into Mount
 * records and filters them by place, device and owner. It works on its arguments alone, so a table
 * given as text can be evaluated on any machine.
 */
#include "Drives.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <pwd.h>
#include <unistd.h>

namespace qvx::Drives {

namespace {

const QStringList &removableRoots()
{
    static const QStringList roots = {QStringLiteral("/media"), QStringLiteral("/run/media"), QStringLiteral("/mnt")};
    return roots;
}

// One line of a mountinfo table.
struct Mount {
    QByteArray device;  // major:minor
    QString root;       // the folder of the file system that is mounted
    QString point;
    QByteArray source;
    QByteArrayList options;  // of the mount and of the file system
};

// Blanks and the like stand as "\040" in the table.
QString unescape(const QByteArray &field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool ok = false;
        // "My\040Stick" becomes "My Stick": octal 040 is 32, the blank. A backslash without three
        // octal digits after it is kept as it stands. Bytes are collected first and decoded at the
        // end, so a UTF-8 letter may be escaped byte by byte.
        const int code = field[i] == '\\' && i + 3 < field.size() ? field.mid(i + 1, 3).toInt(&ok, 8) : 0;
        if (ok) {
            out += char(code);
            i += 3;
        } else {
            out += field[i];
        }
    }
    return QString::fromUtf8(out);
}

bool parse(const QByteArray &line, Mount &mount)
{
    const QByteArrayList fields = line.split(' ');
    // The number of fields before the "-" varies, so the later ones are counted from it. In "36 25
    // 8:17 / /media/usb0 rw shared:1 - vfat /dev/sdb1 rw" the dash is field 7 and the source field
    // 9. Paths are unescaped only after the split, or their blanks would shift the fields.
    const qsizetype dash = fields.indexOf("-");
    if (dash < 6 || dash + 2 >= fields.size())
        return false;
    mount.device = fields[2];
    mount.root = unescape(fields[3]);
    mount.point = QDir::cleanPath(unescape(fields[4]));
    mount.source = fields[dash + 2];
    mount.options = fields[5].split(',') + (dash + 3 < fields.size() ? fields[dash + 3].split(',') : QByteArrayList());
    return true;
}

QList<Mount> mounts(const QByteArray &mountinfo)
{
    QList<Mount> found;
    for (const QByteArray &line : mountinfo.split('\n')) {
        Mount mount;
        if (parse(line.trimmed(), mount))
            found << mount;
    }
    return found;
}

// The user folder a mount point lies in (/media/<name>/..., /run/media/<name>/...).
QString userFolderOf(const QString &point)
{
    for (const QString &root : {QStringLiteral("/media"), QStringLiteral("/run/media")}) {
        if (!point.startsWith(root + QLatin1Char('/')))
            continue;
        const QStringList parts = point.mid(root.size() + 1).split(QLatin1Char('/'));
        // /media/usb0 is shared; /media/<name>/<stick> is the user's.
        return parts.size() >= 2 ? parts.first() : QString();
    }
    return {};
}

bool ownedByOther(const Mount &mount, const QString &user, uint uid)
{
    const QString folder = userFolderOf(mount.point);
    // An empty folder, as for /mnt/stick or /media/usb0, says nothing about the owner; then a
    // "uid=" option decides, and a mount without one counts as the user's.
    if (!folder.isEmpty() && folder != user)
        return true;
    for (const QByteArray &option : mount.options) {
        if (option.startsWith("uid=") && option.mid(4).toUInt() != uid)
            return true;
    }
    return false;
}

QString currentUser()
{
    const passwd *entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : qEnvironmentVariable("USER");
}

} // namespace

bool isDriveDevice(const QByteArray &device)
{
    return device.startsWith("/dev/");
}

bool isRemovable(const QString &mountPoint, const QByteArray &device)
{
    if (!isDriveDevice(device))
        return false;
    const QString path = QDir::cleanPath(mountPoint);
    for (const QString &root : removableRoots()) {
        // The added slash keeps a neighbour such as /mnt2 from passing as a folder below /mnt.
        if (path == root || path.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

QStringList removableFrom(const QByteArray &mountinfo, const QString &user, uint uid)
{
    const QList<Mount> table = mounts(mountinfo);
    // Found in a pass of its own, since the filter below needs it for each mount, wherever "/"
    // stands in the table. With several mounts at "/" the last one counts.
    QByteArray rootDevice;
    for (const Mount &mount : table) {
        if (mount.point == QLatin1String("/"))
            rootDevice = mount.device;
    }
    QStringList found;
    for (const Mount &mount : table) {
        if (isRemovable(mount.point, mount.source) && mount.device != rootDevice && mount.root == QLatin1String("/")
            && !ownedByOther(mount, user, uid) && !found.contains(mount.point))
            found << mount.point;
    }
    return found;
}

QStringList removable()
{
    const QString overridden = qEnvironmentVariable("QVX_REMOVABLE_DRIVES");
    // The variable replaces the table entirely: its folders are tested for existence, not for
    // device or owner.
    if (overridden.isEmpty()) {
        QFile table(QStringLiteral("/proc/self/mountinfo"));
        if (!table.open(QIODevice::ReadOnly))
            return {};
        return removableFrom(table.readAll(), currentUser(), ::getuid());
    }
    QStringList found;
    for (const QString &folder : overridden.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir(folder).exists())
            found << QDir::cleanPath(folder);
    }
    return found;
}

} // namespace qvx::Drives
