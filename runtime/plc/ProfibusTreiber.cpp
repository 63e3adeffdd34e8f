/*
 * Exchanges PLC words with a Profibus module over the serial port, one request and one answer at a
 * time. Block reads and write orders end in transfer, which splits them into pieces and hands each
 * to austausch; that numbers the telegram, sends it, collects the answer and has it checked. Read
 * words reach the exchange only after that check. Profibus_Init must come first, since it opens
 * the port, resets the counter and sets the time-out.
 */
#include "ProfibusTreiber.h"

#include "PlcExchange.h"
#include "PlcImage.h"
#include "PlcThreadContext.h"

#include <algorithm>

namespace qvx::rt {

namespace {
constexpr int ZeichenWartezeitMs = 50;
constexpr uint8_t ZaehlerHoechster = 100;

PlcStatus mitAdresse(PlcStatus s, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl)
{
    s.FehlerDB = adrHi;
    s.FehlerAdresse = adrLo;
    s.FehlerLaenge = anzahl;
    return s;
}

} // namespace

ProfibusTreiber::ProfibusTreiber(PlcThreadContext &context)
    : m_context(context)
{
}

PlcStatus ProfibusTreiber::Profibus_Init()
{
    const TSettings &s = m_context.config().settings;
    if (!m_context.SPS_Port_Oeffnen(s.SPSComPort, 57600, 8, 'N', 1))
        return PlcStatus::fehler(PlcFehler::KeineVerbindung, PlcFehlerquelle::Treiber);
    m_zaehler = 0;
    m_timeoutMs = std::max<int>(s.SPSProtokolltimeout, MinTimeoutMs);
    const auto [einheit, anzahl] = ProfibusTelegramm::zeitcode(m_timeoutMs);
    return austausch(ProfibusTelegramm::Start, uint8_t(s.SPSStationsnummer), einheit, anzahl, {}, nullptr);
}

PlcStatus ProfibusTreiber::readBlock(const PlcBlock &block)
{
    return Profibus_Holen(PlcImage::indexOf(block.AdrHi, block.AdrLo), block.AdrHi, block.AdrLo, block.Anzahl);
}

PlcStatus ProfibusTreiber::writeOrder(const WriteOrder &order)
{
    return Profibus_Senden(PlcImage::indexOf(order.AdrHi, order.AdrLo), order.AdrHi, order.AdrLo,
                           order.Anzahl);
}

PlcStatus ProfibusTreiber::Profibus_Holen(int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl)
{
    return transfer(true, index, adrHi, adrLo, anzahl);
}

PlcStatus ProfibusTreiber::Profibus_Senden(int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl)
{
    return transfer(false, index, adrHi, adrLo, anzahl);
}

// Each piece's address must be what it says: past its byte (or past the
// word address) it would name other words, so such a transfer is refused.
PlcStatus ProfibusTreiber::adressierbar(uint16_t adrHi, uint16_t adrLo, uint16_t anzahl) const
{
    // This is the start address of the last piece: from 250, 11 words give 250 and pass, while 12
    // words give 261, which is refused when adrHi is set.
    const int letzteAdresse = adrLo + (std::max<int>(anzahl, 1) - 1) / Stueckworte * Stueckworte;
    if (letzteAdresse > (adrHi != 0 ? 0xFF : 0xFFFF))
        return mitAdresse(PlcStatus::fehler(PlcFehler::AdresseFalsch, PlcFehlerquelle::Treiber), adrHi, adrLo,
                          anzahl);
    return {};
}

PlcStatus ProfibusTreiber::transfer(bool holen, int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl)
{
    if (const PlcStatus s = adressierbar(adrHi, adrLo, anzahl); !s.ok())
        return s;
    // 25 words go as 11, 11 and 3; with a count of 0 nothing is sent and the result is good. A
    // failure ends the loop, but pieces already exchanged stay so.
    for (int erstes = 0; erstes < anzahl; erstes += Stueckworte) {
        const int worte = std::min<int>(Stueckworte, anzahl - erstes);
        const int adresse = adrLo + erstes;
        // With adrHi 0, adrLo is a 16-bit word address split over both bytes: 0x0123 goes out as
        // 0x01 and 0x23.
        const uint8_t hoch = adrHi != 0 ? uint8_t(adrHi) : uint8_t(adresse >> 8);
        const uint8_t tief = uint8_t(adresse);
        std::vector<uint8_t> daten;
        if (!holen) {
            daten.resize(2 * size_t(worte));
            m_context.exchange().readWriteImage(index + erstes, daten.data(), worte);
        }
        // On a read, daten is both the empty request data and the target; that works because
        // austausch has built the request before the answer is stored.
        const PlcStatus s = austausch(holen ? ProfibusTelegramm::Lesen : ProfibusTelegramm::Schreiben, hoch,
                                      tief, uint8_t(worte), daten, holen ? &daten : nullptr);
        if (!s.ok())
            return mitAdresse(s, adrHi, adrLo, anzahl);
        if (holen)
            m_context.exchange().storeRead(index + erstes, daten.data(), worte);
    }
    return {};
}

PlcStatus ProfibusTreiber::austausch(ProfibusTelegramm::Befehl befehl, uint8_t p1, uint8_t p2, uint8_t p3,
                                     const std::vector<uint8_t> &daten, std::vector<uint8_t> *gelesen)
{
    // After 100 comes 1, so 0 is not sent. An answer that echoes a different number is refused by
    // auswerten.
    m_zaehler = m_zaehler >= ZaehlerHoechster ? 1 : m_zaehler + 1;
    const std::vector<uint8_t> anfrage = ProfibusTelegramm::anfrage(m_zaehler, befehl, p1, p2, p3, daten);
    m_context.SPS_Port_Leeren();
    m_context.SPS_Senden(anfrage.data(), int(anfrage.size()));
    const int erwartet = ProfibusTelegramm::erwarteteLaenge(befehl, befehl == ProfibusTelegramm::Lesen ? p3 : 0);
    return ProfibusTelegramm::auswerten(empfangen(erwartet), anfrage, gelesen);
}

std::vector<uint8_t> ProfibusTreiber::empfangen(int erwartet)
{
    std::vector<uint8_t> antwort;
    int warten = std::max(m_timeoutMs / 10, 1);
    while (!ProfibusTelegramm::vollstaendig(antwort, erwartet)) {
        const std::optional<uint8_t> byte = m_context.zeichen_warten(warten);
        // What came so far is returned; a torn answer then fails the checks in auswerten, and an
        // empty one counts as Wartezeit.
        if (!byte)
            break;
        antwort.push_back(*byte);
        warten = ZeichenWartezeitMs;
    }
    return antwort;
}

} // namespace qvx::rt
