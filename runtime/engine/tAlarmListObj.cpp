/*
 * Owns the alarm definitions and finds them by position or number; pointers handed out stay owned
 * by the list.
 */
#include "tAlarmListObj.h"

namespace qvx::rt {

int tAlarmListObj::Add(std::unique_ptr<tAlarmItemObj> Objekt)
{
    m_items.push_back(std::move(Objekt));
    return Count() - 1;
}

int tAlarmListObj::Add(const QString &aStr)
{
    auto item = std::make_unique<tAlarmItemObj>();
    item->SetByText(aStr);
    return Add(std::move(item));
}

tAlarmItemObj *tAlarmListObj::Items(int Index) const
{
    return Index >= 0 && Index < Count() ? m_items[size_t(Index)].get() : nullptr;
}

tAlarmItemObj *tAlarmListObj::GetItemByNumber(int aNumber) const
{
    // Searches in insertion order, so the earlier of two equal numbers is found; a null entry must
    // not be added.
    for (const auto &item : m_items) {
        if (item->Nummer == aNumber)
            return item.get();
    }
    return nullptr;
}

QString tAlarmListObj::GetTextByNumber(int aNumber) const
{
    const tAlarmItemObj *item = GetItemByNumber(aNumber);
    return item ? item->Text : QString();
}

} // namespace qvx::rt
