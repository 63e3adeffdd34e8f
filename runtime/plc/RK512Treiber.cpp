/*
 * Reads and writes PLC data words by RK512 telegrams carried over the 3964R serial procedure.
 * transfer runs each job: it sends a header, followed by the words when writing, then waits for
 * the partner's reaction telegram and has auswerten judge it. The sending and receiving helpers
 * report line errors through m_fehler, which transfer clears before and turns into the status
 * after. m_reaktionOffen outlives a transfer: it marks a reaction still owed, which the next
 * transfer must drop before it sends. Init_3964R has to open the port first.
 */
#include "RK512Treiber.h"

#include "Empfang3964R.h"
#include "GTCUnit.h"
#include "PlcExchange.h"
#include "PlcImage.h"
#include "PlcThreadContext.h"
#include "TComm.h"

#include <algorithm>

namespace qvx::rt {

namespace {

constexpr uint8_t STX = 0x02;
constexpr uint8_t ETX = 0x03;
constexpr uint8_t DLE = 0x10;
constexpr uint8_t NEGATIV = 0x0F;
constexpr uint8_t FETCH = 'E';
constexpr uint8_t SEND = 'A';
constexpr uint8_t DATENBAUSTEIN = 'D';
constexpr int KopfBytes = 10;
constexpr int ReaktionBytes = 4;

// Pairs a reaction's error number with its code for a fetch and its code for a send, since one
// number may map to two different codes.
struct Reaktion {
    uint8_t nummer;
    PlcFehler holen, senden;
};

constexpr Reaktion Reaktionen[] = {
    {0x00, PlcFehler::Fehlerfrei, PlcFehler::Fehlerfrei},
    {0x0A, PlcFehler::AdresseFalsch, PlcFehler::AdresseFalsch},
    {0x0C, PlcFehler::Allgemein, PlcFehler::KeineVerbindung},
    {0x10, PlcFehler::Funktionscode, PlcFehler::Funktionscode},
    {0x12, PlcFehler::Funktionscode, PlcFehler::Funktionscode},
    {0x13, PlcFehler::Datenlaenge, PlcFehler::KeineVerbindung},
    {0x14, PlcFehler::DBZuGross, PlcFehler::DBZuGross},
    {0x15, PlcFehler::MpiKeineRueckmeldung, PlcFehler::KeineVerbindung},
    {0x16, PlcFehler::Funktionscode, PlcFehler::Funktionscode},
    {0x20, PlcFehler::MpiCpuNichtVerfuegbar, PlcFehler::KeineVerbindung},
    {0x21, PlcFehler::MpiCpuUnbekannt, PlcFehler::KeineVerbindung},
    {0x22, PlcFehler::MpiBoxNichtAktiv, PlcFehler::KeineVerbindung},
    {0x2A, PlcFehler::StopModus, PlcFehler::KeineVerbindung},
    {0x32, PlcFehler::AdresseFalsch, PlcFehler::AdresseFalsch},
    {0x34, PlcFehler::Blocklaenge, PlcFehler::Blocklaenge},
    {0x36, PlcFehler::Synchron, PlcFehler::KeineVerbindung},
};

// Rounds of 1 ms from a time-out setting in ms, at least one.
int runden(int setting)
{
    // A setting of 2000 gives 200; settings below 10 would give 0 and are raised to 1.
    return std::max(setting / 10, 1);
}

} // namespace

RK512Treiber::RK512Treiber(PlcThreadContext &context)
    : m_context(context)
{
}

PlcStatus RK512Treiber::Init_3964R()
{
    trace(QStringLiteral("Init 3964R RK512"));
    // Only the port is opened and no telegram goes out, so success does not show that a partner
    // answers; m_reaktionOffen keeps its value.
    if (!m_context.SPS_Port_Einstellungen())
        return PlcStatus::fehler(PlcFehler::KeineVerbindung, PlcFehlerquelle::Treiber);
    return {};
}

PlcStatus RK512Treiber::readBlock(const PlcBlock &block)
{
    return RK512_Holen(PlcImage::indexOf(block.AdrHi, block.AdrLo), block.AdrHi, block.AdrLo, block.Anzahl);
}

PlcStatus RK512Treiber::writeOrder(const WriteOrder &order)
{
    return RK512_Senden(PlcImage::indexOf(order.AdrHi, order.AdrLo), order.AdrHi, order.AdrLo, order.Anzahl);
}

// The header carries one byte each; larger values would reach other words.
PlcStatus RK512Treiber::adressierbar(uint16_t adrHi, uint16_t adrLo, uint16_t anzahl) const
{
    PlcStatus status;
    // Only the start address is judged, and before any byte is sent, so the source is Runtime.
    // With both values too large, the data block is the one reported.
    if (adrHi > 0xFF)
        status = PlcStatus::fehler(PlcFehler::DBZuGross, PlcFehlerquelle::Runtime);
    else if (adrLo > 0xFF)
        status = PlcStatus::fehler(PlcFehler::DWZuGross, PlcFehlerquelle::Runtime);
    else
        return status;
    status.FehlerDB = adrHi;
    status.FehlerAdresse = adrLo;
    status.FehlerLaenge = anzahl;
    return status;
}

PlcStatus RK512Treiber::RK512_Holen(int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl)
{
    return transfer(true, index, adrHi, adrLo, anzahl);
}

PlcStatus RK512Treiber::RK512_Senden(int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl)
{
    return transfer(false, index, adrHi, adrLo, anzahl);
}

std::vector<uint8_t> RK512Treiber::kopf(uint8_t befehl, uint8_t db, uint8_t dw, uint16_t anzahl)
{
    // The word count goes high byte first: 300 words give 0x01, 0x2C.
    return {0x00, 0x00, befehl, DATENBAUSTEIN, db, dw, uint8_t(anzahl >> 8), uint8_t(anzahl), 0xFF, 0xFF};
}

PlcFehler RK512Treiber::reaktion(uint8_t fehlernummer, bool holen)
{
    for (const Reaktion &r : Reaktionen)
        if (r.nummer == fehlernummer)
            return holen ? r.holen : r.senden;
    // A number missing from the table still yields an error, never Fehlerfrei.
    return holen ? PlcFehler::Unbekannt : PlcFehler::KeineVerbindung;
}

// The source tells transfer how to go on: Treiber means that the telegram does not fit the
// request, Steuerung that the PLC answered it, and this holds for Fehlerfrei too.
PlcStatus RK512Treiber::auswerten(const std::vector<uint8_t> &telegramm, bool holen, uint16_t anzahl,
                                  std::vector<uint8_t> *daten)
{
    if (telegramm.size() < ReaktionBytes)
        return PlcStatus::fehler(PlcFehler::Blocklaenge, PlcFehlerquelle::Treiber);
    const PlcFehler code = reaktion(telegramm[3], holen);
    // The number is looked at before the length, so a refused fetch keeps the PLC's code although
    // no words follow.
    if (code != PlcFehler::Fehlerfrei)
        return PlcStatus::fehler(code, PlcFehlerquelle::Steuerung);
    const size_t bytes = holen ? 2 * size_t(anzahl) : 0;
    // The length must match exactly: a fetch of 10 words needs 4 + 20 = 24 bytes, a send 4.
    if (telegramm.size() != ReaktionBytes + bytes)
        return PlcStatus::fehler(PlcFehler::Blocklaenge, PlcFehlerquelle::Treiber);
    if (!holen)
        return PlcStatus::fehler(code, PlcFehlerquelle::Steuerung);
    if (daten)
        daten->assign(telegramm.begin() + ReaktionBytes, telegramm.begin() + ReaktionBytes + bytes);
    return PlcStatus::fehler(PlcFehler::Fehlerfrei, PlcFehlerquelle::Steuerung);
}

PlcStatus RK512Treiber::transfer(bool holen, int index, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl)
{
    PlcStatus status;
    status.FehlerDB = adrHi;
    status.FehlerAdresse = adrLo;
    status.FehlerLaenge = anzahl;
    auto ergebnis = [&status](PlcFehler code, PlcFehlerquelle quelle) {
        status.Treiberfehler = code;
        status.Fehlerquelle = quelle;
        return status;
    };
    if (const PlcStatus s = adressierbar(adrHi, adrLo, anzahl); !s.ok())
        return s;

    const QString was = holen ? QStringLiteral("Fetch Data from DB") : QStringLiteral("Send Data to DB");
    trace(QStringLiteral("%1%2,DB%3 %4 Words ...").arg(was).arg(adrHi).arg(adrLo).arg(anzahl));
    // Cleared before a late reaction is dropped, so that its bytes show in this transfer's trace.
    m_bytetrace.clear();
    if (m_reaktionOffen)
        spaeteReaktionVerwerfen();
    m_context.SPS_Port_Leeren();
    m_fehler = PlcFehler::Fehlerfrei;

    std::vector<uint8_t> telegramm = kopf(holen ? FETCH : SEND, uint8_t(adrHi), uint8_t(adrLo), anzahl);
    if (!holen) {
        telegramm.resize(KopfBytes + 2 * size_t(anzahl));
        m_context.exchange().readWriteImage(index, telegramm.data() + KopfBytes, anzahl);
    }
    telegrammSenden(telegramm);
    if (m_fehler == PlcFehler::Fehlerfrei) {
        // The PLC took the request: until a reaction fits it, one is owed.
        m_reaktionOffen = true;
        // Without a telegram, m_fehler is set and the mark stays, so the next transfer first drops
        // what comes late.
        if (const auto reaktionsTelegramm = telegrammEmpfangen(runden(m_context.config().settings.SPSProtokolltimeout))) {
            std::vector<uint8_t> daten;
            const PlcStatus s = auswerten(*reaktionsTelegramm, holen, anzahl, &daten);
            ergebnis(s.Treiberfehler, s.Fehlerquelle);
            // A telegram that does not fit may belong to an older request, so the right one still
            // counts as owed.
            m_reaktionOffen = s.Fehlerquelle == PlcFehlerquelle::Treiber;
            if (s.ok() && holen)
                m_context.exchange().storeRead(index, daten.data(), anzahl);
        }
    }
    // Line errors come from m_fehler; without one, the verdict of auswerten already stands in
    // status.
    if (m_fehler != PlcFehler::Fehlerfrei)
        ergebnis(m_fehler, PlcFehlerquelle::Treiber);
    const QString ende = holen ? QStringLiteral("Fetch Data ") : QStringLiteral("Send Data ");
    trace(m_bytetrace);
    trace(ende + (status.ok() ? QStringLiteral("OK") : QStringLiteral("Error")));
    return status;
}

// One try of the 3964R procedure. A partner that sends meanwhile ends the
// telegram at once, without DLE ETX, so that it cannot take a part for the whole.
bool RK512Treiber::telegrammSenden(const std::vector<uint8_t> &telegramm)
{
    const TSettings &s = m_context.config().settings;
    senden(STX);
    const std::optional<uint8_t> antwort = warten(runden(s.SPSProtokolltimeout));
    if (!antwort || *antwort != DLE)
        return fehler(PlcFehler::Wartezeit);
    uint8_t bcc = 0;
    for (uint8_t byte : telegramm) {
        if (m_context.plcPort() && m_context.plcPort()->InCount() > 0)
            return fehler(PlcFehler::Synchron);
        // A DLE in the data is sent twice so that the receiver does not take it for the start of
        // the end mark. Both count in bcc and cancel out: in hex, the data 01 10 go out as 01 10
        // 10, then 10 03, with bcc 12.
        for (int i = 0; i < (byte == DLE ? 2 : 1); ++i) {
            senden(byte);
            bcc ^= byte;
        }
    }
    senden(DLE);
    senden(ETX);
    bcc ^= DLE ^ ETX;
    senden(bcc);
    const std::optional<uint8_t> quittung = warten(10 * runden(s.SPSProtokolltimeout));
    if (!quittung)
        return fehler(PlcFehler::Wartezeit);
    return *quittung == DLE;
}

// A reaction names no request: one that comes after its wait ran out would
// be taken for the next request's. Before that one goes out, the owed
// reaction is waited for up to the protocol time-out, taken in and dropped,
// and so is whatever else comes until the line is quiet for a reaction wait.
void RK512Treiber::spaeteReaktionVerwerfen()
{
    const TSettings &s = m_context.config().settings;
    const int reaktionswarten = runden(s.SPSProtokolltimeout);
    // With a setting of 2000 the first wait is 2000 ms and later ones are 200 ms. Once 8000 ms
    // have passed no further telegram is awaited, so a partner that keeps sending new ones cannot
    // hold the thread here.
    const uint64_t ende = GetTick64() + 4 * uint64_t(std::max<int>(s.SPSProtokolltimeout, reaktionswarten));
    int warten = std::max<int>(s.SPSProtokolltimeout, reaktionswarten);
    while (!m_context.terminated() && GetTick64() < ende && stxAbwarten(warten)) {
        // The full receive procedure is run so that the partner gets its acknowledgement; the
        // content is dropped, and an error it leaves in m_fehler is cleared below.
        nachStxEmpfangen();
        warten = reaktionswarten;
    }
    m_fehler = PlcFehler::Fehlerfrei;
    m_reaktionOffen = false;
}

bool RK512Treiber::stxAbwarten(int ms)
{
    for (;;) {
        // Each byte that is not STX is dropped and starts the wait anew, so stray bytes can
        // stretch it beyond ms.
        const std::optional<uint8_t> byte = warten(ms);
        if (!byte)
            return false;
        if (*byte == STX)
            return true;
    }
}

std::optional<std::vector<uint8_t>> RK512Treiber::telegrammEmpfangen(int stxWarten)
{
    if (!stxAbwarten(stxWarten)) {
        fehler(PlcFehler::Wartezeit);
        return std::nullopt;
    }
    return nachStxEmpfangen();
}

std::optional<std::vector<uint8_t>> RK512Treiber::nachStxEmpfangen()
{
    const TSettings &s = m_context.config().settings;
    // DLE tells the partner to start sending; from here on each character has its own time limit.
    senden(DLE);
    Empfang3964R empfang;
    const int zeichenzeit = runden(s.SPSZeichentimeout);
    for (;;) {
        const std::optional<uint8_t> byte = warten(zeichenzeit);
        if (!byte) {
            fehler(PlcFehler::Wartezeit);
            return std::nullopt;
        }
        const Empfang3964R::Stand stand = empfang.add(*byte);
        if (stand == Empfang3964R::Stand::Ueberlauf) {
            fehler(PlcFehler::PufferUeberlauf);
            return std::nullopt;
        }
        if (stand == Empfang3964R::Stand::Ende)
            break;
    }
    // The check byte is read after empfang has reported the end, and is compared with the value
    // computed there.
    const std::optional<uint8_t> bcc = warten(zeichenzeit);
    if (!bcc) {
        fehler(PlcFehler::Wartezeit);
        return std::nullopt;
    }
    if (*bcc != empfang.blockcheck()) {
        fehler(PlcFehler::Pruefsumme);
        senden(NEGATIV);
        return std::nullopt;
    }
    // The telegram is acknowledged only now that the check byte has matched; time-outs and an
    // overflow return without this answer.
    senden(DLE);
    return empfang.daten();
}

std::optional<uint8_t> RK512Treiber::warten(int ms)
{
    const std::optional<uint8_t> byte = m_context.zeichen_warten(ms);
    if (byte)
        m_bytetrace += QStringLiteral("<%1< ").arg(*byte);
    return byte;
}

void RK512Treiber::senden(uint8_t byte)
{
    m_context.SPS_Senden(&byte, 1);
    m_bytetrace += QStringLiteral(">%1> ").arg(byte);
}

bool RK512Treiber::fehler(PlcFehler code)
{
    // Returning false lets a bool method record the error and leave in one statement.
    m_fehler = code;
    return false;
}

void RK512Treiber::trace(const QString &text) const
{
    // m_bytetrace is built in any case; DebugMode decides only whether the text is passed on.
    if (m_context.config().settings.DebugMode)
        m_context.Debug(text);
}

} // namespace qvx::rt
