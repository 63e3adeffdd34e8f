#pragma once

#include "tAlarmItemObj.h"

#include <QString>

#include <memory>
#include <vector>

namespace qvx::rt {

// The alarm definitions in the order of the project file (repeated numbers
// are kept; lookups find the first).
class tAlarmListObj {
public:
    tAlarmListObj() = default;
    tAlarmListObj(const tAlarmListObj &) = delete;
    tAlarmListObj &operator=(const tAlarmListObj &) = delete;

    // Appends; the new index.
    int Add(std::unique_ptr<tAlarmItemObj> Objekt);
    // A definition filled from the rest of an "-(Alarm;" line, appended.
    int Add(const QString &aStr);
    int Count() const { return int(m_items.size()); }
    // The definition at that index; nullptr outside the list.
    tAlarmItemObj *Items(int Index) const;

    bool ExistsAlarmNumber(int aNumber) const { return GetItemByNumber(aNumber) != nullptr; }
    // The first definition with that number, or nullptr.
    tAlarmItemObj *GetItemByNumber(int aNumber) const;
    // Its text, empty when there is none.
    QString GetTextByNumber(int aNumber) const;

private:
    std::vector<std::unique_ptr<tAlarmItemObj>> m_items;
};

} // namespace qvx::rt
