#pragma once

#include "DisplayModes.h"

namespace qvx {

// The primary screen as Qt sees it. Qt cannot switch a screen's mode, so the
// only mode offered is the current one and any other change is Unsupported.
// Without a GUI application or screen there are no modes at all.
class ScreenDisplayModes : public DisplayModes {
public:
    DisplayMode current() const override;
    QList<DisplayMode> modes() const override;
    Change change(const DisplayMode &mode, QString *error) override;
};

} // namespace qvx
