/*
 * Builds request telegrams for the Profibus module and judges the answers, without touching the
 * port or keeping state. anfrage makes the bytes to send, erwarteteLaenge and vollstaendig tell a
 * receiver when to stop collecting, and auswerten compares the answer with the request that caused
 * it.
 */
#include "ProfibusTelegramm.h"

#include "ModbusCrc.h"

#include <algorithm>
#include <array>

namespace qvx::rt {

namespace {

constexpr int AnfrageKopf = 5;
constexpr int LeseKopf = 6;

constexpr std::array<PlcFehlerquelle, 4> Quellen{PlcFehlerquelle::Keine, PlcFehlerquelle::Steuerung,
                                                 PlcFehlerquelle::Profibusmodul, PlcFehlerquelle::Treiber};
constexpr std::array<PlcFehler, 11> Codes{
    PlcFehler::Fehlerfrei,  PlcFehler::Pruefsumme,    PlcFehler::PufferUeberlauf, PlcFehler::Wertebereich,
    PlcFehler::SlaveAdresse, PlcFehler::Funktionscode, PlcFehler::Initialisierung, PlcFehler::Wartezeit,
    PlcFehler::AdresseFalsch, PlcFehler::Blocklaenge,  PlcFehler::Profibus,
};

PlcStatus treiber(PlcFehler code)
{
    return PlcStatus::fehler(code, PlcFehlerquelle::Treiber);
}

} // namespace

std::vector<uint8_t> ProfibusTelegramm::anfrage(uint8_t zaehler, Befehl befehl, uint8_t p1, uint8_t p2, uint8_t p3,
                                                const std::vector<uint8_t> &daten)
{
    std::vector<uint8_t> t;
    t.reserve(AnfrageKopf + daten.size() + 2);
    for (uint8_t b : {zaehler, uint8_t(befehl), p1, p2, p3})
        t.push_back(b);
    for (uint8_t b : daten)
        t.push_back(b);
    // Two more bytes make room for the CRC; append gets the length without them.
    t.resize(t.size() + 2);
    ModbusCrc::append(t.data(), int(t.size()) - 2);
    return t;
}

int ProfibusTelegramm::erwarteteLaenge(Befehl befehl, int anzahl)
{
    // A read answer has 6 bytes before the words and 2 of CRC after them: 11 words make 30 bytes.
    return befehl == Lesen ? 2 * anzahl + 8 : KurzeAntwort;
}

bool ProfibusTelegramm::vollstaendig(const std::vector<uint8_t> &antwort, int erwartet)
{
    const int n = int(antwort.size());
    return n >= erwartet || (n == KurzeAntwort && ModbusCrc::valid(antwort.data(), n));
}

PlcStatus ProfibusTelegramm::status(uint8_t statusbyte)
{
    // The low six bits index Codes, the top two Quellen: 0x47 gives code 7, Wartezeit, from source
    // 1, Steuerung.
    const int code = statusbyte & 0x3F;
    // A status we do not know is no success.
    const PlcFehler fehler = code < int(Codes.size()) ? Codes[code] : PlcFehler::Unbekannt;
    return PlcStatus::fehler(fehler, Quellen[statusbyte >> 6]);
}

PlcStatus ProfibusTelegramm::auswerten(const std::vector<uint8_t> &antwort, const std::vector<uint8_t> &anfrage,
                                       std::vector<uint8_t> *daten)
{
    if (antwort.empty())
        return treiber(PlcFehler::Wartezeit);
    // The lengths are checked first because the steps below index both telegrams.
    if (antwort.size() < 3 || anfrage.size() < AnfrageKopf + 2 ||
        !ModbusCrc::valid(antwort.data(), int(antwort.size())))
        return treiber(PlcFehler::Pruefsumme);
    if (antwort[2] != anfrage[0])
        return treiber(PlcFehler::Telegrammzaehler);
    // The status is judged before the length because a refused read may come as a short answer,
    // which has no address or data.
    const PlcStatus s = status(antwort[0]);
    if (!s.ok() || anfrage[1] != Lesen)
        return s;
    const int anzahl = anfrage[4];
    if (int(antwort.size()) < erwarteteLaenge(Lesen, anzahl))
        return treiber(PlcFehler::Blocklaenge);
    if (antwort[3] != anfrage[2] || antwort[4] != anfrage[3])
        return treiber(PlcFehler::AdresseFalsch);
    if (antwort[5] != anfrage[4])
        return treiber(PlcFehler::Blocklaenge);
    if (daten)
        daten->assign(antwort.begin() + LeseKopf, antwort.begin() + LeseKopf + 2 * anzahl);
    return s;
}

std::pair<uint8_t, uint8_t> ProfibusTelegramm::zeitcode(int timeoutMs)
{
    // Picks the finest unit whose count fits one byte: 1000 ms gives 250 units of 4 ms, 2000 ms
    // gives 200 of 10 ms, 3000 ms gives 30 of 100 ms. From 25.5 s on the count stays at 255.
    if (timeoutMs < 1024)
        return {4, uint8_t(timeoutMs / 4)};
    if (timeoutMs / 10 >= 256)
        return {100, uint8_t(std::min(timeoutMs / 100, 255))};
    return {10, uint8_t(timeoutMs / 10)};
}

} // namespace qvx::rt
