#pragma once

#include <QFileInfoList>
#include <QString>

class DownloadProgress;

// The copy of a target image onto a USB stick: the stick's folder
// "QZQL2005" (it must already exist; the editor never creates it) loses its
// files and receives the image's files.
class UsbTransfer {
public:
    static constexpr const char *StickFolderName = "QZQL2005";

    // The stick folder of a drive (a mount point or any folder), its
    // "QZQL2005" found without regard to case, ending with "/"; empty when
    // no drive is given or the drive has no such folder.
    static QString stickFolder(const QString &drive);

    // Deletes the files of `stickFolder` (failures are ignored, sub-folders
    // stay), then copies every file of `files` there under its own name. The
    // file gauge grows by each file's size. False with the message when a
    // file could not be written; nothing is deleted for an empty folder name.
    static bool transfer(const QFileInfoList &files, const QString &stickFolder, DownloadProgress &progress,
                         QString *error);
    static void deleteOldFiles(const QString &stickFolder);
};
