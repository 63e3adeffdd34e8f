/*
 * Ties one file name to one runtime folder and passes reading, writing and the refusal check to
 * SafeFile, with that folder as the boundary. The folder is fixed at construction.
 */
#include "Laufzeitdatei.h"

#include "Paths.h"

#include <QDir>
#include <QFileInfo>

namespace qvx::rt {

Laufzeitdatei::Laufzeitdatei(const QString &ordnername, const QString &dateiname)
    : m_ordner(Paths::runtimeFolder(ordnername))
    , m_name(dateiname)
{
}

QString Laufzeitdatei::pfad() const
{
    // Looked up again at each call, so a file that appears or changes the case of its name
    // meanwhile is found.
    return Paths::findNoCase(m_ordner, m_name);
}

SafeFile::ReadResult Laufzeitdatei::lesen(QByteArray &bytes, QString *fehler, qint64 grenze) const
{
    return SafeFile::readInside(m_ordner, pfad(), bytes, fehler, grenze);
}

bool Laufzeitdatei::schreiben(const QByteArray &bytes, QString *fehler, SafeFile::Access zugriff) const
{
    return SafeFile::writeInside(m_ordner, pfad(), bytes, fehler, zugriff);
}

bool Laufzeitdatei::abgewiesen() const
{
    return SafeFile::refusedInside(m_ordner, pfad());
}

QString Laufzeitdatei::abweisung() const
{
    // The name shown is the one pfad() finds, which may differ in case from m_name.
    return QStringLiteral("%1 is no regular file of the folder %2 (a link out of it, a FIFO or a device); "
                          "it is neither read nor written.")
        .arg(QFileInfo(pfad()).fileName(), QDir::toNativeSeparators(m_ordner));
}

} // namespace qvx::rt
