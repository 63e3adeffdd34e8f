#pragma once

#include "ModbusTransport.h"

#include <QString>

#include <functional>

namespace qvx::rt {

// Modbus TCP on a POSIX socket: the MBAP header (transaction id, protocol
// id, length, unit id) before the PDU, no checksum. Every request carries
// the transaction id 0x1501 and the unit id 0xFF.
class ModbusTcpTransport : public ModbusTransport {
public:
    static constexpr uint16_t TransactionId = 0x1501;
    static constexpr uint8_t UnitId = 0xFF;

    ModbusTcpTransport() = default;
    ~ModbusTcpTransport() override;
    ModbusTcpTransport(const ModbusTcpTransport &) = delete;
    ModbusTcpTransport &operator=(const ModbusTcpTransport &) = delete;

    // Connects within `timeoutMs` (every address of the host in turn); the
    // wait ends early when `stop` is set.
    ModbusResult connectTo(const QString &host, uint16_t port, int timeoutMs,
                           const std::function<bool()> &stop = {});
    void close();
    bool connected() const { return m_socket >= 0; }

    int headerLength() const override { return 7; }
    int checksumLength() const override { return 0; }
    void buildHeader(uint8_t *frame, int pduLength) override;
    int appendChecksum(uint8_t *frame, int length) override { return length; }
    ModbusResult send(const uint8_t *frame, int length) override;
    ModbusResult receive(uint8_t *buffer, int max, int waitMs, int &got) override;
    // An answer with another transaction, protocol or unit id is skipped; one
    // whose length field does not fit its function's length is rejected.
    ModbusFrameCheck checkFrame(const uint8_t *request, const uint8_t *frame, int length) const override;
    void flush() override;

private:
    ModbusResult connectAddress(const void *address, unsigned addressLength, int timeoutMs,
                                const std::function<bool()> &stop);
    bool waitFor(short events, int ms) const;
    void peerClosed();

    int m_socket = -1;
    bool m_closedByPeer = false;
};

} // namespace qvx::rt
