#include "UsbTransfer.h"

#include "DownloadProgress.h"
#include "FileCopy.h"
#include "Paths.h"
#include "TransferText.h"

#include <QDir>
#include <QFileInfo>

QString UsbTransfer::stickFolder(const QString &drive)
{
    if (drive.trimmed().isEmpty())
        return {};
    const QString folder = qvx::Paths::findNoCase(drive, QLatin1String(StickFolderName));
    if (!QFileInfo(folder).isDir())
        return {};
    return QDir::cleanPath(folder) + QLatin1Char('/');
}

void UsbTransfer::deleteOldFiles(const QString &stickFolder)
{
    if (stickFolder.isEmpty())
        return;
    QDir dir(stickFolder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}

bool UsbTransfer::transfer(const QFileInfoList &files, const QString &stickFolder, DownloadProgress &progress,
                           QString *error)
{
    if (stickFolder.isEmpty() || !QFileInfo(stickFolder).isDir()) {
        if (error)
            *error = tSprachObjekt::getsprachtext(SprachTexte::USBDialog::ELaufwerk);
        return false;
    }
    progress.setprogresstext(false, tSprachObjekt::getsprachtext(SprachTexte::Download::USBDeleteOldFiles));
    deleteOldFiles(stickFolder);
    progress.totalProgress(7);

    progress.setprogresstext(false, tSprachObjekt::getsprachtext(SprachTexte::Download::USBCopyNewFiles));
    qint64 volume = 0, done = 0;
    for (const QFileInfo &file : files)
        volume += file.size();
    for (const QFileInfo &file : files) {
        done += file.size();
        progress.fileProgress(done, volume);
        progress.idle();
        QString reason;
        if (!FileCopy::copy(file.filePath(), QDir(stickFolder).filePath(file.fileName()), &reason)) {
            if (error)
                *error = transferText(SprachTexte::Download::EUSBCopy, file.fileName()) + QLatin1Char('#') + reason;
            return false;
        }
    }
    progress.totalProgress(8);
    return true;
}
