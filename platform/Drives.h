#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Removable drives as the USB download offers them: the root folders of the
// sticks mounted for this user, in the order of the mount table.
namespace qvx::Drives {

// QVX_REMOVABLE_DRIVES (folders separated by ':') names them, for machines
// that mount sticks elsewhere and for tests: exactly those of its folders
// that exist. Without it, the mount table of this process.
QStringList removable();

// The removable drives of a mount table in the layout of
// /proc/self/mountinfo, for the user `user` with the id `uid`: file systems
// on a device ("/dev/...") mounted at or below /media, /run/media or /mnt,
// leaving out the root file system (also bound elsewhere), binds of a
// folder, and mounts of another user (below /media/<name>/ or
// /run/media/<name>/, or mounted with another "uid=").
QStringList removableFrom(const QByteArray &mountinfo, const QString &user, uint uid);

// True for a file system on `device` whose mount point is at or below one of
// the removable roots.
bool isRemovable(const QString &mountPoint, const QByteArray &device);
bool isDriveDevice(const QByteArray &device);

} // namespace qvx::Drives
