/*
 * Puts a set of files on a USB stick as its new image and turns each failure into a text for the
 * user. stickFolder() finds the image folder of a drive; transfer() checks that folder, clears
 * leftovers, looks for name clashes, stages the new files and only then swaps the folders. The old
 * image's files therefore stay in place until the new ones are completely written.
 */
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

// An entry of a working folder's name that no download left.
QString foreignText(const QString &foreign)
{
    const QString shown = QDir::toNativeSeparators(foreign);
    return prozent_durch_text(transferText(SprachTexte::Download::EUSBFremd, shown), shown);
}

} // namespace

QString UsbTransfer::linkRefusal(const QString &stickFolder)
{
    const QString link = StickFolderSwap(stickFolder).firstLink();
    return link.isEmpty() ? QString() : transferText(SprachTexte::Download::EUSBLink, QDir::toNativeSeparators(link));
}

// An empty result with `error` untouched means that no image folder was found or brought back;
// `error` is set only for a link. The path returned ends in "/", which StickFolderSwap cleans off
// again before it appends its suffixes.
QString UsbTransfer::stickFolder(const QString &drive, QString *error)
{
    if (drive.trimmed().isEmpty())
        return {};
    const QString name = QLatin1String(StickFolderName);
    QString folder = qvx::Paths::findNoCase(drive, name);
    // This has to come before the isDir() test, which follows links and would accept a linked
    // folder.
    if (const QString refusal = linkRefusal(folder); !refusal.isEmpty()) {
        failed(error, refusal);
        return {};
    }
    if (!QFileInfo(folder).isDir()) {
        // Only a leftover of a stopped download may bring the folder back.
        const QString complete = qvx::Paths::findNoCase(drive, name + QLatin1String(StickFolderSwap::Complete));
        const QString replaced = qvx::Paths::findNoCase(drive, name + QLatin1String(StickFolderSwap::Replaced));
        // A ".tmp" folder does not count here, since it may hold only part of the files.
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
    QStringList names;
    for (const QFileInfo &file : files)
        names << file.fileName();
    QString file;
    // The marker's name is checked along with `names`, as takenName() adds it itself.
    const QString folder = StickFolderSwap(stickFolder).takenName(names, &file);
    if (folder.isEmpty())
        return {};
    return prozent_durch_text(transferText(SprachTexte::Download::EUSBName, QDir::toNativeSeparators(folder)), file);
}

QString UsbTransfer::refusal(const QString &stickFolder)
{
    using namespace SprachTexte;
    if (stickFolder.isEmpty())
        return tSprachObjekt::getsprachtext(USBDialog::ELaufwerk);
    // recover() may rename folders on the stick, so links are ruled out first. It would also fail
    // on a linked image folder, and the user would get the drive message instead of the one naming
    // the link.
    if (const QString link = linkRefusal(stickFolder); !link.isEmpty())
        return link;
    if (!StickFolderSwap(stickFolder).recover())
        return tSprachObjekt::getsprachtext(USBDialog::ELaufwerk);
    return {};
}

bool UsbTransfer::transfer(const QFileInfoList &files, const QString &stickFolder, DownloadProgress &progress,
                           QString *error)
{
    using namespace SprachTexte;
    // Besides checking, this brings back a missing image folder, which clearLeftovers() needs as
    // the place for the leftovers' sub-folders.
    if (const QString refused = refusal(stickFolder); !refused.isEmpty())
        return failed(error, refused);

    StickFolderSwap swap(stickFolder);
    QString reason, stuck, foreign;
    // stage() creates its ".tmp" folder anew and fails if one is still there, so leftovers have to
    // go first.
    if (!swap.clearLeftovers(&reason, &stuck, &foreign))
        return failed(error, foreign.isEmpty() ? stuckText(stuck, reason) : foreignText(foreign));
    // A sub-folder that stays would take the place of an image file.
    if (const QString blocked = blockedName(files, stickFolder); !blocked.isEmpty())
        return failed(error, blocked);
    progress.setprogresstext(false, tSprachObjekt::getsprachtext(Download::USBCopyNewFiles));
    qint64 volume = 0;
    for (const QFileInfo &file : files)
        volume += file.size();
    // `bytes` runs on across all files and is reported after each chunk of at most 64 KiB. Files
    // of 100 and 30 KiB report 64, 100 and 130 KiB of a volume of 130 KiB.
    const auto written = [&](int64_t bytes) {
        progress.fileProgress(bytes, volume);
        progress.idle();
    };
    progress.fileProgress(0, volume);
    QString file;
    // `file` stays empty when the working folder, its marker or the final rename failed; the
    // message then names the stick folder.
    if (!swap.stage(files, written, &reason, &file)) {
        swap.abandon();
        return failed(error, transferText(Download::EUSBCopy, file.isEmpty() ? stickFolder : file) + QLatin1Char('#')
                                 + reason);
    }
    progress.totalProgress(7);

    progress.setprogresstext(false, tSprachObjekt::getsprachtext(Download::USBDeleteOldFiles));
    // No abandon() here: the ".tmp" folder has already become the ".neu" one, which swap() itself
    // clears when it fails. `stuck` is still empty from clearLeftovers(), so a name in it comes
    // from a sub-folder that could not move; otherwise the folders could not change places.
    if (!swap.swap(&reason, &stuck)) {
        if (!stuck.isEmpty())
            return failed(error, stuckText(stuck, reason));
        return failed(error, transferText(Download::EUSBCopy, stickFolder) + QLatin1Char('#') + reason);
    }
    progress.totalProgress(8);
    return true;
}
