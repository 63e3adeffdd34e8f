#pragma once

#include "PlcExchange.h"
#include "WriteOrder.h"
#include "WriteRing.h"

#include <vector>

namespace testhilfe {

// An order of `anzahl` words at image word `index`.
inline qvx::rt::WriteOrder auftrag(qvx::rt::WriteOrder::Kind art, int index, uint16_t anzahl = 1)
{
    qvx::rt::WriteOrder o;
    o.Art = art;
    o.AdrHi = uint16_t(index / 256);
    o.AdrLo = uint16_t(index % 256);
    o.Anzahl = anzahl;
    return o;
}

// Fills the write ring with the orders of `muster`, over and over, until one
// has to be kept: whatever is written next waits until all of them were served.
inline void ringFuellen(qvx::rt::PlcExchange &ring, const std::vector<qvx::rt::WriteOrder> &muster)
{
    for (size_t i = 0; i <= 2 * qvx::rt::WriteRing::Entries; ++i) {
        const qvx::rt::WriteOrder &o = muster[i % muster.size()];
        if (ring.queue(qvx::rt::WriteOrder::Kind(o.Art), o.AdrHi, o.AdrLo, o.Anzahl) ==
            qvx::rt::PlcWriteResult::Deferred)
            return;
    }
}

} // namespace testhilfe
