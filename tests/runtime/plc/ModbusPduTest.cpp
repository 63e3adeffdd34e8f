/*
 * Checks the protocol layers below the master without a line or a peer: the CRC, the building and
 * judging of PDUs, the slave's replies, and the cutting of frames out of a byte stream. Expected
 * frames are written out byte by byte, and the CRC is appended by a helper where a frame needs
 * one. The slave tests answer from a small register store kept in memory. The frame tests push
 * bytes into a buffer and let a transport decide whether they are a frame, too few bytes yet, or
 * something to reject.
 */
#include "ModbusCrc.h"
#include "ModbusFrameBuffer.h"
#include "ModbusPdu.h"
#include "ModbusRegisters.h"
#include "ModbusRtuTransport.h"
#include "ModbusTcpTransport.h"
#include "TComm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

using namespace qvx::rt;

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the CRC low byte first, the order RTU uses on the line. For 01 03 00 00 00 0A the CRC is
// 0xCDC5, so C5 goes out before CD.
Bytes withCrc(Bytes frame)
{
    const uint16_t crc = ModbusCrc::crc16(frame.data(), int(frame.size()));
    frame.push_back(uint8_t(crc));
    frame.push_back(uint8_t(crc >> 8));
    return frame;
}

// Registers 0 .. 32767 that remember what was written.
class Registers : public ModbusRegisters {
public:
    // Returning false for a range that runs past 32767 is what makes ModbusPdu::reply give no
    // answer at all. A register never written reads as 0, because the map creates it on first
    // access.
    bool readRegisters(int start, int count, uint8_t *wire) override
    {
        if (start + count > 32768)
            return false;
        for (int i = 0; i < count; ++i)
            ModbusPdu::putWord(wire + 2 * i, values[start + i]);
        return true;
    }
    bool writeRegisters(int start, int count, const uint8_t *wire) override
    {
        // The range is checked before anything is stored, so a refused write leaves the registers
        // as they were.
        if (start + count > 32768)
            return false;
        for (int i = 0; i < count; ++i)
            values[start + i] = ModbusPdu::word(wire + 2 * i);
        return true;
    }
    std::map<int, uint16_t> values;
};

} // namespace

TEST(ModbusCrc, ReadRequestOfTenRegistersEndsWithC5CD)
{
    const Bytes frame = withCrc({0x01, 0x03, 0x00, 0x00, 0x00, 0x0A});
    EXPECT_EQ(frame[6], 0xC5);
    EXPECT_EQ(frame[7], 0xCD);
    EXPECT_TRUE(ModbusCrc::valid(frame.data(), int(frame.size())));
    Bytes broken = frame;
    // One flipped bit in the address must be enough to make the CRC fail.
    broken[3] ^= 1;
    EXPECT_FALSE(ModbusCrc::valid(broken.data(), int(broken.size())));
    uint16_t crc = ModbusCrc::Start;
    for (uint8_t b : frame)
        ModbusCrc::CalcCRC16(crc, b);
    // The remainder becomes 0 only because the low byte of the CRC comes first, so this also
    // guards the byte order.
    EXPECT_EQ(crc, 0) << "the running CRC over a frame and its CRC is 0";
}

TEST(ModbusPdu, RequestsKeepTheirCountWithinTheLimits)
{
    uint8_t pdu[ModbusPdu::MaxLength];
    EXPECT_EQ(ModbusPdu::readRequest(pdu, 100, 4), 5);
    EXPECT_EQ(Bytes(pdu, pdu + 5), (Bytes{0x03, 0x00, 0x64, 0x00, 0x04}));
    // A length of 0 means that no request was built, which is the answer to a count outside 1 to
    // 125.
    EXPECT_EQ(ModbusPdu::readRequest(pdu, 0, 0), 0);
    EXPECT_EQ(ModbusPdu::readRequest(pdu, 0, 125), 5);
    EXPECT_EQ(ModbusPdu::readRequest(pdu, 0, 126), 0);

    const uint8_t wire[] = {0x12, 0x34, 0xAB, 0xCD};
    EXPECT_EQ(ModbusPdu::writeRequest(pdu, 0x0102, 2, wire), 10);
    EXPECT_EQ(Bytes(pdu, pdu + 10), (Bytes{0x10, 0x01, 0x02, 0x00, 0x02, 0x04, 0x12, 0x34, 0xAB, 0xCD}));
    // Large enough for the refused count of 124 too, so the test never offers fewer bytes than the
    // count announces.
    std::vector<uint8_t> many(2 * 124);
    // A write request has 6 bytes before its data, so 123 registers make 252 bytes. One more would
    // make 254, above the 253 bytes a Modbus PDU may have.
    EXPECT_GT(ModbusPdu::writeRequest(pdu, 0, 123, many.data()), 0);
    EXPECT_EQ(ModbusPdu::writeRequest(pdu, 0, 124, many.data()), 0);
}

