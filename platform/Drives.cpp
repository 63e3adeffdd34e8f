#include "Drives.h"

#include <QDir>
#include <QStorageInfo>

namespace qvx::Drives {

namespace {
QStringList mountPoints(bool wantRemovable)
{
    QStringList found;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes) {
        if (volume.isValid() && volume.isReady() && isDriveDevice(volume.device())
            && isRemovable(volume.rootPath(), volume.device()) == wantRemovable)
            found << volume.rootPath();
    }
    return found;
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
    static const QStringList roots = {QStringLiteral("/media"), QStringLiteral("/run/media"), QStringLiteral("/mnt")};
    for (const QString &root : roots) {
        if (path == root || path.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

QStringList removable()
{
    const QString overridden = qEnvironmentVariable("QVX_REMOVABLE_DRIVES");
    if (overridden.isEmpty())
        return mountPoints(true);
    QStringList found;
    for (const QString &folder : overridden.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir(folder).exists())
            found << QDir::cleanPath(folder);
    }
    return found;
}

QStringList fixed()
{
    return mountPoints(false);
}

} // namespace qvx::Drives
