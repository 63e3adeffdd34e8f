/*
 * Carries Modbus frames over a non-blocking TCP socket, with poll providing the timed waits.
 * connectTo resolves the host and tries its addresses until one connects; send and receive then
 * use that socket until close or until the peer ends the connection. A descriptor of -1 means not
 * connected, and m_closedByPeer remembers why, so that later calls report Disconnected rather than
 * NotConnected. checkFrame uses the header to sort out answers that belong to another request.
 */
#include "ModbusTcpTransport.h"

#include "GTCUnit.h"
#include "ModbusPdu.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qvx::rt {

namespace {

// Upper limit of one wait while connecting, so that the stop callback is asked again about every
// 20 ms.
constexpr int WaitSliceMs = 20;

bool isDisconnect(int error)
{
    return error == EPIPE || error == ECONNRESET || error == ENOTCONN || error == ECONNABORTED;
}

} // namespace

ModbusTcpTransport::~ModbusTcpTransport()
{
    close();
}

void ModbusTcpTransport::close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    // Resetting the descriptor makes a second close harmless and keeps a reused descriptor number
    // from being closed by mistake.
    m_socket = -1;
}

void ModbusTcpTransport::peerClosed()
{
    close();
    // Set after close, and cleared only by the next connectTo.
    m_closedByPeer = true;
}

ModbusResult ModbusTcpTransport::connectTo(const QString &host, uint16_t port, int timeoutMs,
                                           const std::function<bool()> &stop)
{
    close();
    m_closedByPeer = false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *addresses = nullptr;
    const QByteArray name = host.trimmed().toLocal8Bit();
    const QByteArray service = QByteArray::number(port);
    if (name.isEmpty() || ::getaddrinfo(name.constData(), service.constData(), &hints, &addresses) != 0)
        return ModbusResult::LookupFailed;

    // One deadline serves all addresses: if the first uses 1000 of 3000 ms, the second gets the
    // remaining 2000. A negative timeout counts as 0.
    const uint64_t end = GetTick64() + uint64_t(std::max(timeoutMs, 0));
    ModbusResult result = ModbusResult::ConnectFailed;
    for (addrinfo *a = addresses; a; a = a->ai_next) {
        const uint64_t now = GetTick64();
        if (now >= end) {
            result = ModbusResult::Timeout;
            break;
        }
        result = connectAddress(a->ai_addr, a->ai_addrlen, int(end - now), stop);
        // Other failures move on to the next address, so the caller sees the result of the last
        // attempt.
        if (result == ModbusResult::Ok || result == ModbusResult::Stopped)
            break;
    }
    ::freeaddrinfo(addresses);
    return result;
}

ModbusResult ModbusTcpTransport::connectAddress(const void *address, unsigned addressLength, int timeoutMs,
                                                const std::function<bool()> &stop)
{
    m_socket = ::socket(static_cast<const sockaddr *>(address)->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC,
                        0);
    if (m_socket < 0)
        return ModbusResult::ConnectFailed;
    // Requests are small and each waits for its answer, so they should leave at once instead of
    // being held back for more data.
    const int one = 1;
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(m_socket, static_cast<const sockaddr *>(address), addressLength) != 0) {
        // On a non-blocking socket EINPROGRESS means the connection is still being made; other
        // errors are final for this address.
        if (errno != EINPROGRESS) {
            close();
            return ModbusResult::ConnectFailed;
        }
        const uint64_t end = GetTick64() + uint64_t(timeoutMs);
        for (;;) {
            if (stop && stop()) {
                close();
                return ModbusResult::Stopped;
            }
            const uint64_t now = GetTick64();
            if (now >= end) {
                close();
                return ModbusResult::Timeout;
            }
            if (waitFor(POLLOUT, int(std::min<uint64_t>(end - now, WaitSliceMs))))
                break;
        }
        int error = 0;
        socklen_t length = sizeof error;
        // A socket also becomes writable when its connection attempt fails, so only SO_ERROR tells
        // success from failure.
        if (::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            close();
            return ModbusResult::ConnectFailed;
        }
    }
    return ModbusResult::Ok;
}

