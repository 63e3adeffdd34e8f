#pragma once

#include "ModbusImageTransfer.h"
#include "ModbusMaster.h"
#include "ModbusTcpTransport.h"
#include "PlcDriver.h"

#include <QString>

#include <cstdint>

namespace qvx::rt {

class PlcThreadContext;

// Driver id 90: a Modbus TCP client on one connection to SPSIPAdresse,
// port SPSIPPort (502 when that is no port number). Each block is read with
// function 3, each order written with function 16; register = AdrHi * 256 +
// AdrLo, and the images' words travel as native 16-bit values.
class TModbusTCPClient : public PlcDriver {
public:
    static constexpr int ConnectTimeoutMs = 2000;
    static constexpr uint16_t DefaultPort = 502;

    explicit TModbusTCPClient(PlcThreadContext &context);

    PlcStatus open() override { return Restart(); }
    void close() override { m_socket.close(); }
    PlcStatus readBlock(const PlcBlock &block) override { return fetch(block.AdrHi, block.AdrLo, block.Anzahl); }
    PlcStatus writeOrder(const WriteOrder &order) override { return send(order.AdrHi, order.AdrLo, order.Anzahl); }
    int minimumStepMs() const override { return 20; }

    // Connects anew; journals a good connection.
    PlcStatus Restart();
    PlcStatus fetch(uint16_t AdrHi, uint16_t AdrLo, uint16_t AnzW);
    PlcStatus send(uint16_t AdrHi, uint16_t AdrLo, uint16_t AnzW);
    // No request is outstanding.
    bool AntwortOK() const { return m_AntwortOK; }

    static uint16_t portOf(const QString &text);

private:
    PlcStatus connect();
    PlcStatus request(bool read, uint16_t AdrHi, uint16_t AdrLo, uint16_t AnzW);

    PlcThreadContext &m_context;
    ModbusTcpTransport m_socket;
    ModbusMaster m_master;
    ModbusImageTransfer m_image;
    bool m_AntwortOK = false;
    bool m_connectFirst = false;  // the last request ended without its answer
};

} // namespace qvx::rt
