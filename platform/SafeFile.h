#pragma once

#include <QByteArray>
#include <QString>

// Files are written whole or not at all: the bytes go to a temporary file
// beside the target, every write is checked, and only a complete file takes
// the name. A failure leaves the old file as it was.
namespace qvx::SafeFile {

bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// The same for a file only its owner may read and write (mode 0600), set
// before any byte is written.
bool writeOwnerOnly(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace qvx::SafeFile
