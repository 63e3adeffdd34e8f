/*
 * Gathers the files of a download in one folder below the program folder and reports what lies
 * there. The constructor fixes both paths; the copying and writing methods then add to the folder,
 * and none of them creates or empties it here. files() reads the directory anew at each call, so
 * the list and the volume hold what has been put there by then.
 */
#include "TargetImage.h"

#include "CodePage.h"
#include "FileCopy.h"
#include "Paths.h"
#include "RuntimeFileList.h"
#include "SafeFile.h"
#include "TransferText.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

// m_folder is built from m_programpfad, so the two fields must stay declared in that order.
TargetImage::TargetImage(const QString &programpfad)
    : m_programpfad(withSlash(programpfad)), m_folder(m_programpfad + QStringLiteral("download.$$$"))
{
}

QString TargetImage::runtimeFolder() const
{
    return qvx::Paths::findNoCase(m_programpfad, QStringLiteral("RESOURCE/QLRuntime"));
}

bool TargetImage::resourceExists() const
{
    return QFileInfo(qvx::Paths::findNoCase(m_programpfad, QStringLiteral("resource"))).isDir();
}

bool TargetImage::copyInto(const QString &source, const QString &name, QString *error) const
{
    return FileCopy::copy(source, m_folder + QLatin1Char('/') + name, error);
}

bool TargetImage::copy_runtimefiles(QString *error) const
{
    const QString folder = runtimeFolder();
    RuntimeFileList list;
    if (!list.read(qvx::Paths::findNoCase(folder, QStringLiteral("files.inf")), error))
        return false;
    for (const QString &entry : list.entries()) {
        const QStringList sources = RuntimeFileList::matches(folder, entry);
        // A mask may match nothing, but a plain name without a match ends the copying with an
        // error.
        if (sources.isEmpty() && !RuntimeFileList::isMask(entry))
            return fail(error, transferText(SprachTexte::Download::ERuntimeFile, entry));
        for (const QString &source : sources) {
            // Only the bare file name is kept, so every source lands directly in the image folder.
            // The copy's own reason is dropped; the message names the source path instead.
            if (!copyInto(source, QFileInfo(source).fileName(), nullptr))
                return fail(error, transferText(SprachTexte::Download::ERuntimeFile, source));
        }
    }
    return true;
}

bool TargetImage::writeKennungCfg(const QString &kennung, QString *error) const
{
    const QString name = kennung + QStringLiteral(".cfg");
    const QByteArray line = qvx::CodePage::toWindows1252(ProgCopyright) + "\r\n";
    // `kennung` becomes part of a path, so the name is checked before anything is written; a
    // refused name and a failed write give the same message.
    if (qvx::Paths::isPlainFileName(name) && qvx::SafeFile::write(m_folder + QLatin1Char('/') + name, line))
        return true;
    return fail(error, transferText(SprachTexte::Download::ECfg, name));
}

QFileInfoList TargetImage::files() const
{
    // Without Hidden, a file whose name starts with a dot would be missing from the list and from
    // the volume.
    return QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
}

qint64 TargetImage::transferVolume() const
{
    qint64 volume = 0;
    for (const QFileInfo &file : files())
        volume += file.size();
    return volume;
}
