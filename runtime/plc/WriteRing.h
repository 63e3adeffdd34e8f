#pragma once

#include "PlcWriteResult.h"
#include "WriteOrder.h"

#include <array>
#include <deque>
#include <optional>
#include <vector>

namespace qvx::rt {

// The ring of 40 write orders between the main thread, which adds them, and
// the communication thread, which serves them. An order that finds every
// entry in use is kept (once per target) and enters the ring as soon as an
// entry is free, so no write is lost. Not thread-safe: PlcExchange guards it.
class WriteRing {
public:
    static constexpr int Entries = 40;

    struct Next {
        int position = 0;
        WriteOrder order;
        bool report = false;  // the entry after it is free: the last order queued
    };

    // Puts the order into the first free entry (from 0), after the orders
    // kept from earlier; Deferred when it had to be kept itself.
    PlcWriteResult add(WriteOrder::Kind art, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl);
    // The first active entry after the last served one (39 is followed by 0);
    // the last served position itself is looked at last.
    std::optional<Next> next() const;
    // Clears a served (or given up) entry, remembers its position and lets a
    // kept order in.
    void served(int position);
    // Empties the ring and the kept orders; the orders, in the order they
    // would have been served.
    std::vector<WriteOrder> takeAll();

    const std::array<WriteOrder, Entries> &entries() const { return m_entries; }
    int lastServed() const { return m_lastServed; }
    int deferredCount() const { return static_cast<int>(m_deferred.size()); }
    bool full() const;
    // An order of this kind, address and length is waiting in the ring or kept.
    bool pending(const WriteOrder &order) const;
    // Calls `f` with every order waiting in the ring or kept.
    template <class F>
    void eachPending(F &&f) const
    {
        for (const WriteOrder &o : m_entries)
            if (o.aktiv)
                f(o);
        for (const WriteOrder &o : m_deferred)
            f(o);
    }

private:
    bool place(const WriteOrder &order);
    void admitDeferred();

    std::array<WriteOrder, Entries> m_entries{};
    int m_lastServed = Entries - 1;  // the first orders are served from position 0 on
    std::deque<WriteOrder> m_deferred;
};

} // namespace qvx::rt
