/*
 * Answers a Modbus master on the serial line out of the read image. StateMachine() runs once per
 * poll step: einlesen() collects bytes in m_request and passes each whole frame to answer(), which
 * lets ModbusPdu::reply work on the image through ReadImageRegisters and sends the result.
 * readBlock() and writeOrder() exchange nothing themselves; they return m_status, the state left
 * by the last opening, request or time-out. While the port is not active, a step does no more than
 * set NotConnected, so Open() or Restart() has to come first.
 */
#include "TModbusRTUSlave.h"

#include "GTCUnit.h"
#include "ModbusPdu.h"
#include "ModbusRegisters.h"
#include "ModbusStatus.h"
#include "PlcExchange.h"
#include "PlcImage.h"
#include "PlcThreadContext.h"

#include <algorithm>
#include <cmath>

namespace qvx::rt {

namespace {

// The read image as the registers of the slave, byte for byte.
class ReadImageRegisters : public ModbusRegisters {
public:
    explicit ReadImageRegisters(PlcExchange &exchange)
        : m_exchange(exchange)
    {
    }
    bool readRegisters(int start, int count, uint8_t *wire) override
    {
        // The register number is used directly as the image index. Start 32700 with 67 registers
        // just fits the limit; with 68 the call returns false before the image is touched.
        if (start + count > TModbusRTUSlave::RegisterLimit)
            return false;
        m_exchange.readReadImage(start, wire, count);
        return true;
    }
    bool writeRegisters(int start, int count, const uint8_t *wire) override
    {
        if (start + count > TModbusRTUSlave::RegisterLimit)
            return false;
        m_exchange.storeRead(start, wire, count);
        return true;
    }
    bool writeRegister(int reg, const uint8_t *wire) override
    {
        m_exchange.storeRead(reg, wire, 1);
        return true;
    }

private:
    PlcExchange &m_exchange;
};

QString hexBytes(const uint8_t *bytes, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QStringLiteral("%1 ").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

} // namespace

TModbusRTUSlave::TModbusRTUSlave(PlcThreadContext &context, int driverId)
    : m_context(context)
    , m_driverId(driverId)
    , m_transport(COM)
{
}

void TModbusRTUSlave::trace(const char *state) const
{
    m_context.Debug(QStringLiteral("Statemachine \"%1\"").arg(QLatin1String(state)));
}

PlcStatus TModbusRTUSlave::Open()
{
    const TSettings &s = m_context.config().settings;
    m_context.Debug(QStringLiteral("Open Port"));
    COM.Flush();
    QString error;
    if (!m_transport.openPort(s, error)) {
        m_context.Debug(QStringLiteral("Open Port: ") + error);
        m_status = ModbusStatus::rtu(ModbusResult::NotConnected);
        return m_status;
    }
    COM.Flush();
    // A request half collected before the port was reopened must not be continued with bytes of
    // the new session.
    m_request.clear();
    Timeout = s.SPSProtokolltimeout;
    m_status = {};
    return m_status;
}

PlcStatus TModbusRTUSlave::Restart()
{
    m_context.Debug(QStringLiteral("Restart Protocol"));
    COM.Close();
    const PlcStatus status = Open();
    // The pause follows a failed opening too; the status returned is the one from before it.
    m_context.warte_thread_ms(10);
    return status;
}

PlcStatus TModbusRTUSlave::current()
{
    // Id 13 waits 1 ms for each block and order; the other ids return at once.
    if (m_driverId == 13)
        m_context.warte_thread_ms(1);
    return m_status;
}

PlcStatus TModbusRTUSlave::readBlock(const PlcBlock &)
{
    return current();
}

PlcStatus TModbusRTUSlave::writeOrder(const WriteOrder &)
{
    return current();
}

// A frame ends at a silence (3.5 characters, at least the allowance a
// serial line here needs): one cut by it is dropped, so that the next
// request is answered in its turn instead of being taken as its data.
void TModbusRTUSlave::StateMachine()
{
    if (!COM.Active()) {
        m_status = ModbusStatus::rtu(ModbusResult::NotConnected);
        return;
    }
    const TSettings &s = m_context.config().settings;
    const int baud = std::max<int>(s.SPSBaud, 1);
    // With 11 bits per character, 9600 baud gives 5 ms, so the allowance of 20 ms decides; 1200
    // baud gives 33 ms, which then counts itself.
    const int stille = std::max(int(std::ceil(3.5 * 11 * 1000.0 / baud)), SilenceAllowanceMs);
    // A line that never falls quiet is left for the next step after the time of a full buffer.
    const uint64_t ende = GetTick64() + uint64_t(std::ceil(2.0 * ModbusFrameBuffer::Capacity * 11 * 1000 / baud)) + 50;
    bool received = einlesen();
    // Bytes still waiting here are the beginning of a request, so the step stays with it until it
    // is whole, a silence cuts it or the thread is to end.
    while (m_request.waiting() && !m_context.terminated()) {
        if (!COM.WaitInput(stille) || GetTick64() > ende) {
            m_request.clear();
            trace("Timeout");
            m_status = ModbusStatus::rtu(ModbusResult::Timeout);
            break;
        }
        // einlesen() stands first so that it runs even when received is already true.
        received = einlesen() || received;
    }
    if (received || m_request.waiting())
        return;
    // Steps that brought bytes do not count. With a setting of 3, the third step without bytes
    // after an answered request reports the time-out, and the count starts again from 3.
    if (Timeout > 0)
        --Timeout;
    if (Timeout == 0) {
        // The code stays until a request comes; the trace once per time-out.
        trace("Timeout");
        m_status = ModbusStatus::rtu(ModbusResult::Timeout);
        Timeout = s.SPSProtokolltimeout;
    }
}

// Takes in the waiting bytes and answers every whole request among them;
// true when bytes came.
bool TModbusRTUSlave::einlesen()
{
    bool received = false;
    while (COM.InCount() > 0 && m_request.room() > 0) {
        const int got = COM.ReadData(m_request.space(), m_request.room());
        if (got <= 0)
            break;
        if (!received)
            trace("Receive");
        // Traced before added() counts the bytes in, while space() still denotes the place they
        // were read to.
        m_context.Debug(hexBytes(m_request.space(), got));
        m_request.added(got);
        received = true;
    }
    for (;;) {
        // One read can bring several requests, so the search goes on until the rest is too short
        // to decide.
        const ModbusFrameBuffer::Found found = m_request.next(m_transport, nullptr);
        if (found.kind == ModbusFrameBuffer::Found::NeedMore)
            break;
        if (found.kind == ModbusFrameBuffer::Found::Frame)
            answer(m_request.data(), found.length);
        // Consumed only after answer(), which reads the frame in place. A find of another kind is
        // skipped by its length without an answer.
        m_request.consume(found.length);
    }
    return received;
}

void TModbusRTUSlave::answer(const uint8_t *frame, int length)
{
    const TSettings &s = m_context.config().settings;
    m_context.Debug(QStringLiteral("Station Number: %1").arg(frame[0]));
    m_context.Debug(QStringLiteral("Function Code : %1").arg(frame[1]));
    // A request ends an earlier time-out: the code is cleared and the count of quiet steps is
    // reloaded.
    m_status = {};
    Timeout = s.SPSProtokolltimeout;
    ReadImageRegisters registers(m_context.exchange());
    uint8_t reply[ModbusFrameBuffer::Capacity];
    // The address byte in front and the two checksum bytes behind are left out: a request of 8
    // bytes passes on 5. The reply is built from reply + 1 so that the address fits before it;
    // with a result of 0 or less nothing is sent.
    const int pdu = ModbusPdu::reply(frame + 1, length - 3, registers, reply + 1);
    if (pdu > 0) {
        m_transport.buildHeader(reply, pdu);
        const int total = m_transport.appendChecksum(reply, 1 + pdu);
        m_transport.send(reply, total);
    }
    trace("Idle");
    trace("Wait");
}

} // namespace qvx::rt
