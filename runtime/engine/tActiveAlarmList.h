#pragma once

#include "TListenAnsicht.h"
#include "tActiveAlarmObj.h"
#include "tAlarmSortType.h"

#include <QDateTime>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qvx::rt {

class TAlarmHistory;
class tAlarmListObj;

// The alarm list: one entry per alarm number whose bit the PLC set, in one of
// three orders, with came and went entries into the alarm history. It paints
// its cards into a view that it hands to its owner and reports the operator's
// acknowledgement of an entry. Main thread only.
class tActiveAlarmList : public TListenAnsicht {
public:
    static constexpr int MaxEintraege = 2000;
    static constexpr uint16_t TasteHoch = 324;
    static constexpr uint16_t TasteRunter = 327;
    static constexpr uint16_t TasteEnter = 329;

    tActiveAlarmList();
    tActiveAlarmList(const tActiveAlarmList &) = delete;
    tActiveAlarmList &operator=(const tActiveAlarmList &) = delete;
    virtual ~tActiveAlarmList();

    void fLinkToAlarmHistory(TAlarmHistory *history) { m_history = history; }
    void fLinkToAlarms(tAlarmListObj *alarms) { m_alarms = alarms; }
    TAlarmHistory *linkedHistory() const { return m_history; }
    tAlarmListObj *linkedAlarms() const { return m_alarms; }

    // The alarm bit was found set; true when this raised an interrupting alarm.
    virtual bool AlarmEnable(int AlarmNummer);
    // The alarm bit was found clear.
    virtual void AlarmDisable(int AlarmNummer);
    // Every entry that is still active goes and is removed; inactive ones stay.
    virtual void AlarmDisableAll();
    // Removes the entry at that index (others: nothing); a still active one goes into the history.
    virtual void AlarmKillListenIndex(int Index);
    bool ExistsAlarmNumber(int aNumber) const { return GetItemByAlarmNumber(aNumber) != nullptr; }
    virtual bool ExistsActiveAlarmNumber(int aNumber) const;
    tActiveAlarmObj *GetItemByAlarmNumber(int aNumber) const;
    virtual int Count() const { return int(m_eintraege.size()); }
    // The entry at that index; nullptr outside 0..Count()-1.
    virtual tActiveAlarmObj *Items(int Index);

    void InsertAsFirst(std::unique_ptr<tActiveAlarmObj> eintrag);
    void InsertAsLast(std::unique_ptr<tActiveAlarmObj> eintrag);
    void InsertAsPriority(std::unique_ptr<tActiveAlarmObj> eintrag);

    // Keys 324 (up), 327 (down) and 329 (acknowledge); a consumed key becomes 0.
    void AlarmHandle(uint16_t &action);
    // Paints the list into its view and hands the view to the owner.
    virtual void AlarmDraw();
    // The sum of the entries' heights.
    int ListHeight();
    // The index of the entry at y, -1 when none.
    int GetItemIndexUnderMouse(int x, int y);
    // A tap on the selected entry acknowledges it; a tap selects the entry.
    void MouseUp(int x, int y) override;
    const QImage &AlarmBitmap() const { return m_bild; }

    int SelectedAlarm = 0;
    tAlarmSortType Sortierung = asFirst;
    // The operator acknowledges the entry at that index.
    std::function<void(int ListenNummer)> OnQuittierung;
    // The moment an alarm comes; tests set their own.
    std::function<QDateTime()> Uhr = [] { return QDateTime::currentDateTime(); };

    // Date and time of a coming: "dd.mm.yy" and "hh:mm:ss".
    static QString DatumText(const QDateTime &moment);
    static QString ZeitText(const QDateTime &moment);

protected:
    void neuMalen() override { AlarmDraw(); }

private:
    std::unique_ptr<tActiveAlarmObj> herausnehmen(int Index);
    void historie(const tActiveAlarmObj &eintrag, bool kam);
    void auswahlBegrenzen();

    TAlarmHistory *m_history = nullptr;
    tAlarmListObj *m_alarms = nullptr;
    std::vector<std::unique_ptr<tActiveAlarmObj>> m_eintraege;
    int m_gesamthoehe = 0;
};

} // namespace qvx::rt
