#pragma once

#include "ModbusFrameBuffer.h"
#include "ModbusRtuTransport.h"
#include "PlcDriver.h"
#include "TComm.h"

#include <cstdint>

namespace qvx::rt {

class PlcThreadContext;

// Driver ids 11, 13 and 15: a Modbus RTU slave with address
// SPSStationsnummer on its own serial port. The PLC is the master: it reads
// (function 3) and writes (6, 16) the words of the read image and asks for
// an echo (8). Requests are taken in and answered once per poll step.
class TModbusRTUSlave : public PlcDriver {
public:
    TModbusRTUSlave(PlcThreadContext &context, int driverId);

    PlcStatus open() override { return Restart(); }
    void close() override { COM.Close(); }
    // The thread has put a write order's words into the read image already;
    // both report how the slave is doing.
    PlcStatus readBlock(const PlcBlock &block) override;
    PlcStatus writeOrder(const WriteOrder &order) override;
    void idleStep() override { StateMachine(); }

    PlcStatus Open();
    PlcStatus Restart();
    // One step: takes in the waiting bytes and answers every whole request;
    // a request cut by a silence is dropped.
    void StateMachine();
    // The least silence that ends a frame: a pseudo-terminal or USB adapter
    // delivers the bytes of one frame in pieces with gaps up to this long.
    static constexpr int SilenceAllowanceMs = 20;

    // Registers start .. start + count - 1 are served by functions 3 and 16
    // when start + count stays within this; function 6 reaches every word.
    static constexpr int RegisterLimit = 32767;

    TComm COM;

private:
    bool einlesen();
    void answer(const uint8_t *frame, int length);
    void trace(const char *state) const;
    PlcStatus current();

    PlcThreadContext &m_context;
    const int m_driverId;
    ModbusRtuTransport m_transport;
    ModbusFrameBuffer m_request;
    PlcStatus m_status;
    int Timeout = 0;       // poll steps left without a request
};

} // namespace qvx::rt
