#pragma once

#include "TComm.h"

#include <QByteArray>

#include <cstdint>

namespace qvx::rt {

// The serial I/O and LED panel on COM3, driven from the main thread
// and optional. The panel answers requests of
// "Leds", a command byte and its data; every wait for an answer is bounded.
class Seitenports {
public:
    // The panel's port number.
    static constexpr int PanelPort = 3;
    // How long an answer of the panel is waited for.
    static constexpr int AntwortMs = 1000;

    Seitenports() = default;
    Seitenports(const Seitenports &) = delete;
    Seitenports &operator=(const Seitenports &) = delete;
    virtual ~Seitenports();

    // ---- I/O and LED panel ----
    // Opens the panel's port (38400 baud, 8N1) and greets the panel; `IOOpen`
    // when it answered well, otherwise the port is closed again.
    bool IOPortOpen(int port);
    // Command 1: the LED word (bits 0..15 F1..F16, bit 16 the "I" LED).
    void IOSendLedVar(uint32_t LEDOutVar);
    // Command 3: bits 3 and 4 of the output word are set from the key table
    // state first, then its low byte goes out. Nothing changes while the
    // panel is not in use.
    void IOSendOutVar(uint32_t &OutOutVar, uint8_t KeyTableState);
    // Commands 2, 4 and 5: read back into LEDInVar, OutInVar and InInVar.
    void IOReadLEDVar();
    void IOReadOutVar();
    void IOReadInVar();
    // Empties and closes the panel's port when the panel is in use.
    void IOPortClose();

    // Writes a request; an exchange is under way until IOReceive.
    void IOSend(const QByteArray &buffer);
    // Waits for an answer of exactly `count` bytes and reads it into `buffer`;
    // false when fewer or more came.
    bool IOReceive(QByteArray &buffer, int count);

    TComm IOComPort;
    bool IOOpen = false;
    bool IORunning = false;
    uint32_t LEDInVar = 0;
    uint32_t OutInVar = 0;
    uint32_t InInVar = 0;

private:
    // The panel is in use and no exchange is under way.
    bool bereit() const;
    // One exchange: request "Leds", `befehl`, `daten`; the answer of
    // `antwortLaenge` bytes into `antwort`. False when the panel did not
    // answer in full.
    bool austausch(uint8_t befehl, const QByteArray &daten, int antwortLaenge, QByteArray *antwort = nullptr);
    // The read-back commands: the answer's byte 6 on, when status and command fit.
    bool zuruecklesen(uint8_t befehl, int antwortLaenge, uint32_t &wert);
    void eingangVerwerfen();
};

} // namespace qvx::rt
