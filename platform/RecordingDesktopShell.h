#pragma once

#include "DesktopShell.h"

#include <QStringList>

namespace qvx {

// A desktop shell for tests: records the calls ("isRunning", "terminate",
// "restore") and keeps a running flag that terminate clears and restore sets.
class RecordingDesktopShell : public DesktopShell {
public:
    bool isRunning() override;
    bool terminate() override;
    bool restore() override;

    bool running = true;
    QStringList calls;
};

} // namespace qvx
