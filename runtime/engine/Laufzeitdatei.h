#pragma once

#include "SafeFile.h"

#include <QByteArray>
#include <QString>

namespace qvx::rt {

// A file the runtime keeps in one of its folders below the root ("history",
// "projekt"). It is read and written only as a regular file of that folder:
// never through a link that leads out of it, and a FIFO or device under its
// name is never opened, so it cannot block the start.
class Laufzeitdatei {
public:
    Laufzeitdatei(const QString &ordnername, const QString &dateiname);

    const QString &ordner() const { return m_ordner; }
    // The path, in the case the name has on disk.
    QString pfad() const;
    SafeFile::ReadResult lesen(QByteArray &bytes, QString *fehler = nullptr, qint64 grenze = -1) const;
    bool schreiben(const QByteArray &bytes, QString *fehler = nullptr,
                   SafeFile::Access zugriff = SafeFile::Access::Default) const;
    // Something lies under the name that is neither read nor written (a
    // link out of the folder, a FIFO, a device, a folder).
    bool abgewiesen() const;
    // The message for the load report when it is.
    QString abweisung() const;

private:
    QString m_ordner;
    QString m_name;
};

} // namespace qvx::rt
