/*
 * Logs each call before answering from the flag in memory; terminate returns the flag's former
 * value, so a second call in a row gives false.
 */
#include "RecordingDesktopShell.h"

namespace qvx {

bool RecordingDesktopShell::isRunning()
{
    calls << QStringLiteral("isRunning");
    return running;
}

bool RecordingDesktopShell::terminate()
{
    calls << QStringLiteral("terminate");
    const bool wasRunning = running;
    running = false;
    return wasRunning;
}

bool RecordingDesktopShell::restore()
{
    calls << QStringLiteral("restore");
    running = true;
    return true;
}

} // namespace qvx
