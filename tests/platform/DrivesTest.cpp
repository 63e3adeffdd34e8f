/*
 * Checks which mounted file systems count as removable drives, on three levels: one mount point
 * with its device, a whole mount table seen by one user, and the list for the running machine.
 * When QVX_REMOVABLE_DRIVES is set, its folders take the place of the machine's own list. The
 * variable belongs to the whole process, so the tests change it just around the call to
 * Drives::removable().
 */
#include "Drives.h"
#include "TempDir.h"

#include <QStorageInfo>
#include <gtest/gtest.h>

using namespace qvx;

TEST(Drives, RemovableMediaAreDevicesMountedAtTheUsualPlaces)
{
    struct Row {
        const char *mountPoint;
        const char *device;
        bool removable;
    };
    // Place and device must both fit: /mediafiles merely begins like /media, and /mnt/tools and
    // /media/cdrom are in the right place but have no device path under /dev.
    const Row rows[] = {
        {"/media/usb0", "/dev/sdb1", true},
        {"/media/panel/STICK", "/dev/sdc1", true},
        {"/run/media/panel/STICK", "/dev/sdb1", true},
        {"/mnt", "/dev/sdb1", true},
        {"/mnt/usb/", "/dev/sdb1", true},
        {"/", "/dev/sda1", false},
        {"/home", "/dev/sda2", false},
        {"/mediafiles", "/dev/sda3", false},
        {"/run/user/1000", "tmpfs", false},
        {"/mnt/tools", "tmpfs", false},
        {"/media/cdrom", "", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(Drives::isRemovable(row.mountPoint, row.device), row.removable) << row.mountPoint;
}

TEST(Drives, TheMountedDrivesOfThisMachineAreRemovableOnly)
{
    const QByteArray old = qgetenv("QVX_REMOVABLE_DRIVES");
    // With the variable set, the real mounts of the machine would not be looked at.
    qunsetenv("QVX_REMOVABLE_DRIVES");
    const QStringList removable = Drives::removable();
    qputenv("QVX_REMOVABLE_DRIVES", old);
    for (const QString &drive : removable) {
        EXPECT_TRUE(drive.startsWith("/media/") || drive.startsWith("/run/media/") || drive.startsWith("/mnt"))
            << drive.toStdString();
        // A folder at one of these places could still lie on the system disk, so the device is
        // compared with that of the root.
        EXPECT_NE(QStorageInfo(drive).device(), QStorageInfo("/").device()) << drive.toStdString();
    }
    EXPECT_FALSE(removable.contains("/"));
}

// A mount table as /proc/self/mountinfo gives it, for the user "panel" (uid 1000).
const char *const MountTable =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "23 22 0:21 / /proc rw,nosuid - proc proc rw\n"
    "24 22 0:5 / /run rw - tmpfs tmpfs rw,size=1600k\n"
    "30 22 8:17 / /media/usb0 rw,relatime - vfat /dev/sdb1 rw,fmask=0022\n"
    "31 22 8:33 / /media/panel/STICK rw,nosuid shared:7 - vfat /dev/sdc1 rw,uid=1000,gid=1000\n"
    "32 22 8:49 / /media/alice/STICK rw,nosuid shared:8 - vfat /dev/sdd1 rw,uid=1001,gid=1001\n"
    "33 22 8:65 / /run/media/alice/DATEN rw - exfat /dev/sde1 rw\n"
    "34 22 8:81 / /run/media/panel/DATEN rw - exfat /dev/sdf1 rw,uid=1000\n"
    "35 22 8:1 / /mnt/wurzel rw - ext4 /dev/sda1 rw\n"
    "36 22 8:2 /home/alice /mnt/alice rw - ext4 /dev/sda2 rw\n"
    "37 22 8:97 / /mnt/fremd rw - vfat /dev/sdg1 rw,uid=1001\n"
    "38 22 0:40 / /mnt/ram rw - tmpfs tmpfs rw\n"
    "39 22 8:113 / /media/mein\\040Stick rw - vfat /dev/sdh1 rw\n"
    "40 22 8:129 / /home/panel/stick rw - vfat /dev/sdi1 rw\n"
    "kaputte Zeile\n";

TEST(Drives, AMountTableOffersOnlyTheUsersSticks)
{
    // A user's name in the path or a uid option ties a stick to that user; /media/usb0 has neither
    // and is offered to both. Mount 35 shows the root device again, 36 only a subfolder of its
    // device, 38 is tmpfs, and 40 lies outside the usual places. The escape \040 comes back as a
    // blank, the broken last row is passed over, and the order of the table is kept.
    const QStringList drives = Drives::removableFrom(MountTable, "panel", 1000);
    EXPECT_EQ(drives, QStringList({"/media/usb0", "/media/panel/STICK", "/run/media/panel/DATEN", "/media/mein Stick"}));
    for (const char *never : {"/", "/mnt/wurzel", "/mnt/alice", "/media/alice/STICK", "/run/media/alice/DATEN",
                              "/mnt/fremd"})
        EXPECT_FALSE(drives.contains(never)) << never;
    // For alice her sticks are offered and panel's are not.
    EXPECT_EQ(Drives::removableFrom(MountTable, "alice", 1001),
              QStringList({"/media/usb0", "/media/alice/STICK", "/run/media/alice/DATEN", "/mnt/fremd",
                           "/media/mein Stick"}));
}

TEST(Drives, TheEnvironmentNamesExactlyOneFolder)
{
    TempDir dir;
    dir.write("stick/QZQL2005/x", "x");
    const QByteArray old = qgetenv("QVX_REMOVABLE_DRIVES");
    // The folder is an ordinary one, not a mount point; being named in the variable is enough.
    qputenv("QVX_REMOVABLE_DRIVES", dir.file("stick").toLocal8Bit());
    const QStringList drives = Drives::removable();
    qputenv("QVX_REMOVABLE_DRIVES", old);
    EXPECT_EQ(drives, QStringList({dir.file("stick")}));
}

TEST(Drives, TheEnvironmentCanNameTheRemovableDrives)
{
    TempDir dir;
    dir.write("stick1/QZQL2005/x", "x");
    dir.write("stick2/y", "y");
    // Four entries separated by colons: the missing folder and the empty entry between the double
    // colons drop out, which leaves two in their given order.
    qputenv("QVX_REMOVABLE_DRIVES", (dir.file("stick1") + ":" + dir.file("missing") + "::" + dir.file("stick2")).toLocal8Bit());
    const QStringList drives = Drives::removable();
    qunsetenv("QVX_REMOVABLE_DRIVES");
    EXPECT_EQ(drives, QStringList({dir.file("stick1"), dir.file("stick2")}));
}
