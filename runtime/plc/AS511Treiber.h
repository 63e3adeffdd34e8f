#pragma once

#include "KeineDatenTreiber.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qvx::rt {

class AS511Antwort;

// Driver id 1: the programming-device interface of an S5 controller.
// Connecting reads the system parameters, the list of data blocks and each
// listed block's header at 9600 baud, 8E1; the blocks and orders themselves
// exchange no data (code 72).
class AS511Treiber : public KeineDatenTreiber {
public:
    struct Baustein {
        uint8_t nummer = 0;
        uint16_t adresse = 0;
        uint16_t laenge = 0;  // words without the header
    };

    static constexpr int MaxBausteine = 256;
    static constexpr int ZeichenWartezeitMs = 500;

    explicit AS511Treiber(PlcThreadContext &context);

    PlcStatus open() override { return AS511_Init(); }
    PlcStatus AS511_Init();

    // The kept results of the last connect.
    const std::array<uint16_t, 22> &systemparameter() const { return m_systemparameter; }
    int steuerungstyp() const { return m_systemparameter[19] & 0x0F; }
    static QString steuerungsname(int typ);
    const std::vector<Baustein> &bausteine() const { return m_bausteine; }

private:
    // One request: handshake, parameter bytes, answer. On success the
    // answer's data; otherwise m_fehler holds the code.
    std::optional<std::vector<uint8_t>> anfrage(uint8_t code, const std::vector<uint8_t> &parameter,
                                                int grenze, PlcFehler ersteByteFehler);
    bool eroeffnen(uint8_t code);
    bool abschliessen(AS511Antwort &antwort);
    void senden(uint8_t byte);
    void senden(uint8_t a, uint8_t b);
    std::optional<uint8_t> empfangen();
    bool erwarten(uint8_t byte);
    bool ablehnung();
    bool fehler(PlcFehler code);
    void bausteinkoepfe(const std::vector<uint8_t> &liste);

    PlcFehler m_fehler = PlcFehler::Fehlerfrei;
    std::array<uint16_t, 22> m_systemparameter{};
    std::vector<Baustein> m_bausteine;
};

} // namespace qvx::rt
