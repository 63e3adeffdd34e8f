#include "FileCopy.h"

#include "SafeFile.h"

#include <QFile>

namespace FileCopy {

bool copy(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        if (error)
            *error = in.errorString();
        return false;
    }
    return qvx::SafeFile::write(target, bytes, error);
}

} // namespace FileCopy
