#pragma once

#include "tAlarmSortType.h"

namespace qvx::rt {

class TAlarmHistory;
class tAlarmListObj;

// The active alarms. Stand-in: keeps its order and its links to the history
// and the alarm definitions; the alarm classes fill it in.
class tActiveAlarmList {
public:
    tActiveAlarmList() = default;
    tActiveAlarmList(const tActiveAlarmList &) = delete;
    tActiveAlarmList &operator=(const tActiveAlarmList &) = delete;
    virtual ~tActiveAlarmList();

    void fLinkToAlarmHistory(TAlarmHistory *history) { m_history = history; }
    void fLinkToAlarms(tAlarmListObj *alarms) { m_alarms = alarms; }
    TAlarmHistory *linkedHistory() const { return m_history; }
    tAlarmListObj *linkedAlarms() const { return m_alarms; }

    tAlarmSortType Sortierung = asFirst;

private:
    TAlarmHistory *m_history = nullptr;
    tAlarmListObj *m_alarms = nullptr;
};

} // namespace qvx::rt
