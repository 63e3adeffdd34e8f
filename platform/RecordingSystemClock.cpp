#include "RecordingSystemClock.h"

namespace qvx {

bool RecordingSystemClock::setLocalTime(const QDateTime &localTime, QString *error)
{
    setTimes << localTime;
    if (failure.isEmpty())
        return true;
    if (error)
        *error = failure;
    return false;
}

} // namespace qvx
