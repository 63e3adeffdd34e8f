#pragma once

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class PtyPair;

// A PLC with data blocks on the controller side of a pseudo-terminal that
// serves the 3964R procedure with RK512 FETCH and SEND telegrams for as long
// as it lives, in a thread of the test. Words are held as the PLC holds them
// (high byte first on the line).
class Rk512Peer {
public:
    explicit Rk512Peer(const PtyPair &pty);
    ~Rk512Peer();
    Rk512Peer(const Rk512Peer &) = delete;
    Rk512Peer &operator=(const Rk512Peer &) = delete;

    void setWord(int db, int dw, uint16_t value);
    uint16_t word(int db, int dw) const;

    // A SEND the peer took: data block, first data word and the words.
    struct Send {
        int db = 0, dw = 0;
        std::vector<uint16_t> words;
    };
    std::vector<Send> sends() const;
    int fetches() const { return m_fetches; }
    // Each reaction goes out this long after its request; the 3964R link
    // takes further requests meanwhile, whose reactions follow in order.
    void setReactionDelayMs(int ms) { m_delayMs = ms; }
    // A SEND covering this word is refused with reaction error 0x0A (the
    // block missing there); -1 refuses none.
    void refuseWritesTo(int db, int dw)
    {
        m_refusedDb = db;
        m_refusedDw = dw;
    }
    int refusedSends() const { return m_refusedSends; }

private:
    void run();
    // One telegram after STX: the data with DLE undoubled; empty when broken.
    QByteArray telegram() const;
    bool reaction(const QByteArray &data) const;
    QByteArray handle(const QByteArray &request);
    int readByte(int timeoutMs) const;

    const PtyPair &m_pty;
    mutable std::mutex m_mutex;
    std::map<std::pair<int, int>, uint16_t> m_words;  // guarded by m_mutex
    std::vector<Send> m_sends;                          // guarded by m_mutex
    std::atomic<int> m_fetches{0};
    std::atomic<int> m_delayMs{0};
    std::atomic<int> m_refusedDb{-1}, m_refusedDw{-1};
    std::atomic<int> m_refusedSends{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
