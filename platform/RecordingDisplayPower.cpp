/*
 * Both switches share one method that logs the call first, then either updates the state or
 * returns the preset failure with the state unchanged.
 */
#include "RecordingDisplayPower.h"

namespace qvx {

bool RecordingDisplayPower::displayOn(QString *error)
{
    return record(QStringLiteral("on"), true, error);
}

bool RecordingDisplayPower::displayOff(QString *error)
{
    return record(QStringLiteral("off"), false, error);
}

bool RecordingDisplayPower::record(const QString &call, bool nowOn, QString *error)
{
    calls << call;
    if (failure.isEmpty()) {
        on = nowOn;
        return true;
    }
    if (error)
        *error = failure;
    return false;
}

} // namespace qvx
