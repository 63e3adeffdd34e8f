#pragma once

#include "tActiveAlarmObj.h"
#include "tAlarmSortType.h"

namespace qvx::rt {

class TAlarmHistory;
class tAlarmListObj;

// The active alarms. Stand-in: keeps its order and its links to the history
// and the alarm definitions, takes the alarm bits and holds no entry; the
// alarm classes fill it in.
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

    // The alarm bit was found set; true when this raised an interrupting alarm.
    virtual bool AlarmEnable(int AlarmNummer) { return false; }
    // The alarm bit was found clear.
    virtual void AlarmDisable(int AlarmNummer) {}
    // Every entry that is still active goes.
    virtual void AlarmDisableAll() {}
    // Removes the entry at that index (others: nothing).
    virtual void AlarmKillListenIndex(int Index) {}
    virtual bool ExistsActiveAlarmNumber(int aNumber) const { return false; }
    virtual int Count() const { return 0; }
    // The entry at that index; nullptr outside 0..Count()-1.
    virtual tActiveAlarmObj *Items(int Index) { return nullptr; }
    // Paints the list into its view.
    virtual void AlarmDraw() {}

    tAlarmSortType Sortierung = asFirst;

private:
    TAlarmHistory *m_history = nullptr;
    tAlarmListObj *m_alarms = nullptr;
};

} // namespace qvx::rt
