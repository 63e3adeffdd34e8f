#pragma once

#include <cstdint>

namespace qvx::rt {

// Every outcome a driver or the communication thread can report
// (Treiberfehler). The numbers are those the debug panel, the journal and the
// language files know; PlcFehlerText turns them into text.
enum class PlcFehler : uint16_t {
    Fehlerfrei = 0,
    AdresseZuGross = 1,         // FehlerAdresse
    AdresseZuKlein = 2,         // FehlerAdresse
    Wartezeit = 3,              // no answer in time
    PufferUeberlauf = 4,
    KeineVerbindung = 5,
    Blocklaenge = 6,            // FehlerLaenge
    DBZuGross = 7,              // FehlerDB
    DWZuGross = 8,              // FehlerAdresse
    Kopfdaten = 9,
    Buchhalter = 10,
    SpsBeschaeftigt = 11,
    Pruefsumme = 12,
    Wertebereich = 13,
    SlaveAdresse = 14,
    Funktionscode = 15,
    Initialisierung = 16,
    AdresseFalsch = 17,         // FehlerAdresse
    Profibus = 18,
    Allgemein = 19,
    StopModus = 20,
    Synchron = 21,
    Unbekannt = 22,
    Datenlaenge = 23,
    MpiKeineRueckmeldung = 24,
    MpiCpuNichtVerfuegbar = 25,
    MpiCpuUnbekannt = 26,
    MpiBoxNichtAktiv = 27,
    Telegrammzaehler = 28,      // echoed counter differs
    ServerNichtGefunden = 29,
    TcpAllgemein = 30,
    TcpSenden = 31,
    TcpEmpfangen = 32,
    TcpVerbindungsaufbau = 33,
    TcpVerbindungsabbau = 34,
    TcpNichtAkzeptiert = 35,
    TcpLookup = 36,
    TcpDaten = 37,
    HostlinkRunModus = 38,
    HostlinkMonitorModus = 39,
    HostlinkProm = 40,
    HostlinkAdressueberlauf = 41,
    HostlinkProgramModus = 42,
    HostlinkDebugModus = 43,
    HostlinkLocalModus = 44,
    HostlinkParitaet = 45,
    HostlinkRahmen = 46,
    HostlinkUeberlauf = 47,
    HostlinkFcs = 48,
    HostlinkFormat = 49,
    HostlinkDatenbereich = 50,
    HostlinkBefehl = 51,
    HostlinkRahmenlaenge = 52,
    HostlinkSpeicher = 53,
    HostlinkIoTabelle = 54,
    HostlinkCpu = 55,
    HostlinkSpeichereinheit = 56,
    HostlinkSchreibschutz = 57,
    HostlinkA0Paritaet = 58,
    HostlinkA1Rahmen = 59,
    HostlinkA2Ueberlauf = 60,
    HostlinkA3Fcs = 61,
    HostlinkA4Format = 62,
    HostlinkA5Format = 63,
    HostlinkA8Rahmenlaenge = 64,
    HostlinkUnbekannt = 65,
    HostlinkBereichDM = 66,     // FehlerAdresse
    HostlinkBereichIR = 67,     // FehlerAdresse
    HostlinkBereichAR = 68,     // FehlerAdresse
    HostlinkBereichHR = 69,     // FehlerAdresse
    HostlinkBereichLR = 70,     // FehlerAdresse
    HostlinkBereichGlobal = 71, // FehlerAdresse
    KeineDaten = 72,            // this coupling exchanges no data
};
inline constexpr uint16_t PlcFehlerHoechster = 72;

// Who found the error (Fehlerquelle).
enum class PlcFehlerquelle : uint16_t {
    Keine = 0,
    Runtime = 1,
    Treiber = 2,
    Profibusmodul = 3,
    Steuerung = 4,
};

// The outcome of one driver call: the code, its source and the failing
// address that some codes name in their message.
struct PlcStatus {
    PlcFehler Treiberfehler = PlcFehler::Fehlerfrei;
    PlcFehlerquelle Fehlerquelle = PlcFehlerquelle::Keine;
    uint16_t FehlerDB = 0;
    uint16_t FehlerAdresse = 0;
    uint16_t FehlerLaenge = 0;

    bool ok() const { return Treiberfehler == PlcFehler::Fehlerfrei; }
    uint16_t code() const { return static_cast<uint16_t>(Treiberfehler); }
    uint16_t source() const { return static_cast<uint16_t>(Fehlerquelle); }
    bool operator==(const PlcStatus &) const = default;

    static PlcStatus fehler(PlcFehler code, PlcFehlerquelle quelle)
    {
        PlcStatus s;
        s.Treiberfehler = code;
        s.Fehlerquelle = quelle;
        return s;
    }
};

} // namespace qvx::rt
