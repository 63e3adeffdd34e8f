#pragma once

#include <QString>

namespace qvx::rt {

// The alarm definitions, one per "-(Alarm;" record. Stand-in: takes the
// record rests and keeps none; the alarm classes replace it.
class tAlarmListObj {
public:
    tAlarmListObj() = default;
    tAlarmListObj(const tAlarmListObj &) = delete;
    tAlarmListObj &operator=(const tAlarmListObj &) = delete;
    virtual ~tAlarmListObj();

    virtual void Add(const QString &rest);
    virtual int Count() const { return 0; }
};

} // namespace qvx::rt
