#pragma once

#include <QByteArray>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class PtyPair;

// A PLC or interface module on the controller side of a pseudo-terminal,
// played from a script in a thread of the test: each step reads a request
// (a fixed number of bytes, or up to an end mark), then answers it.
class SerialScriptPeer {
public:
    using Antwort = std::function<QByteArray(const QByteArray &request)>;

    explicit SerialScriptPeer(const PtyPair &pty);
    ~SerialScriptPeer();
    SerialScriptPeer(const SerialScriptPeer &) = delete;
    SerialScriptPeer &operator=(const SerialScriptPeer &) = delete;

    // Reads `count` bytes, then writes `answer` after `delayMs`.
    SerialScriptPeer &step(int count, const QByteArray &answer, int delayMs = 0);
    SerialScriptPeer &step(int count, Antwort answer, int delayMs = 0);
    // Reads until the bytes read end with `endMark`.
    SerialScriptPeer &stepUntil(const QByteArray &endMark, Antwort answer, int delayMs = 0);

    // How long a step waits for its request (3 s unless set).
    void setRequestWaitMs(int ms) { m_requestWaitMs = ms; }
    void start();
    // Waits for the script's end; false when a request did not come in time.
    bool finish(int timeoutMs = 5000);
    // The requests, one per step taken so far.
    std::vector<QByteArray> requests() const;

private:
    struct Step {
        int count = 0;
        QByteArray endMark;
        Antwort answer;
        int delayMs = 0;
    };
    void run();
    QByteArray readRequest(const Step &step) const;

    const PtyPair &m_pty;
    int m_requestWaitMs = 3000;
    std::vector<Step> m_steps;
    std::thread m_thread;
    std::atomic<bool> m_done{false}, m_failed{false}, m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_requests;
};