TEST(ModbusPdu, LengthsFollowFunctionAndByteCount)
{
    // Function 3 with a byte count of 8 gives 1 + 1 + 8 = 10 bytes. With just the function byte at
    // hand the length is still open, which is reported as 0.
    const uint8_t read[] = {0x03, 0x08};
    EXPECT_EQ(ModbusPdu::answerLength(read, 1), 0) << "the byte count is not there yet";
    EXPECT_EQ(ModbusPdu::answerLength(read, 2), 10);
    const uint8_t exception[] = {0x83};
    EXPECT_EQ(ModbusPdu::answerLength(exception, 1), 2);
    const uint8_t write[] = {0x10};
    EXPECT_EQ(ModbusPdu::answerLength(write, 1), 5);
    const uint8_t unknown[] = {0x2B};
    // An unknown function counts as one byte long, so it gets a definite length and is not
    // mistaken for a frame with more to come.
    EXPECT_EQ(ModbusPdu::answerLength(unknown, 1), 1);

    const uint8_t writeRequest[] = {0x10, 0, 0, 0, 2, 4};
    // The byte count of a write request is its sixth byte, so five bytes do not settle the length
    // yet. With it the total is 6 + 4 = 10.
    EXPECT_EQ(ModbusPdu::requestLength(writeRequest, 5), 0);
    EXPECT_EQ(ModbusPdu::requestLength(writeRequest, 6), 10);
    EXPECT_EQ(ModbusPdu::requestLength(read, 1), 5);
}

TEST(ModbusPdu, AnswersAreAcceptedOnlyWhenTheyFitTheRequest)
{
    uint8_t readRequest[5], writeRequest[16];
    ModbusPdu::readRequest(readRequest, 10, 2);
    const uint8_t wire[4] = {};
    ModbusPdu::writeRequest(writeRequest, 10, 2, wire);

    // The answers are PDUs without station, header or CRC. Those parts are the business of the
    // transports.
    struct Case {
        const char *name;
        const uint8_t *request;
        Bytes answer;
        ModbusResult result;
        uint8_t exception;
    };
    const Case cases[] = {
        {"read", readRequest, {0x03, 4, 1, 2, 3, 4}, ModbusResult::Ok, 0},
        {"read short byte count", readRequest, {0x03, 2, 1, 2}, ModbusResult::WrongLength, 0},
        {"read exception", readRequest, {0x83, 2}, ModbusResult::Exception, 2},
        {"other function's exception", readRequest, {0x90, 2}, ModbusResult::WrongFunction, 0},
        {"other function", readRequest, {0x04, 4, 1, 2, 3, 4}, ModbusResult::WrongFunction, 0},
        {"write", writeRequest, {0x10, 0, 10, 0, 2}, ModbusResult::Ok, 0},
        {"write echo of another register", writeRequest, {0x10, 0, 11, 0, 2}, ModbusResult::WrongLength, 0},
        {"write echo of another count", writeRequest, {0x10, 0, 10, 0, 1}, ModbusResult::WrongLength, 0},
        {"write answered as read", writeRequest, {0x03, 4, 1, 2, 3, 4}, ModbusResult::WrongFunction, 0},
    };
    for (const Case &c : cases) {
        // Starting from 99 shows that checkAnswer sets the exception code in every case, to 0
        // where there is none.
        uint8_t exception = 99;
        EXPECT_EQ(ModbusPdu::checkAnswer(c.request, c.answer.data(), int(c.answer.size()), exception), c.result)
            << c.name;
        EXPECT_EQ(exception, c.exception) << c.name;
    }
}

