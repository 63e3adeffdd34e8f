#pragma once

#include "DisplayModes.h"

namespace qvx {

// Display modes for tests: offers `available`, records every requested change
// and switches `currentMode` to a requested mode that is available; any
// other is Unsupported.
class RecordingDisplayModes : public DisplayModes {
public:
    DisplayMode current() const override { return currentMode; }
    QList<DisplayMode> modes() const override { return available; }
    Change change(const DisplayMode &mode, QString *error) override;

    DisplayMode currentMode{800, 600, 32};
    QList<DisplayMode> available{{800, 600, 32}};
    QList<DisplayMode> requests;
};

} // namespace qvx