bool ModbusTcpTransport::waitFor(short events, int ms) const
{
    pollfd p{m_socket, events, 0};
    int n;
    do {
        // A negative time would make poll wait forever, hence the lower bound of 0. A wait broken
        // by a signal starts again with the full time.
        n = ::poll(&p, 1, std::max(ms, 0));
    } while (n < 0 && errno == EINTR);
    // Also true for an error or hang-up on the socket, which the caller's next socket call then
    // reports.
    return n > 0;
}

void ModbusTcpTransport::buildHeader(uint8_t *frame, int pduLength)
{
    ModbusPdu::putWord(frame, TransactionId);
    ModbusPdu::putWord(frame + 2, 0);
    // The length field counts the unit id as well as the PDU: a PDU of 5 bytes gives 6.
    ModbusPdu::putWord(frame + 4, static_cast<uint16_t>(pduLength + 1));
    frame[6] = UnitId;
}

ModbusResult ModbusTcpTransport::send(const uint8_t *frame, int length)
{
    if (m_socket < 0)
        return m_closedByPeer ? ModbusResult::Disconnected : ModbusResult::NotConnected;
    int sent = 0;
    while (sent < length) {
        // MSG_NOSIGNAL turns a broken connection into EPIPE instead of a SIGPIPE that could end
        // the process. A partial send continues from the first unsent byte.
        const ssize_t n = ::send(m_socket, frame + sent, size_t(length - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += int(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(POLLOUT, 1000))
                return ModbusResult::SendFailed;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // Evaluated before peerClosed, whose close call may change errno.
            const bool closedByPeer = n < 0 && isDisconnect(errno);
            if (closedByPeer)
                peerClosed();
            return closedByPeer ? ModbusResult::Disconnected : ModbusResult::SendFailed;
        }
    }
    return ModbusResult::Ok;
}

ModbusResult ModbusTcpTransport::receive(uint8_t *buffer, int max, int waitMs, int &got)
{
    got = 0;
    if (m_socket < 0)
        return m_closedByPeer ? ModbusResult::Disconnected : ModbusResult::NotConnected;
    // Nothing within the wait is no fault: the result is Ok with got at 0.
    if (max <= 0 || !waitFor(POLLIN, waitMs))
        return ModbusResult::Ok;
    ssize_t n;
    do {
        n = ::recv(m_socket, buffer, size_t(max), MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
        got = int(n);
        return ModbusResult::Ok;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return ModbusResult::Ok;
    // A read of 0 bytes is the peer's orderly end of the connection.
    if (n == 0 || isDisconnect(errno)) {
        peerClosed();
        return ModbusResult::Disconnected;
    }
    return ModbusResult::ReceiveFailed;
}

ModbusFrameCheck ModbusTcpTransport::checkFrame(const uint8_t *request, const uint8_t *frame, int length) const
{
    const int lengthField = ModbusPdu::word(frame + 4);
    // Compares transaction and protocol id, then the unit id; the length field between them may
    // differ. A foreign frame with length field 5 is skipped as 6 + 5 = 11 bytes.
    if (request && (std::memcmp(frame, request, 4) != 0 || frame[6] != request[6]))
        return ModbusFrameCheck::skipBytes(lengthField > 0 ? 6 + lengthField : length);
    // Six bytes precede what the field counts, so an 11-byte frame must state 5.
    if (lengthField != length - 6)
        return ModbusFrameCheck::reject(ModbusResult::WrongLength);
    return ModbusFrameCheck::accept();
}

void ModbusTcpTransport::flush()
{
    if (m_socket < 0)
        return;
    uint8_t discard[512];
    // A peer that never stops sending cannot keep us here.
    for (int rounds = 0; rounds < 1024; ++rounds) {
        const ssize_t n = ::recv(m_socket, discard, sizeof discard, MSG_DONTWAIT);
        if (n > 0 || (n < 0 && errno == EINTR))
            continue;
        // Noting the close here lets the next send report Disconnected without trying the socket.
        if (n == 0 || (n < 0 && isDisconnect(errno)))
            peerClosed();
        return;
    }
}

} // namespace qvx::rt
