/*
 * Opens a second pseudo-terminal pair and copies bytes between it and the program's pair in two
 * threads, one for each direction. Both threads run the same paced loop and share only the end
 * flag and the descriptors.
 */
#include "GetakteteLeitung.h"

#include <algorithm>
#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

GetakteteLeitung::GetakteteLeitung(const PtyPair &programm, int baud)
    : m_programm(programm)
    , m_byteNs(10L * 1000000000L / baud)
{
    // Raw mode keeps the terminal from echoing or translating the relayed binary bytes.
    termios roh{};
    cfmakeraw(&roh);
    if (!m_programm.ok() || ::openpty(&m_peer, &m_relais, nullptr, &roh, nullptr) != 0) {
        m_peer = m_relais = -1;
        return;
    }
    m_hin = std::thread([this] { weiterreichen(m_programm.controller(), m_relais); });
    m_zurueck = std::thread([this] { weiterreichen(m_relais, m_programm.controller()); });
}

GetakteteLeitung::~GetakteteLeitung()
{
    // Both threads must have ended before the descriptors they use are closed.
    m_ende = true;
    if (m_hin.joinable())
        m_hin.join();
    if (m_zurueck.joinable())
        m_zurueck.join();
    if (m_peer >= 0)
        ::close(m_peer);
    if (m_relais >= 0)
        ::close(m_relais);
}

// Byte by byte, each at the earliest one byte time after the one before.
void GetakteteLeitung::weiterreichen(int von, int nach)
{
    using Uhr = std::chrono::steady_clock;
    Uhr::time_point frei = Uhr::now();
    while (!m_ende) {
        pollfd p{von, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        // A hang-up makes poll return at once without data; the pause keeps the loop from
        // spinning.
        if (!(p.revents & POLLIN)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        unsigned char puffer[256];
        const ssize_t n = ::read(von, puffer, sizeof puffer);
        for (ssize_t k = 0; k < n && !m_ende; ++k) {
            // After an idle time the line is free now; within a burst the next slot counts from
            // the last one, at 9600 baud 1041666 ns later.
            frei = std::max(frei + std::chrono::nanoseconds(m_byteNs), Uhr::now());
            std::this_thread::sleep_until(frei);
            if (::write(nach, &puffer[k], 1) != 1)
                break;
        }
    }
}
