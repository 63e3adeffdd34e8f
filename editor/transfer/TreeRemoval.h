#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Removal of a folder with everything in it that never leaves its file
// system (as "rm --one-file-system"): a folder on another device or the root
// of a mount of the same device (a bind mount) is left as it is, with the
// folders holding it. Links are removed as links, never followed.
class TreeRemoval {
public:
    // True when `folder` is gone (or never was); false when anything below
    // it stayed. A mount point in the place of `folder` is not touched.
    static bool remove(const QString &folder);

private:
    static bool removeAt(int parent, const QByteArray &name, dev_t device);
    // The entry is on another device or the root of a mount.
    static bool isMountRootAt(int parent, const QByteArray &name, dev_t device);
};
