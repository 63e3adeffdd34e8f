/*
 * Runs one request and its answer at a time over a transport. The register calls build the PDU
 * inside m_request, and exchange adds header and checksum around it, clears old input, sends, and
 * has receiveAnswer collect bytes in m_answer until a frame is found or time runs out. Request,
 * answer and exception code are members shared by these steps, so each exchange replaces those of
 * the one before.
 */
#include "ModbusMaster.h"

#include "GTCUnit.h"
#include "ModbusPdu.h"
#include "ModbusTransport.h"

#include <algorithm>
#include <cstring>

namespace qvx::rt {

namespace {

// Longest single wait, so that a stop request is seen soon.
constexpr uint64_t WaitSliceMs = 20;

QString hexBytes(const uint8_t *bytes, int length)
{
    static constexpr char Ziffern[] = "0123456789ABCDEF";
    // Each byte takes three places, the third staying a blank: 0x3A becomes "3A ".
    QString text(length * 3, QLatin1Char(' '));
    QChar *out = text.data();
    for (int i = 0; i < length; ++i) {
        out[3 * i] = QLatin1Char(Ziffern[bytes[i] >> 4]);
        out[3 * i + 1] = QLatin1Char(Ziffern[bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace

ModbusMaster::ModbusMaster(ModbusTransport &transport)
    : m_transport(transport)
{
}

void ModbusMaster::setTimeouts(int answerMs, int byteMs)
{
    // Negative times become 0, as the deadlines are computed in unsigned arithmetic.
    m_answerMs = std::max(answerMs, 0);
    m_byteMs = std::max(byteMs, 0);
}

ModbusResult ModbusMaster::readRegisters(uint16_t start, uint16_t count, uint8_t *wire)
{
    // The PDU is written behind the space for the header, so that exchange can complete the frame
    // in place. A length of 0 means the request can't be built, and nothing is sent.
    const int pduLength = ModbusPdu::readRequest(m_request + m_transport.headerLength(), start, count);
    if (pduLength == 0)
        return ModbusResult::InvalidRequest;
    const ModbusResult result = exchange(pduLength);
    // wire is filled only on success; after an error it keeps its old contents.
    if (result == ModbusResult::Ok)
        std::memcpy(wire, ModbusPdu::readData(m_answerPdu), 2 * size_t(count));
    return result;
}

ModbusResult ModbusMaster::writeRegisters(uint16_t start, uint16_t count, const uint8_t *wire)
{
    const int pduLength = ModbusPdu::writeRequest(m_request + m_transport.headerLength(), start, count, wire);
    if (pduLength == 0)
        return ModbusResult::InvalidRequest;
    return exchange(pduLength);
}

ModbusResult ModbusMaster::exchange(int pduLength)
{
    const int header = m_transport.headerLength();
    // Reset first, so that a failed send or a timeout doesn't show the exception code of an
    // earlier exchange.
    m_exception = 0;
    m_answerPdu = nullptr;
    m_transport.buildHeader(m_request, pduLength);
    m_requestLength = m_transport.appendChecksum(m_request, header + pduLength);

    // What waits on the line now is not the answer to this request.
    m_transport.flush();
    m_answer.clear();
    traceRequest();
    ModbusResult result = m_transport.send(m_request, m_requestLength);
    if (result != ModbusResult::Ok) {
        traceAnswer(nullptr, 0, result);
        return result;
    }
    int answerLength = 0;
    result = receiveAnswer(answerLength);
    if (result == ModbusResult::Ok) {
        // Points into m_answer, so the data must be copied out before the next exchange clears
        // that buffer.
        m_answerPdu = m_answer.data() + header;
        const int pdu = answerLength - header - m_transport.checksumLength();
        result = ModbusPdu::checkAnswer(m_request + header, m_answerPdu, pdu, m_exception);
    }
    // Without a frame length, all bytes still held are traced.
    traceAnswer(m_answer.data(), answerLength > 0 ? answerLength : m_answer.size(), result);
    return result;
}

// The answer must start within the answer time; once bytes come, each
// further byte may take the byte time (without one, the answer time is the
// limit for the whole answer). When the line goes quiet with bytes that make
// no frame, they are dropped one by one and the search goes on.
ModbusResult ModbusMaster::receiveAnswer(int &answerLength)
{
    const uint64_t start = GetTick64();
    const uint64_t answerEnd = start + uint64_t(m_answerMs);
    // Bytes that keep trickling in can't stretch the wait beyond twice the answer time: with 1000
    // ms to start, the answer must end within 2000 ms.
    const uint64_t hardEnd = answerEnd + uint64_t(m_answerMs);
    uint64_t quietEnd = answerEnd;
    bool dropped = false;  // bytes that made no frame
    for (;;) {
        const ModbusFrameBuffer::Found found = m_answer.next(m_transport, m_request);
        if (found.kind != ModbusFrameBuffer::Found::NeedMore) {
            answerLength = found.length;
            return found.result;
        }
        const uint64_t now = GetTick64();
        // With nothing held, only the answer time counts. With bytes held, the quiet time counts,
        // capped by the hard end.
        const uint64_t end = m_answer.size() > 0 ? std::min(quietEnd, hardEnd) : answerEnd;
        if (now >= end) {
            if (m_answer.size() > 0) {
                // The loop searches again after each dropped byte, so a frame behind a stray byte
                // is still found. Once the buffer is empty, waiting resumes if answer time is
                // left.
                m_answer.dropFirst();
                dropped = true;
                continue;
            }
            // Bytes that never made a frame are told apart from a silent line.
            if (now >= answerEnd)
                return dropped ? ModbusResult::ShortFrame : ModbusResult::Timeout;
            continue;
        }
        if (stopped())
            return ModbusResult::Stopped;
        int got = 0;
        // The wait is cut into slices so that stopped() is asked again at least after each of
        // them.
        const ModbusResult result =
            m_transport.receive(m_answer.space(), m_answer.room(), int(std::min(end - now, WaitSliceMs)), got);
        if (result != ModbusResult::Ok)
            return result;
        if (got > 0) {
            m_answer.added(got);
            // Each arrival moves the quiet limit on; without a byte time it stays at the end of
            // the answer time.
            quietEnd = m_byteMs > 0 ? GetTick64() + uint64_t(m_byteMs) : answerEnd;
        }
    }
}

void ModbusMaster::traceRequest()
{
    if (!tracing())
        return;
    const bool read = m_request[m_transport.headerLength()] == ModbusPdu::ReadHoldingRegisters;
    m_trace((read ? QStringLiteral("F--> ") : QStringLiteral("S--> ")) + hexBytes(m_request, m_requestLength));
}

void ModbusMaster::traceAnswer(const uint8_t *bytes, int length, ModbusResult result)
{
    if (!tracing())
        return;
    const bool read = m_request[m_transport.headerLength()] == ModbusPdu::ReadHoldingRegisters;
    // After a failed send bytes is null, and the line shows just the direction and the error.
    QString text = (read ? QStringLiteral("F<-- ") : QStringLiteral("S<-- ")) + hexBytes(bytes, bytes ? length : 0);
    if (result != ModbusResult::Ok)
        text += QLatin1Char(' ') + ModbusResultText(result, m_exception);
    m_trace(text);
}

} // namespace qvx::rt
