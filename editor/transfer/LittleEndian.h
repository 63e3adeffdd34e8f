#pragma once

#include <cstdint>

// Multi-byte numbers of the downloader protocol, low byte first.
namespace LittleEndian {
inline void put16(uint8_t *bytes, uint16_t value)
{
    bytes[0] = uint8_t(value);
    bytes[1] = uint8_t(value >> 8);
}

inline void put32(uint8_t *bytes, uint32_t value)
{
    put16(bytes, uint16_t(value));
    put16(bytes + 2, uint16_t(value >> 16));
}

inline uint16_t get16(const uint8_t *bytes)
{
    return uint16_t(bytes[0] | bytes[1] << 8);
}

inline uint32_t get32(const uint8_t *bytes)
{
    return uint32_t(get16(bytes)) | uint32_t(get16(bytes + 2)) << 16;
}
} // namespace LittleEndian
