#include "UsbTransfer.h"

#include "DownloadProgress.h"
#include "Paths.h"
#include "StickFolderSwap.h"
#include "TransferText.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool failed(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// A sub-folder or leftover that the swap could not carry over or remove.
QString stuckText(const QString &stuck, const QString &reason)
{
    return transferText(SprachTexte::Download::EUSBOrdner, QDir::toNativeSeparators(stuck)) + QLatin1Char('#') + reason;
}

} // namespace

QString UsbTransfer::linkRefusal(const QString &stickFolder)
{
    const QString link = StickFolderSwap(stickFolder).firstLink();
    return link.isEmpty() ? QString() : transferText(SprachTexte::Download::EUSBLink, QDir::toNativeSeparators(link));
}

QString UsbTransfer::stickFolder(const QString &drive, QString *error)
{
    if (drive.trimmed().isEmpty())
        return {};
    const QString name = QLatin1String(StickFolderName);
    QString folder = qvx::Paths::findNoCase(drive, name);
    if (const QString refusal = linkRefusal(folder); !refusal.isEmpty()) {
        failed(error, refusal);
        return {};
    }
    if (!QFileInfo(folder).isDir()) {
        // Only a leftover of a stopped download may bring the folder back.
        const QString complete = qvx::Paths::findNoCase(drive, name + QLatin1String(StickFolderSwap::Complete));
        const QString replaced = qvx::Paths::findNoCase(drive, name + QLatin1String(StickFolderSwap::Replaced));
        if (!QFileInfo(complete).isDir() && !QFileInfo(replaced).isDir())
            return {};
        folder = QDir(drive).filePath(name);
        if (!StickFolderSwap(folder).recover())
            return {};
    }
    return QDir::cleanPath(folder) + QLatin1Char('/');
}

QString UsbTransfer::blockedName(const QFileInfoList &files, const QString &stickFolder)
{
    const QDir dir(stickFolder);
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : files) {
        if (folders.contains(file.fileName(), Qt::CaseInsensitive))
            return file.fileName();
    }
    return {};
}

QString UsbTransfer::refusal(const QFileInfoList &files, const QString &stickFolder)
{
    using namespace SprachTexte;
    if (stickFolder.isEmpty())
        return tSprachObjekt::getsprachtext(USBDialog::ELaufwerk);
    if (const QString link = linkRefusal(stickFolder); !link.isEmpty())
        return link;
    if (!StickFolderSwap(stickFolder).recover())
        return tSprachObjekt::getsprachtext(USBDialog::ELaufwerk);
    // A sub-folder that stays would take the place of an image file.
    if (const QString blocked = blockedName(files, stickFolder); !blocked.isEmpty())
        return transferText(Download::EUSBCopy, blocked);
    return {};
}

bool UsbTransfer::transfer(const QFileInfoList &files, const QString &stickFolder, DownloadProgress &progress,
                           QString *error)
{
    using namespace SprachTexte;
    if (const QString refused = refusal(files, stickFolder); !refused.isEmpty())
        return failed(error, refused);

    StickFolderSwap swap(stickFolder);
    QString reason, stuck;
    if (!swap.clearLeftovers(&reason, &stuck))
        return failed(error, stuckText(stuck, reason));
    progress.setprogresstext(false, tSprachObjekt::getsprachtext(Download::USBCopyNewFiles));
    qint64 volume = 0;
    for (const QFileInfo &file : files)
        volume += file.size();
    const auto written = [&](int64_t bytes) {
        progress.fileProgress(bytes, volume);
        progress.idle();
    };
    progress.fileProgress(0, volume);
    QString file;
    if (!swap.stage(files, written, &reason, &file)) {
        swap.abandon();
        return failed(error, transferText(Download::EUSBCopy, file.isEmpty() ? stickFolder : file) + QLatin1Char('#')
                                 + reason);
    }
    progress.totalProgress(7);

    progress.setprogresstext(false, tSprachObjekt::getsprachtext(Download::USBDeleteOldFiles));
    if (!swap.swap(&reason, &stuck)) {
        if (!stuck.isEmpty())
            return failed(error, stuckText(stuck, reason));
        return failed(error, transferText(Download::EUSBCopy, stickFolder) + QLatin1Char('#') + reason);
    }
    progress.totalProgress(8);
    return true;
}
