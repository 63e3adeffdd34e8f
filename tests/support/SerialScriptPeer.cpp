/*
 * Plays a scripted device on a pseudo-terminal: start() launches a thread whose run() takes the
 * steps in order, reading a request, recording it and writing the answer computed from it. The
 * steps have to be added before start(), since the thread walks m_steps without a lock. The mutex
 * guards only m_requests; m_stop, m_done and m_failed cross the threads as atomics.
 */
#include "SerialScriptPeer.h"

#include "PtyPair.h"

#include <chrono>

SerialScriptPeer::SerialScriptPeer(const PtyPair &pty)
    : m_pty(pty)
{
}

SerialScriptPeer::~SerialScriptPeer()
{
    // Cuts a pending read short at its next check; a std::thread destroyed while still joinable
    // would terminate the program.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

SerialScriptPeer &SerialScriptPeer::step(int count, const QByteArray &answer, int delayMs)
{
    return step(count, [answer](const QByteArray &) { return answer; }, delayMs);
}

SerialScriptPeer &SerialScriptPeer::step(int count, Antwort answer, int delayMs)
{
    m_steps.push_back({count, {}, std::move(answer), delayMs});
    return *this;
}

SerialScriptPeer &SerialScriptPeer::stepUntil(const QByteArray &endMark, Antwort answer, int delayMs)
{
    m_steps.push_back({0, endMark, std::move(answer), delayMs});
    return *this;
}

void SerialScriptPeer::start()
{
    m_thread = std::thread([this] { run(); });
}

bool SerialScriptPeer::finish(int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_done && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // run() sets m_failed before m_done, so the verdict is final once m_done is seen.
    return m_done && !m_failed;
}

std::vector<QByteArray> SerialScriptPeer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void SerialScriptPeer::run()
{
    for (const Step &step : m_steps) {
        const QByteArray request = readRequest(step);
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
        }
        const bool complete = step.endMark.isEmpty() ? request.size() == step.count : request.endsWith(step.endMark);
        if (!complete || m_stop) {
            m_failed = true;
            break;
        }
        if (step.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(step.delayMs));
        const QByteArray answer = step.answer(request);
        if (!answer.isEmpty())
            m_pty.write(answer);
    }
    m_done = true;
}

QByteArray SerialScriptPeer::readRequest(const Step &step) const
{
    QByteArray request;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_requestWaitMs);
    auto complete = [&] { return step.endMark.isEmpty() ? request.size() >= step.count : request.endsWith(step.endMark); };
    // With an end mark it asks for one byte at a time, so bytes of the next request stay unread.
    // By count it asks for what is missing: 3 after 5 of 8.
    while (!complete() && std::chrono::steady_clock::now() < end && !m_stop)
        request += m_pty.read(step.endMark.isEmpty() ? int(step.count - request.size()) : 1, 20);
    return request;
}
