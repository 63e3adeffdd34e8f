#pragma once

#include "PtyPair.h"

#include <atomic>
#include <thread>

// A serial line as slow as a real one: a relay hands the bytes of the
// program's pseudo-terminal pair to a second one, and back, each byte no
// sooner than its time at `baud` (10 bits a byte) after the one before. The
// peer (a Modbus server) talks through peerFd(); nobody else reads the
// program's pair while the relay lives.
class GetakteteLeitung {
public:
    GetakteteLeitung(const PtyPair &programm, int baud);
    ~GetakteteLeitung();
    GetakteteLeitung(const GetakteteLeitung &) = delete;
    GetakteteLeitung &operator=(const GetakteteLeitung &) = delete;

    bool ok() const { return m_programm.ok() && m_peer >= 0 && m_relais >= 0; }
    int peerFd() const { return m_peer; }

private:
    void weiterreichen(int von, int nach);

    const PtyPair &m_programm;
    int m_peer = -1;    // the peer's side of the second pair
    int m_relais = -1;  // the relay's side of it, a raw terminal
    const long m_byteNs;
    std::atomic<bool> m_ende{false};
    std::thread m_hin, m_zurueck;
};
