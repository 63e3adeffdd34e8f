#pragma once

#include "PlcStatus.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace qvx::rt {

// The binary telegrams of the serial Profibus DP module: a request is
// counter, command, three parameter bytes, the data of a write and the
// Modbus CRC; an answer is status, a kept byte, the echoed counter, for a
// read the echoed address, count and data, and the CRC.
class ProfibusTelegramm {
public:
    enum Befehl : uint8_t { Start = 0, Schreiben = 1, Lesen = 2 };
    static constexpr int KurzeAntwort = 5;

    static std::vector<uint8_t> anfrage(uint8_t zaehler, Befehl befehl, uint8_t p1, uint8_t p2, uint8_t p3,
                                        const std::vector<uint8_t> &daten = {});
    // The length of a whole answer to the command.
    static int erwarteteLaenge(Befehl befehl, int anzahl);
    // The answer is whole: it has the expected length, or it is a short
    // answer whose CRC checks.
    static bool vollstaendig(const std::vector<uint8_t> &antwort, int erwartet);
    // Checks a received answer against its request; the words of a good
    // read go into `daten`.
    static PlcStatus auswerten(const std::vector<uint8_t> &antwort, const std::vector<uint8_t> &anfrage,
                               std::vector<uint8_t> *daten);
    // Source and code of a status byte.
    static PlcStatus status(uint8_t statusbyte);
    // The start telegram's time-out: a unit in ms and a count.
    static std::pair<uint8_t, uint8_t> zeitcode(int timeoutMs);
};

} // namespace qvx::rt
