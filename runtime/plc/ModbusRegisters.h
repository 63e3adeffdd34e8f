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
};

} // namespace qvx::rt
