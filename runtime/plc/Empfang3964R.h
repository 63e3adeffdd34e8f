#pragma once

#include <cstdint>
#include <vector>

namespace qvx::rt {

// The bytes of a 3964R telegram after its STX, as they arrive: a doubled
// DLE is stored once, DLE ETX ends the telegram, and every byte goes into
// the block check (XOR).
class Empfang3964R {
public:
    enum class Stand { Weiter, Ende, Ueberlauf };
    static constexpr int MaxBytes = 2070;

    Stand add(uint8_t byte);
    // The telegram's data, without the closing DLE ETX once it has ended.
    const std::vector<uint8_t> &daten() const { return m_daten; }
    uint8_t blockcheck() const { return m_bcc; }

private:
    std::vector<uint8_t> m_daten;
    uint8_t m_bcc = 0;
    bool m_dleOffen = false;
    bool m_ende = false;
};

} // namespace qvx::rt