TEST(ModbusPdu, SlaveRepliesFromItsRegistersAndRefusesWhatDoesNotFit)
{
    Registers registers;
    registers.values[100] = 0x1234;
    registers.values[101] = 0xABCD;
    uint8_t answer[ModbusPdu::MaxLength];

    const Bytes read = {0x03, 0x00, 100, 0x00, 2};
    ASSERT_EQ(ModbusPdu::reply(read.data(), 5, registers, answer), 6);
    EXPECT_EQ(Bytes(answer, answer + 6), (Bytes{0x03, 4, 0x12, 0x34, 0xAB, 0xCD}));

    // A single write and a diagnostics request are answered with their own bytes, unlike the
    // multiple write below, whose answer ends after start and count.
    const Bytes single = {0x06, 0x00, 7, 0xBE, 0xEF};
    ASSERT_EQ(ModbusPdu::reply(single.data(), 5, registers, answer), 5);
    EXPECT_EQ(Bytes(answer, answer + 5), single);
    EXPECT_EQ(registers.values[7], 0xBEEF);

    const Bytes diagnostics = {0x08, 0x00, 0x00, 0x12, 0x34};
    ASSERT_EQ(ModbusPdu::reply(diagnostics.data(), 5, registers, answer), 5);
    EXPECT_EQ(Bytes(answer, answer + 5), diagnostics);

    const Bytes write = {0x10, 0x00, 20, 0x00, 2, 4, 1, 2, 3, 4};
    ASSERT_EQ(ModbusPdu::reply(write.data(), 10, registers, answer), 5);
    EXPECT_EQ(Bytes(answer, answer + 5), (Bytes{0x10, 0, 20, 0, 2}));
    EXPECT_EQ(registers.values[20], 0x0102);
    EXPECT_EQ(registers.values[21], 0x0304);

    // Two kinds of refusal: a malformed count gets the two-byte exception answer, while an unknown
    // function or registers that are not served get silence.
    struct Refused {
        const char *name;
        Bytes request;
        int length;  // 0: no answer
    };
    Bytes write124 = {0x10, 0, 0, 0, 124, 248};
    // The resize adds 248 zero bytes, so the byte count fits the 124 registers and the count alone
    // is the reason for the refusal.
    write124.resize(6 + 248);
    const Refused refused[] = {
        {"read of 126 registers", {0x03, 0, 0, 0, 126}, 2},
        {"read of 0 registers", {0x03, 0, 0, 0, 0}, 2},
        {"read of 2000 registers", {0x03, 0, 0, 0x07, 0xD0}, 2},
        {"write of 124 registers", write124, 2},
        {"write whose byte count is not its count", {0x10, 0, 0, 0, 2, 2, 1, 2}, 2},
        {"read beyond the served registers", {0x03, 0x7F, 0xFF, 0, 2}, 0},
        {"unknown function", {0x2B}, 0},
    };
    for (const Refused &r : refused) {
        EXPECT_EQ(ModbusPdu::reply(r.request.data(), int(r.request.size()), registers, answer), r.length) << r.name;
        if (r.length == 2) {
            // An exception answer repeats the function with its top bit set, such as 0x83 for a
            // read and 0x90 for a multiple write.
            EXPECT_EQ(answer[0], r.request[0] | 0x80) << r.name;
            EXPECT_EQ(answer[1], ModbusPdu::IllegalDataValue) << r.name;
        }
    }
}

// The transports judge frames without their line, so a closed port will do.
class FrameAssembly : public ::testing::Test {
protected:
    FrameAssembly()
        : rtu(port)
    {
        rtu.setStation(1);
        request = withCrc({0x01, 0x03, 0x00, 0x00, 0x00, 0x02});
    }

    // Adds the bytes behind those already in the buffer, so calling it twice acts like a frame
    // arriving in two pieces. There is no check that the bytes fit into the free space. With a
    // null request the buffer is searched for requests, as a slave does, and not for an answer.
    ModbusFrameBuffer::Found feed(const Bytes &bytes, const ModbusTransport &transport, const uint8_t *req)
    {
        std::memcpy(buffer.space(), bytes.data(), bytes.size());
        buffer.added(int(bytes.size()));
        return buffer.next(transport, req);
    }

    TComm port;
    // Holds a reference to the port, so the port must be declared before it.
    ModbusRtuTransport rtu;
    ModbusFrameBuffer buffer;
    Bytes request;
};

TEST_F(FrameAssembly, RtuAnswerEndsAtItsLengthNotAtAFittingCrc)
{
    const Bytes answer = withCrc({0x01, 0x03, 0x04, 0x00, 0x01, 0x00, 0x02});
    const Bytes first(answer.begin(), answer.begin() + 4);
    // The third byte already says that 4 data bytes follow, so 3 + 4 + 2 = 9 bytes are needed and
    // 4 are too few.
    EXPECT_EQ(feed(first, rtu, request.data()).kind, ModbusFrameBuffer::Found::NeedMore);
    const auto found = feed(Bytes(answer.begin() + 4, answer.end()), rtu, request.data());
    EXPECT_EQ(found.kind, ModbusFrameBuffer::Found::Frame);
    EXPECT_EQ(found.length, 9);
}

