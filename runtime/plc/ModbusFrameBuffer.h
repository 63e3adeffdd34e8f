#pragma once

#include "ModbusResult.h"

#include <array>
#include <cstdint>

namespace qvx::rt {

class ModbusTransport;

// Received bytes on their way to a frame. A frame's length follows from its
// function code (and byte count), never from a checksum that happens to fit;
// bytes that the transport calls not ours are dropped and the search goes on.
class ModbusFrameBuffer {
public:
    // Header, the largest PDU and a checksum, with room to spare.
    static constexpr int Capacity = 512;

    struct Found {
        enum Kind : uint8_t { NeedMore, Frame, Rejected };
        Kind kind = NeedMore;
        int length = 0;  // of the frame at data(), for Frame and Rejected
        ModbusResult result = ModbusResult::Ok;
    };

    // Looks for the next whole frame: an answer to `request` (the frame we
    // sent), or a request to us when `request` is null.
    Found next(const ModbusTransport &transport, const uint8_t *request);
    // The line went quiet with bytes left: drops one byte (a stray one or the
    // start of a frame that will not end) so that the search can go on.
    void dropFirst() { consume(1); }

    uint8_t *space() { return m_bytes.data() + m_size; }
    int room() const { return Capacity - m_size; }
    void added(int n);
    const uint8_t *data() const { return m_bytes.data(); }
    int size() const { return m_size; }
    // A frame was begun and has not ended (or bytes of a skipped one are still to come).
    bool waiting() const { return m_size > 0 || m_discard > 0; }
    void consume(int n);
    void clear();

private:
    std::array<uint8_t, Capacity> m_bytes{};
    int m_size = 0;
    int m_discard = 0;  // bytes of a skipped frame still to come
};

} // namespace qvx::rt
