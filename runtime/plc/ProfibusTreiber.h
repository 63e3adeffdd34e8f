#pragma once

#include "PlcDriver.h"
#include "ProfibusTelegramm.h"

#include <cstdint>
#include <vector>

namespace qvx::rt {

class PlcThreadContext;

// Driver ids 70 and 71: a serial Profibus DP interface module at 57600
// baud, 8N1. Transfers go in pieces of at most 11 words, each with the next
// telegram counter (1 to 100).
class ProfibusTreiber : public PlcDriver {
public:
    static constexpr int Stueckworte = 11;
    static constexpr int MinTimeoutMs = 100;

    explicit ProfibusTreiber(PlcThreadContext &context);

    PlcStatus open() override { return Profibus_Init(); }
    PlcStatus readBlock(const PlcBlock &block) override;
    PlcStatus writeOrder(const WriteOrder &order) override;
    PlcStatus adressierbar(uint16_t adrHi, uint16_t adrLo, uint16_t anzahl) const override;
    int minimumStepMs() const override { return 0; }
    bool usesPlcPort() const override { return true; }

    PlcStatus Profibus_Init();
    PlcStatus Profibus_Holen(int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl);
    PlcStatus Profibus_Senden(int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl);

private:
    PlcStatus transfer(bool holen, int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl);
    PlcStatus austausch(ProfibusTelegramm::Befehl befehl, uint8_t p1, uint8_t p2, uint8_t p3,
                        const std::vector<uint8_t> &daten, std::vector<uint8_t> *gelesen);
    std::vector<uint8_t> empfangen(int erwartet);

    PlcThreadContext &m_context;
    uint8_t m_zaehler = 0;
    int m_timeoutMs = MinTimeoutMs;
};

} // namespace qvx::rt
