/*
 * Passes copy requests on to SafeFile, with its result and error text.
 */
#include "FileCopy.h"

#include "SafeFile.h"

namespace FileCopy {

bool copy(const QString &source, const QString &target, QString *error)
{
    return qvx::SafeFile::copyWithPermissions(source, target, error);
}

} // namespace FileCopy
