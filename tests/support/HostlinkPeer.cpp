/*
 * Plays the PLC's side of a Hostlink line in a thread of its own. The thread collects bytes into a
 * request line, works out the answer at once against the word memory, and queues it until its
 * sending time. Test code reaches the same memory and the request counts through the mutex, while
 * the switches for delay, dead line and refusal are atomics.
 */
#include "HostlinkPeer.h"

#include "PtyPair.h"

#include <chrono>
#include <deque>
#include <iterator>
#include <utility>

namespace {

struct Area {
    const char *read;
    const char *write;
};
constexpr Area Areas[] = {{"RD", "WD"}, {"RR", "WR"}, {"RJ", "WJ"}, {"RH", "WH"}, {"RL", "WL"}};

// The FCS is the XOR of all characters from the "@" on, as two upper-case hex digits: "@00SC00"
// gives 0x40 ^ 0x53 ^ 0x43 = 0x50, since the zeros cancel out, and so the line ends in "50*" and
// CR.
QByteArray withFcs(const QByteArray &text)
{
    uint8_t x = 0;
    for (char c : text)
        x ^= uint8_t(c);
    return text + QByteArray::number(x, 16).toUpper().rightJustified(2, '0') + "*\r";
}

} // namespace

// The thread starts here and uses the other members at once, so m_thread has to stay the last
// member declared.
HostlinkPeer::HostlinkPeer(const PtyPair &pty, int unit)
    : m_pty(pty)
    , m_unit(unit)
    , m_thread([this] { run(); })
{
}

HostlinkPeer::~HostlinkPeer()
{
    m_stop = true;
    m_thread.join();
}

void HostlinkPeer::setWord(int index, uint16_t value)
{
    std::lock_guard lock(m_mutex);
    m_words[index] = value;
}

uint16_t HostlinkPeer::word(int index) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_words.find(index);
    return it == m_words.end() ? 0 : it->second;
}

int HostlinkPeer::requests(const QByteArray &command) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_requests.find(command);
    return it == m_requests.end() ? 0 : it->second;
}

// "@", unit, command, parameters, FCS, "*", CR: the answer with the same
// unit and command, end code 00 and the words read; a command the PLC does
// not know gets end code 16.
QByteArray HostlinkPeer::answer(const QByteArray &request)
{
    const QByteArray unit = QByteArray::number(m_unit).rightJustified(2, '0');
    // Nine characters are the shortest request: "@", two each for unit, command and FCS, then "*"
    // and CR.
    if (request.size() < 9 || request[0] != '@' || request.mid(1, 2) != unit)
        return {};
    const QByteArray command = request.mid(3, 2);
    const QByteArray parameters = request.mid(5, request.size() - 5 - 4);
    std::lock_guard lock(m_mutex);
    ++m_requests[command];
    const QByteArray head = "@" + unit + command;
    if (command == "SC")
        return withFcs(head + "00");
    for (int area = 0; area < int(std::size(Areas)); ++area) {
        const int address = parameters.left(4).toInt();
        if (command == Areas[area].read) {
            const int count = parameters.mid(4, 4).toInt();
            QByteArray data;
            for (int i = 0; i < count; ++i) {
                const auto it = m_words.find(area * 10000 + address + i);
                data += QByteArray::number(it == m_words.end() ? 0 : it->second, 16).toUpper().rightJustified(4, '0');
            }
            return withFcs(head + "00" + data);
        }
        if (command == Areas[area].write) {
            const QByteArray digits = parameters.mid(4);
            // Offset of the refused word within this write. With 10005 refused, a "WR" of three
            // words from address 3 gives 10005 - 10000 - 3 = 2, and 4 * 2 + 4 = 12 digits are
            // there, so the whole write is refused and nothing is stored.
            const int refused = m_refused - area * 10000 - address;
            if (refused >= 0 && 4 * refused + 4 <= digits.size()) {
                ++m_refusedWrites;
                return withFcs(head + "01");
            }
            for (int i = 0; 4 * i + 4 <= digits.size(); ++i)
                m_words[area * 10000 + address + i] = uint16_t(digits.mid(4 * i, 4).toUInt(nullptr, 16));
            return withFcs(head + "00");
        }
    }
    return withFcs(head + "16");
}

void HostlinkPeer::run()
{
    using Clock = std::chrono::steady_clock;
    std::deque<std::pair<Clock::time_point, QByteArray>> due;
    QByteArray line;
    while (!m_stop) {
        // With answers waiting, the read gives up after 1 ms so that they leave on time; otherwise
        // 20 ms bounds how long the destructor waits for the stop flag.
        const QByteArray got = m_pty.read(1, due.empty() ? 20 : 1);
        if (!got.isEmpty()) {
            line += got;
            if (line.endsWith("*\r") && m_dead) {
                line.clear();
            } else if (line.endsWith("*\r")) {
                // Starting at the last "@" drops noise or an unfinished request before it.
                const int start = int(line.lastIndexOf('@'));
                const QByteArray a = start < 0 ? QByteArray() : answer(line.mid(start));
                if (!a.isEmpty())
                    due.emplace_back(Clock::now() + std::chrono::milliseconds(m_delayMs.load()), a);
                line.clear();
            }
        }
        // Only the front is looked at, so a delay shortened later cannot let an answer overtake an
        // earlier one.
        while (!due.empty() && due.front().first <= Clock::now()) {
            m_pty.write(due.front().second);
            due.pop_front();
        }
    }
}
