/*
 * Logs a request before checking it, so refused modes are listed too, and a refusal leaves the
 * current mode as it was.
 */
#include "RecordingDisplayModes.h"

namespace qvx {

DisplayModes::Change RecordingDisplayModes::change(const DisplayMode &mode, QString *error)
{
    requests << mode;
    if (!available.contains(mode)) {
        if (error)
            *error = QStringLiteral("Mode %1 is not available").arg(mode.toString());
        return Change::Unsupported;
    }
    currentMode = mode;
    return Change::Done;
}

} // namespace qvx
