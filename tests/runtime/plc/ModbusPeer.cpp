/*
 * Runs a libmodbus server in a thread of its own, on loopback TCP or on a serial descriptor handed
 * in by the test. Requests come in through libmodbus. Ordinary ones are answered by it from a
 * register map, while those starting at a fault address get a frame built by hand and spoiled in
 * one way. The test's thread steers the server through atomics and shares the map and the logs of
 * reads and writes with it under one mutex. The waits are short, so that the server's thread soon
 * notices a stop, a hang-up or a refusal.
 */
#include "ModbusPeer.h"

#include <modbus.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Computes the CRC here and not with ModbusCrc, so that an error there cannot cancel itself out in
// the tests. Callers append the low byte first.
uint16_t crcOf(const std::vector<uint8_t> &bytes)
{
    uint16_t crc = 0xFFFF;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

// The caller owns the returned object and gets null when the server cannot start. Deleting a
// half-started peer is fine, since the destructor checks what exists.
ModbusPeer *ModbusPeer::tcp(uint16_t port)
{
    auto *peer = new ModbusPeer;
    peer->m_ctx = modbus_new_tcp("127.0.0.1", port);
    peer->m_port = port;
    if (!peer->start()) {
        delete peer;
        return nullptr;
    }
    return peer;
}

ModbusPeer *ModbusPeer::rtu(int fd, int station)
{
    auto *peer = new ModbusPeer;
    peer->m_rtu = true;
    // A slave switched on hears only what comes after: requests the master
    // sent to the line while nobody listened are gone, not served late.
    ::tcflush(fd, TCIFLUSH);
    // The device name is never opened, because modbus_connect is not called. The descriptor set
    // below takes its place.
    peer->m_ctx = modbus_new_rtu("/dev/null", 19200, 'N', 8, 1);
    if (peer->m_ctx) {
        modbus_set_slave(peer->m_ctx, station);
        modbus_set_socket(peer->m_ctx, fd);
        peer->m_fd = fd;
    }
    if (!peer->start()) {
        delete peer;
        return nullptr;
    }
    return peer;
}

bool ModbusPeer::start()
{
    if (!m_ctx)
        return false;
    m_map = modbus_mapping_new(0, 0, 65536, 0);
    if (!m_map)
        return false;
    // 1 byte for RTU (station) and 7 for TCP. The function code therefore sits at
    // request[m_header] on both, and the other positions are counted from there.
    m_header = modbus_get_header_length(m_ctx);
    // 50 ms: modbus_receive returns with ETIMEDOUT when the line is idle, which gives serve() the
    // chance to look at its flags.
    modbus_set_indication_timeout(m_ctx, 0, 50000);
    if (!m_rtu) {
        m_listen = modbus_tcp_listen(m_ctx, 1);
        if (m_listen < 0)
            return false;
        // With port 0 the system picks the port, so the real number is asked back. port() reports
        // it and listenAgain() binds to it later.
        sockaddr_in address{};
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    // The thread starts last because it uses the context, the map and the listening socket set up
    // above.
    m_thread = std::thread([this] { run(); });
    return true;
}

ModbusPeer::~ModbusPeer()
{
    // The thread must have ended before sockets, context and map are released, since it uses them
    // until its last pass.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (!m_rtu && m_fd >= 0)
        ::close(m_fd);
    if (m_listen >= 0)
        ::close(m_listen);
    if (m_ctx) {
        modbus_set_socket(m_ctx, -1);  // the pseudo-terminal belongs to the test
        modbus_free(m_ctx);
    }
    if (m_map)
        modbus_mapping_free(m_map);
}

// The address is not checked and must lie within 0 to 65535. The mutex is also held while
// libmodbus answers, so a value does not change in the middle of an answer.
void ModbusPeer::setRegister(int address, uint16_t value)
{
    std::lock_guard lock(m_mutex);
    m_map->tab_registers[address] = value;
}

uint16_t ModbusPeer::reg(int address) const
{
    std::lock_guard lock(m_mutex);
    return m_map->tab_registers[address];
}

void ModbusPeer::run()
{
    if (!m_rtu) {
        runTcp();
        return;
    }
    serve(m_fd);
}

void ModbusPeer::setRefusing(bool refusing)
{
    // The refusal is set before the hang-up: when the connection ends, runTcp() already sees it
    // and closes the listening socket instead of accepting the next client. This happens in the
    // server's thread, so it may not be done yet when this returns.
    m_refusing = refusing;
    if (refusing)
        m_hangUp = true;
}

// A listening socket on the peer's port again, after it was refusing.
bool ModbusPeer::listenAgain()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    // Connections closed a moment ago can still occupy the port in the system's tables. Without
    // this option the bind could fail for a while.
    const int ja = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(s, 1) != 0) {
        ::close(s);
        return false;
    }
    // Set only after success. Until then m_listen stays -1 and runTcp() tries again every 50 ms.
    m_listen = s;
    return true;
}

