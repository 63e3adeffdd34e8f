/*
 * Logs each requested time, refused ones included; a refusal leaves the reading unchanged.
 */
#include "RecordingSystemClock.h"

namespace qvx {

bool RecordingSystemClock::setLocalTime(const QDateTime &localTime, ClockError *error)
{
    setTimes << localTime;
    if (failure.isEmpty()) {
        m_now = localTime;
        return true;
    }
    if (error)
        *error = ClockError{failureKind, failure};
    return false;
}

QDateTime RecordingSystemClock::localTime() const
{
    // m_now starts invalid, so the base class answers until a set succeeds.
    return m_now.isValid() ? m_now : SystemClock::localTime();
}

} // namespace qvx
