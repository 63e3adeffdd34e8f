#include "projektbitmap_laden.h"

#include "Paths.h"
#include "TBildUmgebung.h"

#include <QFileInfo>
#include <QImageReader>

namespace qvx::rt {

QImage projektbitmap_laden(const QString &dateiname)
{
    TBildUmgebung &umgebung = TBildUmgebung::aktuell();
    if (!Paths::isPlainFileName(dateiname)) {
        umgebung.melden(QStringLiteral("Bitmap name \"%1\" is not a plain file name.").arg(dateiname));
        return QImage();
    }
    const QString pfad = Paths::findNoCase(Paths::runtimeFolder(QStringLiteral("projekt")), dateiname);
    if (!QFileInfo(pfad).isFile()) {
        umgebung.melden(QStringLiteral("Bitmap file \"%1\" is missing.").arg(dateiname));
        return QImage();
    }
    QImageReader leser(pfad);
    const QImage bild = leser.read();
    if (bild.isNull()) {
        umgebung.melden(QStringLiteral("Bitmap file \"%1\" cannot be read: %2").arg(dateiname, leser.errorString()));
        return QImage();
    }
    return bild.convertToFormat(QImage::Format_RGB32);
}

} // namespace qvx::rt
