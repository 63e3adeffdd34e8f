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
    PlcStatus adressierbar(uint16_t adrHi, uint16_t adrLo, uint16_t anzahl) const override;
    bool ordersRetried() const override { return false; }
    int minimumStepMs() const override { return 0; }
    bool usesPlcPort() const override { return true; }

    PlcStatus Hostlink_Init();
    PlcStatus Hostlink_Lesen(int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl);
    PlcStatus Hostlink_Schreiben(int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl);

private:
    enum class Empfang { Nichts, Abgebrochen, Fertig };

    PlcStatus transfer(bool lesen, int index, uint16_t anzahl);
    // One try: the request out, the answer checked; its data on success.
    PlcStatus versuch(const QByteArray &befehl, const QByteArray &parameter, QByteArray *daten);
    // Whether the kept answer is the one to this request: unit, command,
    // end code and exactly the data of `anzahl` words (none without `daten`).
    PlcStatus pruefen(const QByteArray &zeile, const QByteArray &befehl, const QByteArray &behalten, int anzahl,
                      QByteArray *daten) const;
    // An answer, passing over the echo of `anfrage` (the request line) on the line.
    Empfang antwortEmpfangen(QByteArray &behalten, const QByteArray &anfrage);
    // Waits once for the answer a request before did not get in time and drops it.
    void spaeteAntwortVerwerfen();

    PlcThreadContext &m_context;
    // A request went out whose answer did not come in time: it may still come.
    bool m_antwortOffen = false;
    // The last wait for such an answer heard nothing: the PLC is silent, not late.
    bool m_stumm = false;
};

} // namespace qvx::rt
