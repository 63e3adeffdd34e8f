/*
 * Splits a transfer into requests of at most the protocol's size and carries each part between
 * wire and image through a local buffer. A failing request ends the transfer at once; parts
 * already moved stay moved, in the image after a read and in the peer after a write.
 */
#include "ModbusImageTransfer.h"

#include "ModbusMaster.h"
#include "ModbusPdu.h"
#include "PlcExchange.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qvx::rt {

ModbusImageTransfer::ModbusImageTransfer(ModbusMaster &master, PlcExchange &exchange, Bytes bytes)
    : m_master(master)
    , m_exchange(exchange)
    , m_bytes(bytes)
{
}

// Native words lie low byte first in the image; on the line the high byte
// goes first. The exchange is its own inverse.
void ModbusImageTransfer::toWire(uint8_t *bytes, int count) const
{
    if (m_bytes != Bytes::Native)
        return;
    for (int i = 0; i < count; ++i)
        std::swap(bytes[2 * i], bytes[2 * i + 1]);
}

ModbusResult ModbusImageTransfer::read(uint16_t reg, int index, int count, bool &changed)
{
    changed = false;
    uint8_t wire[2 * ModbusPdu::MaxReadCount];
    uint8_t before[2 * ModbusPdu::MaxReadCount];
    // 300 words go as 125, 125 and 50, with register and image index both advanced by done.
    for (int done = 0; done < count;) {
        const int n = std::min(count - done, ModbusPdu::MaxReadCount);
        const ModbusResult result = m_master.readRegisters(static_cast<uint16_t>(reg + done), uint16_t(n), wire);
        if (result != ModbusResult::Ok)
            return result;
        toWire(wire, n);
        // The old words must be fetched before storeRead replaces them; the new ones are already
        // in image byte order, so the bytes compare directly.
        m_exchange.readReadImage(index + done, before, n);
        changed = changed || std::memcmp(before, wire, 2 * size_t(n)) != 0;
        m_exchange.storeRead(index + done, wire, n);
        done += n;
    }
    return ModbusResult::Ok;
}

ModbusResult ModbusImageTransfer::write(uint16_t reg, int index, int count)
{
    uint8_t wire[2 * ModbusPdu::MaxWriteCount];
    for (int done = 0; done < count;) {
        const int n = std::min(count - done, ModbusPdu::MaxWriteCount);
        // Each part is taken from the write image just before its request, so a long write is not
        // one snapshot.
        m_exchange.readWriteImage(index + done, wire, n);
        toWire(wire, n);
        const ModbusResult result = m_master.writeRegisters(static_cast<uint16_t>(reg + done), uint16_t(n), wire);
        if (result != ModbusResult::Ok)
            return result;
        done += n;
    }
    return ModbusResult::Ok;
}

} // namespace qvx::rt
