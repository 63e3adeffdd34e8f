/*
 * Computes the Modbus CRC bit by bit, without a table; append and valid both rest on crc16, which
 * feeds CalcCRC16 byte by byte.
 */
#include "ModbusCrc.h"

namespace qvx::rt::ModbusCrc {

void CalcCRC16(uint16_t &crc, uint8_t c)
{
    crc ^= c;
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
}

uint16_t crc16(const uint8_t *data, int length)
{
    uint16_t crc = Start;
    for (int i = 0; i < length; ++i)
        CalcCRC16(crc, data[i]);
    return crc;
}

int append(uint8_t *frame, int length)
{
    // The frame needs room for two bytes beyond length. The low byte must go first, or valid would
    // not end at 0.
    const uint16_t crc = crc16(frame, length);
    frame[length] = static_cast<uint8_t>(crc & 0xFF);
    frame[length + 1] = static_cast<uint8_t>(crc >> 8);
    return length + 2;
}

bool valid(const uint8_t *frame, int length)
{
    // Running the CRC over a frame with its own CRC appended gives 0.
    return length >= 3 && crc16(frame, length) == 0;
}

} // namespace qvx::rt::ModbusCrc
