#pragma once

#include "ModbusResult.h"

#include <cstdint>

namespace qvx::rt {

class ModbusMaster;
class PlcExchange;

// Moves words between the PLC images and the registers of a Modbus peer, in
// as many requests as the protocol's limits need (125 registers a read, 123
// a write). Register r + i is image word index + i.
class ModbusImageTransfer {
public:
    enum class Bytes : uint8_t {
        AsImage,  // the image's bytes travel in the order in which they lie
        Native,   // the image's words travel as native 16-bit values, high byte first
    };

    ModbusImageTransfer(ModbusMaster &master, PlcExchange &exchange, Bytes bytes);

    // Into the read image; `changed` tells whether any word differs from before.
    ModbusResult read(uint16_t reg, int index, int count, bool &changed);
    // From the write image.
    ModbusResult write(uint16_t reg, int index, int count);

private:
    void toWire(uint8_t *bytes, int count) const;

    ModbusMaster &m_master;
    PlcExchange &m_exchange;
    Bytes m_bytes;
};

} // namespace qvx::rt
