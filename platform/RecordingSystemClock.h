#pragma once

#include "SystemClock.h"

#include <QDateTime>
#include <QList>

namespace qvx {

// A clock for tests: records every time it is asked to set; fails with
// `failure` as the error when that is not empty.
class RecordingSystemClock : public SystemClock {
public:
    bool setLocalTime(const QDateTime &localTime, QString *error) override;

    QString failure;
    QList<QDateTime> setTimes;
};

} // namespace qvx
