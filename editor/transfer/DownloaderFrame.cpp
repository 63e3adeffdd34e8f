/*
 * Lays out one protocol block and reads the payload length back from a header. build() writes
 * header and payload first and calls crc() last, because the sum covers both.
 */
#include "DownloaderFrame.h"

uint16_t DownloaderFrame::crc_byte(uint16_t crc, uint8_t byte)
{
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0x8345) : uint16_t(crc >> 1);
    return crc;
}

uint16_t DownloaderFrame::crc(const uint8_t *bytes, int size, uint16_t crc)
{
    for (int i = 0; i < size; ++i)
        crc = crc_byte(crc, bytes[i]);
    return crc;
}

QByteArray DownloaderFrame::build(uint8_t address, const uint8_t *payload, int anz)
{
    QByteArray frame(anz + Overhead, '\0');
    auto *bytes = reinterpret_cast<uint8_t *>(frame.data());
    bytes[0] = address;
    // A payload of 300 bytes is announced as 0x01, 0x2C, and announcedLength() puts the two
    // together again.
    bytes[1] = uint8_t(anz >> 8);
    bytes[2] = uint8_t(anz);
    for (int i = 0; i < anz; ++i)
        bytes[HeaderSize + i] = payload[i];
    const uint16_t sum = crc(bytes, HeaderSize + anz);
    bytes[HeaderSize + anz] = uint8_t(sum);
    bytes[HeaderSize + anz + 1] = uint8_t(sum >> 8);
    return frame;
}

int DownloaderFrame::announcedLength(const uint8_t *header)
{
    return (header[1] << 8) | header[2];
}
