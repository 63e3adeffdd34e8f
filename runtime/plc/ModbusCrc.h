#pragma once

#include <cstdint>

namespace qvx::rt::ModbusCrc {

// The Modbus CRC-16: polynomial 0xA001 reflected, start value 0xFFFF, no
// final inversion; a frame carries it low byte first.
constexpr uint16_t Start = 0xFFFF;

// One byte into the running CRC.
void CalcCRC16(uint16_t &crc, uint8_t c);
uint16_t crc16(const uint8_t *data, int length);
// Appends the CRC of the first `length` bytes; returns the new length.
int append(uint8_t *frame, int length);
// True when the last two bytes are the CRC of the bytes before them.
bool valid(const uint8_t *frame, int length);

} // namespace qvx::rt::ModbusCrc
