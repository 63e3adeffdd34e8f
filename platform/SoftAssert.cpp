/*
 * Logs a failed check as a Qt warning and returns to the caller.
 */
#include "SoftAssert.h"

#include <QtGlobal>

namespace qvx {

void softAssertFailed(const char *condition, const char *file, int line)
{
    qWarning("SOFT ASSERT: \"%s\" in %s:%d", condition, file, line);
}

} // namespace qvx
