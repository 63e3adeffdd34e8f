#pragma once

#include <QFileInfoList>
#include <QString>

class DownloadProgress;

// The copy of a target image onto a USB stick: the stick's folder
// "QZQL2005" (it must already exist; the editor never creates it) is
// replaced as a whole by a folder holding the image's files
// (StickFolderSwap); its sub-folders stay.
class UsbTransfer {
public:
    static constexpr const char *StickFolderName = "QZQL2005";

    // The stick folder of a drive (a mount point or any folder), its
    // "QZQL2005" found without regard to case, ending with "/"; empty when
    // no drive is given or the drive has no such folder. A folder that a
    // stopped download left missing is got back first. Empty, with the
    // message in `error`, when the folder or a leftover beside it is a link.
    static QString stickFolder(const QString &drive, QString *error = nullptr);

    // Clears what a stopped download left, writes `files` beside the stick
    // folder and swaps them in; the file gauge follows the bytes written.
    // False with the message when a file could not be written (the stick
    // folder then holds the old image) or an image file's name is taken by
    // a sub-folder (named), or a sub-folder cannot be carried over into the
    // new image (a mount point), or an entry of the name of a working folder
    // beside it is not a download's: the stick folder then holds the old
    // image whole. Nothing is touched for an empty folder name, nor when the stick
    // folder or a leftover beside it is a link (never followed).
    static bool transfer(const QFileInfoList &files, const QString &stickFolder, DownloadProgress &progress,
                         QString *error);

private:
    // Why the transfer cannot start; empty when it can.
    static QString refusal(const QString &stickFolder);
    // The message when a sub-folder of the stick folder has the name of an
    // image file (in any case); empty when none has.
    static QString blockedName(const QFileInfoList &files, const QString &stickFolder);
    // The message when the stick folder or a name a swap uses beside it
    // is a link; empty when none is.
    static QString linkRefusal(const QString &stickFolder);
};
