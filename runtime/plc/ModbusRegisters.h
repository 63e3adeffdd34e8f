#pragma once

#include <cstdint>

namespace qvx::rt {

// The holding registers a Modbus slave serves. Register data travel as wire
// bytes, two per register, high byte first on the line.
class ModbusRegisters {
public:
    virtual ~ModbusRegisters() = default;
    // False when the registers start .. start + count - 1 are not served.
    virtual bool readRegisters(int start, int count, uint8_t *wire) = 0;
    virtual bool writeRegisters(int start, int count, const uint8_t *wire) = 0;
    // Function 6; the same as a write of one register unless a slave says otherwise.
    virtual bool writeRegister(int reg, const uint8_t *wire) { return writeRegisters(reg, 1, wire); }
};

} // namespace qvx::rt
