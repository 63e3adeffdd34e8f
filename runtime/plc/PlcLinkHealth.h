#pragma once

#include <cstdint>

namespace qvx::rt {

// How the link to the PLC is doing, as data the shell and the debug panel read.
// The communication thread keeps it; Schrittzaehler is the link's life counter.
struct PlcLinkHealth {
    bool ThreadLaeuft = false;     // the communication thread's body runs
    bool Verbunden = false;        // the link is up: connected, and no loss since the last good transfer
    int32_t Schrittzaehler = 0;    // poll steps (life counter)
    int32_t FehlerInFolge = 0;     // failed steps in a row
    int32_t FehlerGesamt = 0;      // failed steps since start
    int32_t Schrittzeit = 0;       // ms of the last step
    int32_t Zykluszeit = 0;        // ms of the last full pass over the read blocks
    int32_t Durchlaeufe = 0;       // full passes over the read blocks
    uint16_t Treiberfehler = 0;    // current driver error code, 0 = none
    uint16_t Fehlerquelle = 0;     // error source 0..4
    uint16_t FehlerDB = 0;         // failing address some drivers record
    uint16_t FehlerAdresse = 0;
    uint16_t FehlerLaenge = 0;
    int32_t RingVoll = 0;          // orders that found the write ring full (kept, not lost)
    int32_t AuftraegeVerworfen = 0; // write orders given up after repeated failures
    int32_t Ausnahmen = 0;         // driver calls that ended in an exception
};

} // namespace qvx::rt
