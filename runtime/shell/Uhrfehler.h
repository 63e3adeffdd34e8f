#pragma once

#include "LaufzeitText.h"
#include "SystemClock.h"

#include <QString>

#include <functional>

namespace qvx::rt {

// Why the clock was not set, in the runtime's words (its text lookup `GT`);
// a failure of the system itself is named with the system's own reason.
QString uhrfehler_text(const ClockError &fehler, const std::function<QString(const LaufzeitText &)> &GT);

} // namespace qvx::rt
