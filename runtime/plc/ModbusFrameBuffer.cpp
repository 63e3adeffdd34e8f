/*
 * Keeps received bytes at the front of a fixed array and cuts frames from them. The receiver
 * writes at space() and reports the count to added; next then measures the frame by its PDU and
 * lets the transport accept, reject or skip it.
 */
#include "ModbusFrameBuffer.h"

#include "ModbusPdu.h"
#include "ModbusTransport.h"

#include <algorithm>
#include <cstring>

namespace qvx::rt {

void ModbusFrameBuffer::added(int n)
{
    m_size += std::clamp(n, 0, room());
    if (m_discard > 0) {
        // With 5 bytes still to discard and 3 arriving, all 3 go and 2 remain to be discarded.
        const int dropped = std::min(m_discard, m_size);
        m_discard -= dropped;
        consume(dropped);
    }
}

void ModbusFrameBuffer::consume(int n)
{
    // A skip may reach past what has arrived; the rest is remembered and dropped by added.
    if (n > m_size) {
        m_discard += n - m_size;
        n = m_size;
    }
    if (n <= 0)
        return;
    std::memmove(m_bytes.data(), m_bytes.data() + n, size_t(m_size - n));
    m_size -= n;
}

void ModbusFrameBuffer::clear()
{
    m_size = 0;
    m_discard = 0;
}

ModbusFrameBuffer::Found ModbusFrameBuffer::next(const ModbusTransport &transport, const uint8_t *request)
{
    const int header = transport.headerLength();
    const int checksum = transport.checksumLength();
    while (m_size > header) {
        const uint8_t *pdu = m_bytes.data() + header;
        const int have = m_size - header;
        const int pduLength = request ? ModbusPdu::answerLength(pdu, have) : ModbusPdu::requestLength(pdu, have);
        if (pduLength == 0)
            return {};
        const int length = header + pduLength + checksum;
        // Such a frame could never become complete here, so all bytes held are reported as
        // rejected.
        if (length > Capacity)
            return {Found::Rejected, m_size, ModbusResult::Overrun};
        if (m_size < length)
            return {};
        const ModbusFrameCheck check = transport.checkFrame(request, m_bytes.data(), length);
        switch (check.verdict) {
        case ModbusFrameCheck::Accept:
            return {Found::Frame, length, ModbusResult::Ok};
        case ModbusFrameCheck::Reject:
            return {Found::Rejected, length, check.result};
        case ModbusFrameCheck::Skip:
            // At least one byte goes, otherwise the loop would check the same bytes forever.
            consume(std::max(check.skip, 1));
            break;
        }
    }
    return {};
}

} // namespace qvx::rt