// Serves one client at a time. The listening socket is closed and reopened here, in the thread
// that polls it.
void ModbusPeer::runTcp()
{
    while (!m_stop) {
        if (m_refusing && m_listen >= 0) {
            ::close(m_listen);
            m_listen = -1;
        } else if (!m_refusing && m_listen < 0 && !listenAgain()) {
            pause(50);
            continue;
        }
        if (m_listen < 0) {
            pause(20);
            continue;
        }
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        ++m_connections;
        // A hang-up meant for the previous connection must not end this one.
        m_hangUp = false;
        // The socket is kept twice: sendRaw() writes to m_fd, while libmodbus receives and replies
        // on the one in its context.
        m_fd = client;
        modbus_set_socket(m_ctx, client);
        serve(client);
        ::close(client);
        m_fd = -1;
    }
}

// Serves one line or connection until the test ends, the peer hangs up or
// the connection closes.
void ModbusPeer::serve(int)
{
    uint8_t request[MODBUS_TCP_MAX_ADU_LENGTH];
    while (!m_stop) {
        if (!m_rtu && m_hangUp)
            return;
        const int length = modbus_receive(m_ctx, request);
        if (length < 0) {
            if (errno == ETIMEDOUT)
                continue;
            if (!m_rtu)
                return;
            pause(1);  // a broken frame on the line: wait for the next
            continue;
        }
        // On RTU libmodbus returns 0 for a request to another station, so such requests are
        // neither counted nor answered.
        if (length == 0)
            continue;
        // Counted before the deaf check, so a test can see that a dropped request did arrive.
        ++m_requests;
        if (m_deaf)
            continue;
        handle(request, length);
    }
}

