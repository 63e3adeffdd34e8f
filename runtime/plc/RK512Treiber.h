#pragma once

#include "PlcDriver.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace qvx::rt {

class PlcThreadContext;

// Driver id 2: RK512 FETCH and SEND telegrams carried by the 3964R
// procedure on the PLC port, AdrHi as data block and AdrLo as data word.
class RK512Treiber : public PlcDriver {
public:
    explicit RK512Treiber(PlcThreadContext &context);

    PlcStatus open() override { return Init_3964R(); }
    PlcStatus readBlock(const PlcBlock &block) override;
    PlcStatus writeOrder(const WriteOrder &order) override;
    PlcStatus adressierbar(uint16_t adrHi, uint16_t adrLo, uint16_t anzahl) const override;
    bool usesPlcPort() const override { return true; }

    PlcStatus Init_3964R();
    PlcStatus RK512_Holen(int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl);
    PlcStatus RK512_Senden(int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl);

    // The 10-byte request header.
    static std::vector<uint8_t> kopf(uint8_t befehl, uint8_t db, uint8_t dw, uint16_t anzahl);
    // The code of a reaction's error number.
    static PlcFehler reaktion(uint8_t fehlernummer, bool holen);
    // Checks a received reaction telegram: its code and source, with the
    // data of a good FETCH of `anzahl` words in `daten`. A good reaction
    // must carry exactly the words asked for (a SEND's none): any other
    // length answers another request.
    static PlcStatus auswerten(const std::vector<uint8_t> &telegramm, bool holen, uint16_t anzahl,
                               std::vector<uint8_t> *daten);

private:
    PlcStatus transfer(bool holen, int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl);
    bool telegrammSenden(const std::vector<uint8_t> &telegramm);
    void spaeteReaktionVerwerfen();
    // Waits for a partner's STX, dropping other bytes; false after `ms` without a byte.
    bool stxAbwarten(int ms);
    std::optional<std::vector<uint8_t>> telegrammEmpfangen(int stxWarten);
    std::optional<std::vector<uint8_t>> nachStxEmpfangen();
    std::optional<uint8_t> warten(int ms);
    void senden(uint8_t byte);
    bool fehler(PlcFehler code);
    void trace(const QString &text) const;

    PlcThreadContext &m_context;
    PlcFehler m_fehler = PlcFehler::Fehlerfrei;
    QString m_bytetrace;
    bool m_reaktionOffen = false;  // a request the PLC took still owes its reaction
};

} // namespace qvx::rt
