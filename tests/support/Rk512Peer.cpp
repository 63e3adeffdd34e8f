/*
 * Serves one line from a single thread that both takes requests and sends reactions. A request is
 * acknowledged, applied to the word memory at once and its reaction queued; when that falls due,
 * the thread sends it between two telegrams. Test code shares the words and the list of accepted
 * SENDs under the mutex, the counters and settings as atomics.
 */
#include "Rk512Peer.h"

#include "PtyPair.h"

#include <algorithm>
#include <chrono>
#include <deque>

namespace {

constexpr uint8_t STX = 0x02, ETX = 0x03, DLE = 0x10, NAK = 0x15;
constexpr uint8_t Fetch = 0x45, SendCommand = 0x41;
constexpr int HeaderBytes = 10;

} // namespace

Rk512Peer::Rk512Peer(const PtyPair &pty)
    : m_pty(pty)
    , m_thread([this] { run(); })
{
}

Rk512Peer::~Rk512Peer()
{
    m_stop = true;
    m_thread.join();
}

void Rk512Peer::setWord(int db, int dw, uint16_t value)
{
    std::lock_guard lock(m_mutex);
    m_words[{db, dw}] = value;
}

uint16_t Rk512Peer::word(int db, int dw) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_words.find({db, dw});
    return it == m_words.end() ? 0 : it->second;
}

std::vector<Rk512Peer::Send> Rk512Peer::sends() const
{
    std::lock_guard lock(m_mutex);
    return m_sends;
}

int Rk512Peer::readByte(int timeoutMs) const
{
    const QByteArray b = m_pty.read(1, timeoutMs);
    // The cast keeps a byte 0xFF at 255, distinct from the -1 of a timeout.
    return b.isEmpty() ? -1 : uint8_t(b[0]);
}

// Reactions wait in order for their time; requests are taken meanwhile.
void Rk512Peer::run()
{
    using Clock = std::chrono::steady_clock;
    std::deque<std::pair<Clock::time_point, QByteArray>> due;
    while (!m_stop) {
        if (!due.empty() && due.front().first <= Clock::now()) {
            reaction(due.front().second);
            due.pop_front();
            continue;
        }
        int wait = 50;
        // At least 1 ms, because a remainder rounded down to 0 would make the read return at once
        // and the loop spin; at most 50 ms, so that the stop flag is noticed soon.
        if (!due.empty())
            wait = int(std::clamp<long long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(due.front().first - Clock::now()).count(), 1, 50));
        // Whatever comes between telegrams and is not STX is skipped.
        if (readByte(wait) != STX)
            continue;
        m_pty.write(QByteArray(1, char(DLE)));
        const QByteArray request = telegram();
        if (request.size() < HeaderBytes) {
            m_pty.write(QByteArray(1, char(NAK)));
            continue;
        }
        m_pty.write(QByteArray(1, char(DLE)));
        due.emplace_back(Clock::now() + std::chrono::milliseconds(m_delayMs.load()), handle(request));
    }
}

QByteArray Rk512Peer::telegram() const
{
    QByteArray data;
    uint8_t bcc = 0;
    for (;;) {
        const int b = readByte(500);
        if (b < 0)
            return {};
        bcc ^= uint8_t(b);
        if (b != DLE) {
            data.append(char(b));
            continue;
        }
        const int next = readByte(500);
        if (next < 0)
            return {};
        bcc ^= uint8_t(next);
        if (next == DLE) {
            data.append(char(DLE));
        } else if (next == ETX) {
            // The check byte follows ETX and is not part of the sum; it may itself have the value
            // of DLE, so it is read without undoubling.
            const int check = readByte(500);
            return check == bcc ? data : QByteArray();
        } else {
            return {};
        }
    }
}

// The reaction telegram: STX, the partner's DLE, the data with DLE doubled,
// DLE ETX and the block check, the partner's DLE.
bool Rk512Peer::reaction(const QByteArray &data) const
{
    m_pty.write(QByteArray(1, char(STX)));
    if (readByte(1000) != DLE)
        return false;
    QByteArray line;
    for (char c : data) {
        line.append(c);
        if (uint8_t(c) == DLE)
            line.append(c);
    }
    line.append(char(DLE));
    line.append(char(ETX));
    uint8_t bcc = 0;
    for (char c : line)
        bcc ^= uint8_t(c);
    line.append(char(bcc));
    m_pty.write(line);
    return readByte(1000) == DLE;
}

// Needs the full ten header bytes, which run() checks before calling.
QByteArray Rk512Peer::handle(const QByteArray &request)
{
    const uint8_t command = uint8_t(request[2]);
    const int db = uint8_t(request[4]), dw = uint8_t(request[5]);
    // High byte first: 01 02 means 258 words.
    const int count = uint8_t(request[6]) << 8 | uint8_t(request[7]);
    // Four bytes lead each reaction, the last being the error code, 0 for success; fetched words
    // follow.
    QByteArray answer(4, '\0');
    std::lock_guard lock(m_mutex);
    // The range is half open: dw 10 with three words covers 10 to 12. A refused SEND stores
    // nothing and is missing from sends().
    if (command == SendCommand && db == m_refusedDb && m_refusedDw >= dw && m_refusedDw < dw + count) {
        ++m_refusedSends;
        answer[3] = char(0x0A);
    } else if (command == SendCommand) {
        Send send{db, dw, {}};
        // Stops at the last complete word received: a request of 16 bytes announcing four words
        // stores three.
        for (int i = 0; i < count && HeaderBytes + 2 * i + 1 < request.size(); ++i) {
            const uint16_t w = uint16_t(uint8_t(request[HeaderBytes + 2 * i]) << 8 | uint8_t(request[HeaderBytes + 2 * i + 1]));
            m_words[{db, dw + i}] = w;
            send.words.push_back(w);
        }
        m_sends.push_back(std::move(send));
    } else if (command == Fetch) {
        ++m_fetches;
        for (int i = 0; i < count; ++i) {
            const auto it = m_words.find({db, dw + i});
            const uint16_t w = it == m_words.end() ? 0 : it->second;
            answer.append(char(w >> 8));
            answer.append(char(w & 0xFF));
        }
    }
    return answer;
}
