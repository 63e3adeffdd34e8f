/*
 * Logs each request, failing ones included, and lets the preset failure text alone decide the
 * result; no power action is carried out.
 */
#include "RecordingPowerControl.h"

namespace qvx {

bool RecordingPowerControl::powerOff(QString *error)
{
    return record(QStringLiteral("powerOff"), error);
}

bool RecordingPowerControl::restart(QString *error)
{
    return record(QStringLiteral("restart"), error);
}

bool RecordingPowerControl::record(const QString &call, QString *error)
{
    calls << call;
    if (failure.isEmpty())
        return true;
    if (error)
        *error = failure;
    return false;
}

} // namespace qvx
