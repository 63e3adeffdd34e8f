#pragma once

#include "ModbusResult.h"

#include <cstdint>

namespace qvx::rt {

// What a transport says about a complete frame it received.
struct ModbusFrameCheck {
    enum Verdict : uint8_t {
        Accept,  // ours and whole: the PDU may be read
        Skip,    // not ours: drop `skip` bytes and look on
        Reject,  // ours but wrong: the exchange ends with `result`
    };
    Verdict verdict = Accept;
    ModbusResult result = ModbusResult::Ok;
    int skip = 0;

    static ModbusFrameCheck accept() { return {}; }
    static ModbusFrameCheck skipBytes(int n) { return {Skip, ModbusResult::Ok, n}; }
    static ModbusFrameCheck reject(ModbusResult r) { return {Reject, r, 0}; }
};

// One Modbus transport (RTU on a serial line, TCP on a socket) as the
// protocol core sees it: the frame around a PDU and the moving of bytes.
// The core never asks which transport it has.
class ModbusTransport {
public:
    virtual ~ModbusTransport() = default;

    // Bytes before the PDU (station, or the MBAP header) and after it.
    virtual int headerLength() const = 0;
    virtual int checksumLength() const = 0;
    // Writes the header of a frame whose PDU has `pduLength` bytes.
    virtual void buildHeader(uint8_t *frame, int pduLength) = 0;
    // Appends the checksum to the first `length` bytes; the new length.
    virtual int appendChecksum(uint8_t *frame, int length) = 0;

    virtual ModbusResult send(const uint8_t *frame, int length) = 0;
    // Waits at most `waitMs` until bytes are there, then reads what is
    // there (at most `max`) into `buffer`; `got` may be 0 after the wait.
    virtual ModbusResult receive(uint8_t *buffer, int max, int waitMs, int &got) = 0;
    // Integrity and header of a complete frame: against the frame of our
    // request, or as a request to us when `request` is null.
    virtual ModbusFrameCheck checkFrame(const uint8_t *request, const uint8_t *frame, int length) const = 0;
    // Discards everything waiting to be read.
    virtual void flush() = 0;
};

} // namespace qvx::rt
