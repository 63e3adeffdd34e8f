/*
 * Queues write orders in fixed entries, with m_deferred as the overflow behind them. add() fills
 * entries through place(), next() shows the one to serve without changing anything, and served()
 * must follow to clear it and move on; otherwise next() returns the same order again.
 */
#include "WriteRing.h"

#include <algorithm>

namespace qvx::rt {

bool WriteRing::full() const
{
    return std::all_of(m_entries.begin(), m_entries.end(), [](const WriteOrder &o) { return o.aktiv != 0; });
}

bool WriteRing::pending(const WriteOrder &order) const
{
    // Compared without aktiv, because kept orders still carry 0 there.
    auto gleich = [&](const WriteOrder &o) { return o.sameTarget(order); };
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const WriteOrder &o) { return o.aktiv && gleich(o); }) ||
           std::any_of(m_deferred.begin(), m_deferred.end(), gleich);
}

bool WriteRing::place(const WriteOrder &order)
{
    for (WriteOrder &entry : m_entries) {
        if (entry.aktiv == 0) {
            entry = order;
            entry.aktiv = 1;
            return true;
        }
    }
    return false;
}

void WriteRing::admitDeferred()
{
    // The front order is removed only once it has found an entry; in a full ring it stays first.
    while (!m_deferred.empty() && place(m_deferred.front()))
        m_deferred.pop_front();
}

PlcWriteResult WriteRing::add(WriteOrder::Kind art, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl)
{
    WriteOrder order;
    order.Art = art;
    order.AdrHi = adrHi;
    order.AdrLo = adrLo;
    order.Anzahl = anzahl;
    admitDeferred();
    // While older orders are still kept, a new one may not overtake them into the ring.
    if (m_deferred.empty() && place(order))
        return PlcWriteResult::Queued;
    // The words go out from the write image when the order is served, so one
    // kept order per target carries the latest value.
    const bool kept = std::any_of(m_deferred.begin(), m_deferred.end(),
                                  [&](const WriteOrder &o) { return o.sameTarget(order); });
    if (!kept)
        m_deferred.push_back(order);
    return PlcWriteResult::Deferred;
}

std::optional<WriteRing::Next> WriteRing::next() const
{
    // After position 39 the search starts at 0; step 40 comes back to the last served position.
    for (int step = 1; step <= Entries; ++step) {
        const int position = (m_lastServed + step) % Entries;
        if (m_entries[position].aktiv == 0)
            continue;
        Next found;
        found.position = position;
        found.order = m_entries[position];
        found.report = m_entries[(position + 1) % Entries].aktiv == 0;
        return found;
    }
    return std::nullopt;
}

std::vector<WriteOrder> WriteRing::takeAll()
{
    std::vector<WriteOrder> orders;
    for (std::optional<Next> next = this->next(); next; next = this->next()) {
        orders.push_back(next->order);
        // Cleared directly, since served() would let kept orders into the ring during the
        // emptying.
        m_entries[next->position] = WriteOrder{};
        m_lastServed = next->position;
    }
    for (WriteOrder &kept : m_deferred) {
        // Kept orders were stored with 0 and are marked pending here like those from the ring.
        kept.aktiv = 1;
        orders.push_back(kept);
    }
    m_deferred.clear();
    return orders;
}

void WriteRing::served(int position)
{
    if (position < 0 || position >= Entries)
        return;
    // The entry must be free before admitDeferred() runs, so that a kept order can take it.
    m_entries[position] = WriteOrder{};
    m_lastServed = position;
    admitDeferred();
}

} // namespace qvx::rt
