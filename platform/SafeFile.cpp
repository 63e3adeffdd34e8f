#include "SafeFile.h"

#include <QSaveFile>

#include <optional>

namespace qvx::SafeFile {

namespace {

bool schreiben(const QString &path, const QByteArray &bytes, QString *error,
               std::optional<QFileDevice::Permissions> rechte)
{
    // Unbuffered, so a failing write is seen here and not lost in a flush
    // while the file is being committed.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (ok && rechte)
        ok = file.setPermissions(*rechte);
    ok = ok && file.write(bytes) == bytes.size();
    if (!ok)
        file.cancelWriting();
    if (ok)
        ok = file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

} // namespace

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    return schreiben(path, bytes, error, std::nullopt);
}

bool writeOwnerOnly(const QString &path, const QByteArray &bytes, QString *error)
{
    return schreiben(path, bytes, error, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace qvx::SafeFile
