#pragma once

#include <QString>

// Whether a window program can reach its display, asked before the
// application object is made: Qt aborts when its platform cannot start.
namespace qvx::DisplayCheck {

// True when Qt's platform can be expected to start: one named by
// QT_QPA_PLATFORM (or "-platform" among `argv`) other than xcb, a Wayland
// display, or an X display that answers.
bool available(int argc, char **argv);

// The one line a program prints when it has no display, saying how to run
// it under Xvfb.
QString missingLine(const QString &program);

// available(); when not, missingLine() for argv[0] goes to the standard
// error output.
bool availableOrSaid(int argc, char **argv);

} // namespace qvx::DisplayCheck
