#pragma once

#include <cstdint>

namespace qvx::rt {

// One entry of the write ring (Auftragsring).
struct WriteOrder {
    enum Kind : uint8_t { Fetch = 0, Send = 1 };

    uint8_t aktiv = 0;  // 1: pending
    uint8_t Art = Send;
    uint16_t AdrLo = 0;
    uint16_t AdrHi = 0;
    uint16_t Anzahl = 0;  // words
    bool operator==(const WriteOrder &) const = default;

    bool sameTarget(const WriteOrder &o) const
    {
        return Art == o.Art && AdrLo == o.AdrLo && AdrHi == o.AdrHi && Anzahl == o.Anzahl;
    }
};

} // namespace qvx::rt
