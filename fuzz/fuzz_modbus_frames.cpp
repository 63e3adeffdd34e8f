// Feeds arbitrary bytes, in arbitrary pieces, to the Modbus frame assembly
// of both transports, as answers to a read and a write and as requests to a
// slave: whatever arrives gives a frame, a rejection or a wait for more,
// never a read or write beyond a buffer, and a slave's answer always fits.
#include "ModbusFrameBuffer.h"
#include "ModbusPdu.h"
#include "ModbusRegisters.h"
#include "ModbusRtuTransport.h"
#include "ModbusTcpTransport.h"
#include "TComm.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace qvx::rt;

namespace {

// Builds a read and a write request for each transport, then pushes the input through a frame
// buffer three times: as answers to the read, as answers to the write, and without a request, as
// calls to a slave. The first two input bytes choose the piece size and register count, the rest
// is the stream. Frames found go to the answer check or to the slave's reply, which calls back
// into a register class that checks the counts it is given.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

class Registers : public ModbusRegisters {
public:
    bool readRegisters(int start, int count, uint8_t *wire) override
    {
        check(count >= 1 && count <= ModbusPdu::MaxReadCount);
        // Registers end at 1000, so both outcomes reach the reply code: start 990 with count 10 is
        // served, with count 11 refused.
        if (start + count > 1000)
            return false;
        std::memset(wire, 0x5A, 2 * size_t(count));
        return true;
    }
    bool writeRegisters(int start, int count, const uint8_t *wire) override
    {
        check(count >= 1 && count <= ModbusPdu::MaxWriteCount);
        return start + count <= 1000 && wire != nullptr;
    }
};

// Runs the bytes through one buffer, `piece` bytes at a time.
void assemble(const ModbusTransport &transport, const uint8_t *request, const uint8_t *data, size_t size,
              size_t piece)
{
    ModbusFrameBuffer buffer;
    Registers registers;
    const int header = transport.headerLength();
    const int checksum = transport.checksumLength();
    size_t at = 0;
    while (at < size) {
        const int n = int(std::min({piece, size - at, size_t(buffer.room())}));
        std::memcpy(buffer.space(), data + at, size_t(n));
        buffer.added(n);
        at += size_t(n);
        // One piece can complete several frames, so frames are taken out until the buffer asks for
        // more.
        for (;;) {
            const ModbusFrameBuffer::Found found = buffer.next(transport, request);
            if (found.kind == ModbusFrameBuffer::Found::NeedMore) {
                // A full buffer without a frame gives up its first byte. Otherwise room() would
                // stay 0, n would be 0 and the outer loop would never advance.
                if (buffer.room() == 0)
                    buffer.dropFirst();
                break;
            }
            // A length of 0 would let consume() remove nothing and keep this loop spinning.
            check(found.length > 0 && found.length <= buffer.size());
            if (found.kind == ModbusFrameBuffer::Found::Frame) {
                const int pdu = found.length - header - checksum;
                check(pdu >= 1);
                if (request) {
                    uint8_t exception = 0;
                    const ModbusResult result =
                        ModbusPdu::checkAnswer(request + header, buffer.data() + header, pdu, exception);
                    // An accepted read answer holds the function code, a byte count and two bytes
                    // per register requested; 10 registers need 22 bytes.
                    if (result == ModbusResult::Ok && request[header] == ModbusPdu::ReadHoldingRegisters)
                        check(pdu == 2 + 2 * ModbusPdu::word(request + header + 3));
                } else {
                    uint8_t answer[ModbusPdu::MaxLength];
                    const int length = ModbusPdu::reply(buffer.data() + header, pdu, registers, answer);
                    check(length >= 0 && length <= ModbusPdu::MaxLength);
                }
            }
            buffer.consume(found.length);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t piece = 1 + data[0] % 16;
    // Gives 1 to 125 registers. The write request below caps this at 123, so 125 leads to a read
    // of 125 and a write of 123.
    const uint16_t count = uint16_t(1 + data[1] % 125);
    data += 2;
    size -= 2;

    TComm port;
    ModbusRtuTransport rtu(port);
    rtu.setStation(1);
    ModbusTcpTransport tcp;

    std::vector<uint8_t> wire(2 * ModbusPdu::MaxWriteCount, 0x11);
    for (ModbusTransport *transport : {static_cast<ModbusTransport *>(&rtu), static_cast<ModbusTransport *>(&tcp)}) {
        const int header = transport->headerLength();
        uint8_t read[ModbusFrameBuffer::Capacity];
        uint8_t write[ModbusFrameBuffer::Capacity];
        // The PDU goes in first, behind the space left for the header, because buildHeader needs
        // its length. The checksum comes last, as it is given the length of header and PDU
        // together.
        const int readPdu = ModbusPdu::readRequest(read + header, 100, count);
        const int writePdu = ModbusPdu::writeRequest(write + header, 100, std::min<uint16_t>(count, 123), wire.data());
        transport->buildHeader(read, readPdu);
        transport->appendChecksum(read, header + readPdu);
        transport->buildHeader(write, writePdu);
        transport->appendChecksum(write, header + writePdu);
        assemble(*transport, read, data, size, piece);
        assemble(*transport, write, data, size, piece);
        assemble(*transport, nullptr, data, size, piece);
    }
    return 0;
}
