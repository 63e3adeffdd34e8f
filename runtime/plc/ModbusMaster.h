#pragma once

#include "ModbusFrameBuffer.h"
#include "ModbusResult.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace qvx::rt {

class ModbusTransport;

// The master side of Modbus, written once for every transport: builds the
// request, sends it on an emptied line, assembles the answer by its length
// and accepts it only when transport and PDU checks pass.
class ModbusMaster {
public:
    explicit ModbusMaster(ModbusTransport &transport);

    // Time for the answer to start, and for each further byte to follow
    // (0: the whole answer must be there within answerMs).
    void setTimeouts(int answerMs, int byteMs);
    // Waits end early with ModbusResult::Stopped once this says so.
    void setStopRequest(std::function<bool()> stop) { m_stop = std::move(stop); }
    // Trace of each exchange: "F--> " / "S--> " and the request bytes, then
    // "F<-- " / "S<-- " and the answer bytes (and what went wrong).
    void setTrace(std::function<void(const QString &)> trace) { m_trace = std::move(trace); }
    // The trace is built only while this says so (always without it).
    void setTraceOn(std::function<bool()> on) { m_traceOn = std::move(on); }

    // Function 3: `count` registers from `start` into `wire` (2 bytes each).
    ModbusResult readRegisters(uint16_t start, uint16_t count, uint8_t *wire);
    // Function 16: `count` registers from `wire` to `start`.
    ModbusResult writeRegisters(uint16_t start, uint16_t count, const uint8_t *wire);

    // The code of the last exception answer (0 when the last exchange had none).
    uint8_t exception() const { return m_exception; }
    // The frame of the last request, and the bytes of the last answer.
    const uint8_t *request() const { return m_request; }
    int requestLength() const { return m_requestLength; }

private:
    ModbusResult exchange(int pduLength);
    ModbusResult receiveAnswer(int &answerLength);
    ModbusResult endQuietLine(ModbusFrameBuffer::Found &found);
    bool stopped() const { return m_stop && m_stop(); }
    bool tracing() const { return m_trace && (!m_traceOn || m_traceOn()); }
    void traceRequest();
    void traceAnswer(const uint8_t *bytes, int length, ModbusResult result);

    ModbusTransport &m_transport;
    int m_answerMs = 1000;
    int m_byteMs = 0;
    std::function<bool()> m_stop;
    std::function<void(const QString &)> m_trace;
    std::function<bool()> m_traceOn;
    uint8_t m_request[ModbusFrameBuffer::Capacity]{};
    int m_requestLength = 0;
    ModbusFrameBuffer m_answer;
    const uint8_t *m_answerPdu = nullptr;
    uint8_t m_exception = 0;
};

} // namespace qvx::rt
