/*
 * Loads a project bitmap through a chain of checks, each with its own message and an empty image
 * as the result. The order goes from the name to the path to the content, so the file is decoded
 * last.
 */
#include "projektbitmap_laden.h"

#include "BmpFile.h"
#include "Paths.h"
#include "TBildUmgebung.h"

#include <QFileInfo>
#include <QImageReader>

namespace qvx::rt {

QImage projektbitmap_laden(const QString &dateiname)
{
    TBildUmgebung &umgebung = TBildUmgebung::aktuell();
    // Comes before any path is built, so a name with folder parts cannot lead out of the project
    // folder.
    if (!Paths::isPlainFileName(dateiname)) {
        umgebung.melden(QStringLiteral("Bitmap name \"%1\" is not a plain file name.").arg(dateiname));
        return QImage();
    }
    const QString ordner = Paths::runtimeFolder(QStringLiteral("projekt"));
    const QString pfad = Paths::findNoCase(ordner, dateiname);
    // Tested ahead of the regular-file check, so that a missing file is reported as missing.
    if (!QFileInfo(pfad).exists()) {
        umgebung.melden(QStringLiteral("Bitmap file \"%1\" is missing.").arg(dateiname));
        return QImage();
    }
    if (!Paths::isRegularFileInside(ordner, pfad)) {
        umgebung.melden(QStringLiteral("Bitmap file \"%1\" is no regular file of the project folder; skipped.").arg(dateiname));
        return QImage();
    }
    if (BmpFile::isCutFile(pfad)) {
        umgebung.melden(QStringLiteral("Bitmap file \"%1\" is cut short.").arg(dateiname));
        return QImage();
    }
    QImageReader leser(pfad);
    const QImage bild = leser.read();
    if (bild.isNull()) {
        umgebung.melden(QStringLiteral("Bitmap file \"%1\" cannot be read: %2").arg(dateiname, leser.errorString()));
        return QImage();
    }
    // Callers get one pixel format, whatever colour depth the file has.
    return bild.convertToFormat(QImage::Format_RGB32);
}

} // namespace qvx::rt
