#pragma once

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

class PtyPair;

// A Hostlink PLC of one unit on the controller side of a pseudo-terminal:
// it answers "SC", the read commands and the write commands from a memory of
// words (index = area * 10000 + address, the image's numbering) for as long
// as it lives. Each answer goes out a settable time after its request came
// in, in the order of the requests, also when that is after the requester
// gave up waiting.
class HostlinkPeer {
public:
    HostlinkPeer(const PtyPair &pty, int unit);
    ~HostlinkPeer();
    HostlinkPeer(const HostlinkPeer &) = delete;
    HostlinkPeer &operator=(const HostlinkPeer &) = delete;

    void setWord(int index, uint16_t value);
    uint16_t word(int index) const;
    // From the request's end to the answer; at once unless set.
    void setDelayMs(int ms) { m_delayMs = ms; }
    // A dead line: requests neither reach the PLC nor get an answer.
    void setDead(bool dead) { m_dead = dead; }
    // Writes covering this word get end code 01 (not executable); -1 refuses none.
    void refuseWritesTo(int index) { m_refused = index; }
    int refusedWrites() const { return m_refusedWrites; }
    // Requests with this two-letter command so far.
    int requests(const QByteArray &command) const;

private:
    // The answer line to a request line; empty for another unit.
    QByteArray answer(const QByteArray &request);
    void run();

    const PtyPair &m_pty;
    const int m_unit;
    std::atomic<int> m_delayMs{0};
    std::atomic<bool> m_dead{false};
    std::atomic<int> m_refused{-1};
    std::atomic<int> m_refusedWrites{0};
    mutable std::mutex m_mutex;
    std::map<int, uint16_t> m_words;           // guarded by m_mutex
    std::map<QByteArray, int> m_requests;      // guarded by m_mutex
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
