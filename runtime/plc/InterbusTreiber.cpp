/*
 * Interbus_Init repeats one handshake exchange until an answer checks or the tries run out. Each
 * try empties the port, sends the request and collects bytes until the length set by the first
 * byte is reached or a wait ends without one.
 */
#include "InterbusTreiber.h"

#include "ModbusCrc.h"
#include "PlcThreadContext.h"

namespace qvx::rt {

namespace {
constexpr int GuteAntwort = 6;
constexpr int FehlerAntwort = 3;
constexpr int ZeichenWartezeitMs = 50;
} // namespace

InterbusTreiber::InterbusTreiber(PlcThreadContext &context)
    : KeineDatenTreiber(context, true)
{
}

std::vector<uint8_t> InterbusTreiber::handshake()
{
    // The two zero bytes are room for the CRC, which append writes at index 2 and 3.
    std::vector<uint8_t> t{0x00, 0xC8, 0, 0};
    ModbusCrc::append(t.data(), 2);
    return t;
}

bool InterbusTreiber::antwortGut(const std::vector<uint8_t> &antwort)
{
    return antwort.size() == GuteAntwort && antwort[0] == 0 && ModbusCrc::valid(antwort.data(), GuteAntwort);
}

PlcStatus InterbusTreiber::Interbus_Init()
{
    for (int i = 0; i < Versuche && !m_context.terminated(); ++i)
        if (versuch())
            return {};
    return PlcStatus::fehler(PlcFehler::Initialisierung, PlcFehlerquelle::Treiber);
}

bool InterbusTreiber::versuch()
{
    m_context.SPS_Port_Leeren();
    const std::vector<uint8_t> t = handshake();
    m_context.SPS_Senden(t.data(), int(t.size()));
    std::vector<uint8_t> antwort;
    int warten = AntwortWartezeitMs;
    for (;;) {
        // A first byte other than 0 ends the try after 3 bytes, without waiting for more;
        // antwortGut then refuses that answer by its size.
        const size_t laenge = antwort.empty() || antwort[0] == 0 ? GuteAntwort : FehlerAntwort;
        if (antwort.size() >= laenge)
            break;
        const std::optional<uint8_t> byte = m_context.zeichen_warten(warten);
        if (!byte)
            break;
        antwort.push_back(*byte);
        warten = ZeichenWartezeitMs;
    }
    return antwortGut(antwort);
}

} // namespace qvx::rt
