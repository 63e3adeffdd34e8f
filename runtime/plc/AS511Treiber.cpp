/*
 * Connects by sending a fixed sequence of requests and keeping what they return. Each request runs
 * through anfrage: eroeffnen does the opening handshake, the parameter bytes follow, and
 * abschliessen reads the answer into an AS511Antwort and acknowledges it. Errors travel by return
 * value, while the code itself waits in m_fehler until AS511_Init turns it into a status. Since
 * every send first drops waiting input, each step has to read its expected bytes before the next
 * one sends.
 */
#include "AS511Treiber.h"

#include "AS511Antwort.h"
#include "PlcThreadContext.h"

namespace qvx::rt {

namespace {

constexpr uint8_t STX = 0x02;
constexpr uint8_t EOT = 0x04;
constexpr uint8_t ACK = 0x06;
constexpr uint8_t REFUSAL = 0x0F;
constexpr uint8_t DLE = 0x10;
constexpr uint8_t SYN = 0x16;

constexpr uint8_t SYSTEMPARAMETER = 0x18;
constexpr uint8_t BAUSTEINKOPF = 0x1A;
constexpr uint8_t BAUSTEINLISTE = 0x1B;
constexpr uint8_t DATENBAUSTEIN = 1;

constexpr int AntwortGrenze = 1500;
constexpr int KopfGrenze = 1498;
constexpr int KopfLaengenWort = 4;
constexpr int KopfWorte = 5;

} // namespace

AS511Treiber::AS511Treiber(PlcThreadContext &context)
    : KeineDatenTreiber(context, true)
{
}

// A number without a name here gives an empty string.
QString AS511Treiber::steuerungsname(int typ)
{
    switch (typ) {
    case 1: return QStringLiteral("AG 100 U");
    case 2: return QStringLiteral("AG 101 U");
    case 4: return QStringLiteral("AG 115 U");
    case 7: return QStringLiteral("AG 135 U");
    case 8: return QStringLiteral("AG 155 U");
    default: return QString();
    }
}

PlcStatus AS511Treiber::AS511_Init()
{
    // Cleared before the port is opened, so a failed connect does not leave the results of the
    // previous one.
    m_bausteine.clear();
    m_systemparameter.fill(0);
    const TSettings &s = m_context.config().settings;
    if (!m_context.SPS_Port_Oeffnen(s.SPSComPort, 9600, 8, 'E', 1))
        return PlcStatus::fehler(PlcFehler::KeineVerbindung, PlcFehlerquelle::Treiber);
    m_context.SPS_Port_Leeren();
    m_context.warte_thread_ms(10);

    const auto parameter = anfrage(SYSTEMPARAMETER, {}, AntwortGrenze, PlcFehler::KeineVerbindung);
    if (!parameter)
        return PlcStatus::fehler(m_fehler, PlcFehlerquelle::Treiber);
    // wort gives 0 beyond the data, so a short answer leaves the remaining parameters at 0.
    for (size_t i = 0; i < m_systemparameter.size(); ++i)
        m_systemparameter[i] = AS511Antwort::wort(*parameter, int(i));

    const auto liste = anfrage(BAUSTEINLISTE, {DATENBAUSTEIN}, AntwortGrenze, PlcFehler::KeineVerbindung);
    if (!liste)
        return PlcStatus::fehler(PlcFehler::Buchhalter, PlcFehlerquelle::Treiber);
    // Ten bytes are five words, which is enough for the header loop to look at blocks 2 and 3.
    if (liste->size() < 10)
        return PlcStatus::fehler(PlcFehler::Blocklaenge, PlcFehlerquelle::Treiber);
    // bausteinkoepfe returns nothing; its outcome is read from m_fehler afterwards.
    m_fehler = PlcFehler::Fehlerfrei;
    bausteinkoepfe(*liste);
    if (m_fehler != PlcFehler::Fehlerfrei)
        return PlcStatus::fehler(m_fehler, PlcFehlerquelle::Treiber);
    return {};
}

// Each listed data block from 2 up to the one before the last list word.
void AS511Treiber::bausteinkoepfe(const std::vector<uint8_t> &liste)
{
    const int worte = int(liste.size() / 2);
    bool kopfFehler = false;
    // The word index is also the block number. A list of 20 bytes has 10 words, so k runs from 2
    // to 8; the limit of 255 keeps k within the one parameter byte.
    for (int k = 2; k <= worte - 2 && k <= 255 && !m_context.terminated(); ++k) {
        const uint16_t adresse = AS511Antwort::wort(liste, k);
        if (adresse == 0)
            continue;
        const auto kopf = anfrage(BAUSTEINKOPF, {DATENBAUSTEIN, uint8_t(k)}, KopfGrenze, PlcFehler::Kopfdaten);
        // A failed header does not end the loop: the other blocks are still read, and the connect
        // reports the error at the end.
        if (!kopf || kopf->size() < 2 * KopfWorte) {
            kopfFehler = true;
            continue;
        }
        if (int(m_bausteine.size()) < MaxBausteine) {
            // The length word includes the five header words: 105 is kept as 100.
            const uint16_t laenge = AS511Antwort::wort(*kopf, KopfLaengenWort);
            m_bausteine.push_back({uint8_t(k), adresse, uint16_t(laenge - KopfWorte)});
        }
    }
    // Each anfrage resets m_fehler, so a good last header would hide an earlier failure without
    // the separate flag.
    m_fehler = kopfFehler ? PlcFehler::Kopfdaten : PlcFehler::Fehlerfrei;
}

std::optional<std::vector<uint8_t>> AS511Treiber::anfrage(uint8_t code, const std::vector<uint8_t> &parameter,
                                                          int grenze, PlcFehler ersteByteFehler)
{
    m_context.SPS_Port_Leeren();
    m_fehler = PlcFehler::Fehlerfrei;
    if (!eroeffnen(code))
        return std::nullopt;
    for (uint8_t byte : parameter) {
        senden(byte);
        // A DLE among the parameters is doubled so that it is not taken for a control character:
        // block number 16 (0x10) goes out as two bytes.
        if (byte == DLE)
            senden(byte);
    }
    AS511Antwort antwort(grenze);
    if (!abschliessen(antwort))
        return std::nullopt;
    // An answer without any byte reads as 0xFF and so fails here too. The caller chooses the code,
    // which tells a bad header from a bad connection.
    if (antwort.erstesByte() != 0) {
        fehler(ersteByteFehler);
        return std::nullopt;
    }
    return antwort.daten();
}

bool AS511Treiber::eroeffnen(uint8_t code)
{
    senden(STX);
    // The operands each consume a byte, so their order is the order on the line: first the DLE,
    // then one byte that may be anything but the refusal.
    if (!erwarten(DLE) || ablehnung())
        return false;
    senden(code);
    if (!erwarten(STX))
        return false;
    senden(DLE, ACK);
    // Three bytes are taken here: SYN, one whose value is ignored, and one checked for refusal.
    if (!erwarten(SYN) || !empfangen() || ablehnung())
        return false;
    senden(DLE, ACK);
    return true;
}

bool AS511Treiber::abschliessen(AS511Antwort &antwort)
{
    senden(DLE, EOT);
    // Again three bytes; only the middle one is checked for refusal, the others just have to
    // arrive in time.
    if (!empfangen() || ablehnung() || !empfangen())
        return false;
    senden(DLE, ACK);
    for (;;) {
        const std::optional<uint8_t> byte = empfangen();
        if (!byte)
            return false;
        const AS511Antwort::Stand stand = antwort.add(*byte);
        if (stand == AS511Antwort::Stand::Ueberlauf)
            return fehler(PlcFehler::PufferUeberlauf);
        if (stand == AS511Antwort::Stand::Fertig)
            break;
    }
    senden(DLE, ACK);
    if (!empfangen())
        return false;
    senden(DLE, ACK);
    // The values of these closing bytes do not matter, but a timeout on one of them still fails
    // the whole request.
    for (int i = 0; i < 3; ++i)
        if (!empfangen())
            return false;
    senden(DLE, ACK);
    return true;
}

// A byte goes out after everything waiting has been dropped.
void AS511Treiber::senden(uint8_t byte)
{
    m_context.SPS_Eingang_Verwerfen();
    m_context.SPS_Senden(&byte, 1);
}

void AS511Treiber::senden(uint8_t a, uint8_t b)
{
    senden(a);
    senden(b);
}

std::optional<uint8_t> AS511Treiber::empfangen()
{
    // The waiting time applies to each character, not to the whole answer, so a long answer may
    // take much longer than 500 ms.
    const std::optional<uint8_t> byte = m_context.zeichen_warten(ZeichenWartezeitMs);
    if (!byte)
        fehler(PlcFehler::Wartezeit);
    return byte;
}

bool AS511Treiber::erwarten(uint8_t erwartet)
{
    const std::optional<uint8_t> byte = empfangen();
    if (!byte)
        return false;
    return *byte == erwartet || fehler(PlcFehler::KeineVerbindung);
}

// The next byte is the refusal 0x0F (code 5), or nothing came (code 3).
bool AS511Treiber::ablehnung()
{
    const std::optional<uint8_t> byte = empfangen();
    if (!byte)
        return true;
    // fehler returns false, so its negation records the code and still yields true for a refusal.
    return *byte == REFUSAL && !fehler(PlcFehler::KeineVerbindung);
}

// Returns false so that a caller can record the code and fail in one expression.
bool AS511Treiber::fehler(PlcFehler code)
{
    m_fehler = code;
    return false;
}

} // namespace qvx::rt