TEST_F(FrameAssembly, RtuNoiseBeforeTheAnswerIsSkipped)
{
    Bytes bytes = {0x55, 0xAA, 0x00};
    const Bytes answer = withCrc({0x01, 0x03, 0x04, 0x00, 0x01, 0x00, 0x02});
    bytes.insert(bytes.end(), answer.begin(), answer.end());
    const auto found = feed(bytes, rtu, request.data());
    ASSERT_EQ(found.kind, ModbusFrameBuffer::Found::Frame);
    // After skipping, the frame starts at buffer.data(), so the caller needs only the length and
    // no offset.
    EXPECT_EQ(Bytes(buffer.data(), buffer.data() + found.length), answer);
}

TEST_F(FrameAssembly, RtuWholeFramesOfAnotherStationOrWithBadCrcAreRejected)
{
    const auto other = feed(withCrc({0x02, 0x03, 0x04, 0x00, 0x01, 0x00, 0x02}), rtu, request.data());
    EXPECT_EQ(other.kind, ModbusFrameBuffer::Found::Rejected);
    EXPECT_EQ(other.result, ModbusResult::WrongStation);
    // The second frame must be judged on its own, without bytes of the rejected one before it.
    buffer.clear();
    Bytes bad = withCrc({0x01, 0x03, 0x04, 0x00, 0x01, 0x00, 0x02});
    // Station, function and length still fit, so the CRC is the one thing left to reject.
    bad.back() ^= 0x40;
    const auto crc = feed(bad, rtu, request.data());
    EXPECT_EQ(crc.kind, ModbusFrameBuffer::Found::Rejected);
    EXPECT_EQ(crc.result, ModbusResult::BadCrc);
}

TEST_F(FrameAssembly, RtuRequestsToOtherStationsAreSkipped)
{
    Bytes bytes = withCrc({0x05, 0x03, 0x00, 0x00, 0x00, 0x02});
    const Bytes ours = withCrc({0x01, 0x06, 0x00, 0x09, 0x00, 0x02});
    bytes.insert(bytes.end(), ours.begin(), ours.end());
    const auto found = feed(bytes, rtu, nullptr);
    ASSERT_EQ(found.kind, ModbusFrameBuffer::Found::Frame);
    EXPECT_EQ(Bytes(buffer.data(), buffer.data() + found.length), ours);
}

TEST_F(FrameAssembly, TcpAnswersOfAnotherTransactionAreSkippedAndLengthFieldsChecked)
{
    ModbusTcpTransport tcp;
    uint8_t req[12];
    // The 5 is the PDU length. The length field becomes 6 because it counts the unit id as well. A
    // fresh transport starts with transaction 0x1501, which the answers below rely on.
    tcp.buildHeader(req, 5);
    ModbusPdu::readRequest(req + 7, 100, 1);
    EXPECT_EQ(Bytes(req, req + 12), (Bytes{0x15, 0x01, 0, 0, 0, 6, 0xFF, 3, 0, 100, 0, 1}));

    const Bytes foreign = {0x15, 0x02, 0, 0, 0, 5, 0xFF, 3, 2, 0xAA, 0xBB};
    const Bytes ours = {0x15, 0x01, 0, 0, 0, 5, 0xFF, 3, 2, 0x12, 0x34};
    Bytes both = foreign;
    both.insert(both.end(), ours.begin(), ours.end());
    // The two answers differ in transaction and data, so the comparison shows which one was
    // picked.
    const auto found = feed(both, tcp, req);
    ASSERT_EQ(found.kind, ModbusFrameBuffer::Found::Frame);
    EXPECT_EQ(Bytes(buffer.data(), buffer.data() + found.length), ours);

    buffer.clear();
    // The length field says 6, but unit id, function, byte count and two data bytes make 5. The
    // frame is rejected at once instead of waiting for a twelfth byte.
    const auto wrong = feed({0x15, 0x01, 0, 0, 0, 6, 0xFF, 3, 2, 0x12, 0x34}, tcp, req);
    EXPECT_EQ(wrong.kind, ModbusFrameBuffer::Found::Rejected);
    EXPECT_EQ(wrong.result, ModbusResult::WrongLength);
}
