#pragma once

#include "KeineDatenTreiber.h"

#include <cstdint>
#include <vector>

namespace qvx::rt {

// Driver id 81: the Interbus module handshake (0x00 0xC8 and the Modbus
// CRC) on the PLC port; the module answers status 0, three bytes and the
// CRC. Up to five tries; the transfers exchange no data (code 72).
class InterbusTreiber : public KeineDatenTreiber {
public:
    static constexpr int Versuche = 5;
    static constexpr int AntwortWartezeitMs = 2000;

    explicit InterbusTreiber(PlcThreadContext &context);

    // A module that never answers well is an initialisation error.
    PlcStatus open() override { return Interbus_Init(); }
    PlcStatus Interbus_Init();

    static std::vector<uint8_t> handshake();
    // The answer is status 0 (6 bytes) with a CRC that checks.
    static bool antwortGut(const std::vector<uint8_t> &antwort);

private:
    bool versuch();
};

} // namespace qvx::rt
