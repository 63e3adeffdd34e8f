#pragma once

#include <QByteArray>
#include <QStringList>

// Mounted drives as the USB download offers them: the root folders of mounted
// file systems, in the order of the mount table.
namespace qvx::Drives {

// Only file systems on a device ("/dev/...") count; memory and kernel file
// systems are no drives.
//
// Removable media: file systems mounted at or below /media, /run/media or
// /mnt. QVX_REMOVABLE_DRIVES (folders separated by ':') replaces the list,
// for machines that mount sticks elsewhere and for tests.
QStringList removable();
// The other mounted file systems that hold files.
QStringList fixed();

// True for a file system on `device` whose mount point is at or below one of
// the removable roots.
bool isRemovable(const QString &mountPoint, const QByteArray &device);
bool isDriveDevice(const QByteArray &device);

} // namespace qvx::Drives
