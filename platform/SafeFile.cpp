#include "SafeFile.h"

#include <QSaveFile>

namespace qvx::SafeFile {

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    // Unbuffered, so a failing write is seen here and not lost in a flush
    // while the file is being committed.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size();
    if (!ok)
        file.cancelWriting();
    if (ok)
        ok = file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

} // namespace qvx::SafeFile
