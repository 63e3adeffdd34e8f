#pragma once

#include <cstdint>

namespace qvx::rt {

// The serial I/O and LED panel on COM3: the calls of
// the main form's start-up and shutdown. Stand-in: no port is opened and
// nothing is sent.
class Seitenports {
public:
    Seitenports() = default;
    Seitenports(const Seitenports &) = delete;
    Seitenports &operator=(const Seitenports &) = delete;
    virtual ~Seitenports();

    // Opens the I/O panel's port and asks for the panel; closed again when it does not answer.
    virtual void IOPortOpen() {}
    // Sends the output byte (bits 3 and 4: the key table state).
    virtual void IOSendOutVar(uint32_t OutOutVar) {}
    // Sends the LED word.
    virtual void IOSendLedVar(uint32_t LEDOutVar) {}
    // Empties and closes the I/O panel's port when it is open.
    virtual void IOPortClose() {}

    bool IOOpen = false;
};

} // namespace qvx::rt
