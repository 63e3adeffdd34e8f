#pragma once

#include "SystemClock.h"

#include <QDateTime>
#include <QList>

namespace qvx {

// A clock for tests: records every time it is asked to set; fails with
// `failure` as the reason (of `failureKind`) when that is not empty. Once
// set successfully it reads the time last set, standing still until it is
// set again.
class RecordingSystemClock : public SystemClock {
public:
    bool setLocalTime(const QDateTime &localTime, ClockError *error) override;
    QDateTime localTime() const override;

    QString failure;
    ClockError::Kind failureKind = ClockError::SystemFailure;
    QList<QDateTime> setTimes;

private:
    QDateTime m_now;
};

} // namespace qvx
