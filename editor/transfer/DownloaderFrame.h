#pragma once

#include <QByteArray>

#include <cstdint>

// One block of the downloader protocol: station address, payload length (high
// byte first), payload, CRC-16 (low byte first) over everything before it.
class DownloaderFrame {
public:
    static constexpr int HeaderSize = 3;
    static constexpr int Overhead = 5;

    // One step of the CRC: polynomial 0x8345, shifted right, no final XOR.
    static uint16_t crc_byte(uint16_t crc, uint8_t byte);
    // CRC of `size` bytes, starting from `crc` (0xFFFF for a new frame).
    static uint16_t crc(const uint8_t *bytes, int size, uint16_t crc = 0xFFFF);
    // The frame for `anz` payload bytes to station `address`.
    static QByteArray build(uint8_t address, const uint8_t *payload, int anz);
    // Payload length announced by a frame's header.
    static int announcedLength(const uint8_t *header);
};
