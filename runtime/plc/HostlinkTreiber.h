#pragma once

#include "PlcDriver.h"

#include <QByteArray>

#include <cstdint>

namespace qvx::rt {

class PlcThreadContext;

// Driver id 50: Hostlink, a serial ASCII protocol. The image index
// n = AdrHi * 256 + AdrLo names area n div 10000 and address n mod 10000.
class HostlinkTreiber : public PlcDriver {
public:
    static constexpr int Versuche = 4;

    explicit HostlinkTreiber(PlcThreadContext &context);

    PlcStatus open() override { return Hostlink_Init(); }
    PlcStatus readBlock(const PlcBlock &block) override;
    PlcStatus writeOrder(const WriteOrder &order) override;
    int minimumStepMs() const override { return 0; }
    bool usesPlcPort() const override { return true; }

    PlcStatus Hostlink_Init();
    PlcStatus Hostlink_Lesen(int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl);
    PlcStatus Hostlink_Schreiben(int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl);

private:
    PlcStatus transfer(bool lesen, int index, uint16_t anzahl);
    // One try: the request out, the answer checked; its data on success.
    PlcStatus versuch(const QByteArray &befehl, const QByteArray &parameter, QByteArray *daten);
    bool antwortEmpfangen(QByteArray &behalten);

    PlcThreadContext &m_context;
};

} // namespace qvx::rt
