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

TEST(Drives, MountedDrivesAreSplitIntoRemovableAndFixed)
{
    const QStringList removable = Drives::removable();
    const QStringList fixed = Drives::fixed();
    for (const QString &drive : removable) {
        EXPECT_TRUE(drive.startsWith("/media") || drive.startsWith("/run/media") || drive.startsWith("/mnt"))
            << drive.toStdString();
        EXPECT_FALSE(fixed.contains(drive));
    }
    for (const QString &drive : fixed) {
        EXPECT_TRUE(QStorageInfo(drive).device().startsWith("/dev/")) << drive.toStdString();
        EXPECT_FALSE(Drives::isRemovable(drive, QStorageInfo(drive).device()));
    }
}

TEST(Drives, TheEnvironmentCanNameTheRemovableDrives)
{
    TempDir dir;
    dir.write("stick1/QZQL2005/x", "x");
    dir.write("stick2/y", "y");
    qputenv("QVX_REMOVABLE_DRIVES", (dir.file("stick1") + ":" + dir.file("missing") + "::" + dir.file("stick2")).toLocal8Bit());
    const QStringList drives = Drives::removable();
    qunsetenv("QVX_REMOVABLE_DRIVES");
    EXPECT_EQ(drives, QStringList({dir.file("stick1"), dir.file("stick2")}));
}