void ModbusPeer::handle(const uint8_t *request, int length)
{
    const uint16_t start = uint16_t(request[m_header + 1] << 8 | request[m_header + 2]);
    // Only the start register decides: a read from 8999 that runs over 9000 is served normally.
    // This branch must come before the lock, because misbehave() takes the same mutex itself.
    // Faulty requests also stay out of the logs of reads and writes.
    if (start >= Late && start <= LengthField) {
        misbehave(start, request, length);
        return;
    }
    std::lock_guard lock(m_mutex);
    if (request[m_header] == MODBUS_FC_READ_HOLDING_REGISTERS)
        m_readStarts.push_back(start);
    const int count = request[m_header + 3] << 8 | request[m_header + 4];
    // With a register count of 100, a read of 2 from 98 is served and one from 99 gets the
    // exception. The refused read is already in m_readStarts and counts in reads().
    if (start + count > m_registerCount) {
        modbus_reply_exception(m_ctx, request, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
        return;
    }
    if (request[m_header] == MODBUS_FC_WRITE_MULTIPLE_REGISTERS && length >= m_header + 6) {
        Write w;
        w.start = start;
        // The count in the request is limited by the bytes received, so the loop stays inside
        // them. On RTU the length includes the CRC: two registers make 13 bytes and room for (13 -
        // 1 - 6) / 2 = 3, and the count of 2 decides.
        const int count = std::min<int>(request[m_header + 3] << 8 | request[m_header + 4], (length - m_header - 6) / 2);
        for (int i = 0; i < count; ++i)
            w.values.push_back(uint16_t(request[m_header + 6 + 2 * i] << 8 | request[m_header + 7 + 2 * i]));
        m_writes.push_back(std::move(w));
    }
    // Carries out the request on the map and sends the answer. The write is logged before that, so
    // a master that has its answer finds it in writes().
    modbus_reply(m_ctx, request, length, m_map);
}

std::vector<ModbusPeer::Write> ModbusPeer::writes() const
{
    std::lock_guard lock(m_mutex);
    return m_writes;
}

int ModbusPeer::reads(int address) const
{
    std::lock_guard lock(m_mutex);
    return int(std::count(m_readStarts.begin(), m_readStarts.end(), address));
}

std::vector<uint16_t> ModbusPeer::singleWrites(int address) const
{
    std::vector<uint16_t> values;
    // Works on the copy from writes(), which locks the mutex itself. Locking here as well would
    // deadlock.
    for (const Write &w : writes())
        if (w.start == address && w.values.size() == 1)
            values.push_back(w.values.front());
    return values;
}

std::vector<uint16_t> ModbusPeer::changesAt(int address) const
{
    std::vector<uint16_t> values;
    for (const Write &w : writes()) {
        // The position of the address within the write: a write of three values from 300 holds
        // register 302 at k = 2. The values 5, 5, 7, 5 come out as 5, 7, 5.
        const int k = address - w.start;
        if (k < 0 || size_t(k) >= w.values.size())
            continue;
        if (values.empty() || values.back() != w.values[size_t(k)])
            values.push_back(w.values[size_t(k)]);
    }
    return values;
}

// Builds the correct answer as raw bytes for misbehave() to spoil, without the CRC on RTU. A write
// is merely echoed here and does not reach the map.
std::vector<uint8_t> ModbusPeer::honestAnswer(const uint8_t *request)
{
    std::vector<uint8_t> frame(request, request + m_header);
    const uint8_t function = request[m_header];
    frame.push_back(function);
    if (function == MODBUS_FC_READ_HOLDING_REGISTERS) {
        const int start = request[m_header + 1] << 8 | request[m_header + 2];
        const int count = request[m_header + 3] << 8 | request[m_header + 4];
        frame.push_back(uint8_t(2 * count));
        std::lock_guard lock(m_mutex);
        for (int i = 0; i < count; ++i) {
            const uint16_t value = m_map->tab_registers[(start + i) & 0xFFFF];
            frame.push_back(uint8_t(value >> 8));
            frame.push_back(uint8_t(value));
        }
    } else {
        frame.insert(frame.end(), request + m_header + 1, request + m_header + 5);
    }
    if (!m_rtu) {
        // The length field counts what follows its own two bytes, which end at index 5. A read of
        // two registers gives 13 bytes and the value 7.
        const size_t follows = frame.size() - 6;
        frame[4] = uint8_t(follows >> 8);
        frame[5] = uint8_t(follows);
    }
    return frame;
}

// Bypasses libmodbus, which would send only well-formed frames. The frame is a copy, so adding the
// CRC does not change the caller's answer. Pass false for appendCrc when the frame already has its
// checksum or must go without one.
void ModbusPeer::sendRaw(std::vector<uint8_t> frame, bool appendCrc)
{
    if (m_rtu && appendCrc) {
        const uint16_t crc = crcOf(frame);
        frame.push_back(uint8_t(crc));
        frame.push_back(uint8_t(crc >> 8));
    }
    if (m_rtu)
        (void)!::write(m_fd, frame.data(), frame.size());
    else
        ::send(m_fd, frame.data(), frame.size(), MSG_NOSIGNAL);
}

void ModbusPeer::misbehave(uint16_t fault, const uint8_t *request, int length)
{
    std::vector<uint8_t> answer = honestAnswer(request);
    // Index 0 on RTU and 6 on TCP. The function follows at unit + 1 and the byte count of a read
    // at unit + 2.
    const size_t unit = size_t(m_header - 1);  // station or unit id
    switch (fault) {
    case Late: {
        // A lateMs set meanwhile applies to this answer too.
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < start + std::chrono::milliseconds(m_lateMs.load()) && !m_stop)
            pause(2);
        sendRaw(answer);
        // Counted after sending, so a test that sees the number rise knows the bytes were written.
        ++m_lateAnswers;
        break;
    }
    case OtherStation:
        // The CRC is added afterwards, so it fits and the station is the only thing wrong.
        ++answer[unit];
        sendRaw(answer);
        break;
    case BadCrc:
        if (m_rtu) {
            // Neither byte of 0x5A5A is 0, so both CRC bytes are sure to differ from the right
            // ones.
            const uint16_t crc = uint16_t(crcOf(answer) ^ 0x5A5A);
            answer.push_back(uint8_t(crc));
            answer.push_back(uint8_t(crc >> 8));
            sendRaw(answer, false);
        } else {
            answer[1] ^= 0xFF;
            sendRaw(answer);
        }
        break;
    case Exception: {
        std::lock_guard lock(m_mutex);
        modbus_reply_exception(m_ctx, request, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
        break;
    }
    case Short:
        if (m_rtu) {
            const uint16_t crc = crcOf(answer);
            answer.push_back(uint8_t(crc));
            answer.push_back(uint8_t(crc >> 8));
        }
        // On RTU the CRC was added first, so the cut takes it and one data byte: a two-register
        // answer shrinks from 9 to 6 bytes. On TCP 13 become 10, and the length field still
        // promises 7 bytes where 4 follow.
        answer.resize(answer.size() - 3);
        sendRaw(answer, false);
        break;
    case OtherFunction:
        answer[unit + 1] = MODBUS_FC_READ_INPUT_REGISTERS;
        sendRaw(answer);
        break;
    case ByteCount:
        // Count, data and, on TCP, the length field all shrink by 2, and the CRC is computed
        // afterwards. The frame is sound in itself and wrong only for the count that was asked.
        answer[unit + 2] = uint8_t(answer[unit + 2] - 2);
        answer.resize(answer.size() - 2);
        if (!m_rtu)
            answer[5] = uint8_t(answer[5] - 2);
        sendRaw(answer);
        break;
    case Silent:
        break;
    case Noise:
        if (m_rtu) {
            sendRaw({0x55, 0xAA}, false);
        } else {
            std::vector<uint8_t> other = answer;
            other[0] ^= 0xFF;
            sendRaw(other);
        }
        sendRaw(answer);
        break;
    case Hangup:
        // serve() sees the flag on its next pass and returns, and runTcp() closes the socket. On
        // RTU the fault amounts to no answer.
        if (!m_rtu)
            m_hangUp = true;
        break;
    case LengthField:
        // For two registers the field says 8 while 7 bytes follow. RTU has no such field, so there
        // the answer goes out correct.
        if (!m_rtu)
            ++answer[5];
        sendRaw(answer);
        break;
    default:
        break;
    }
    (void)length;
}
