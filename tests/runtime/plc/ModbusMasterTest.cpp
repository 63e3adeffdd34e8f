/*
 * Runs the master's register reads and writes against a libmodbus server that lives in a thread of
 * the test process, with every test run once per transport. SetUp builds the chain from the bottom
 * up: line or socket, transport, peer, then the master on top. The tests set registers directly in
 * the peer, let the master make an exchange, and compare the result code and the wire bytes, which
 * carry the high byte of a register first. Starting a read at one of the peer's fault addresses
 * provokes a faulty exchange.
 */
#include "ModbusMaster.h"
#include "ModbusPeer.h"
#include "ModbusRtuTransport.h"
#include "ModbusTcpTransport.h"
#include "TComm.h"

#include "PtyPair.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace qvx::rt;

namespace {

// The pseudo-terminal and the serial port object are given the same number, which is what joins
// the master's end to the peer's end.
constexpr int kPort = 5;
constexpr int kStation = 1;
constexpr int kAnswerMs = 300;

// Our master and a libmodbus server, over a pseudo-terminal (RTU) or
// loopback TCP.
class ModbusMasterAgainstLibmodbus : public ::testing::TestWithParam<const char *> {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may use peer and master
    // without checking them for null.
    void SetUp() override
    {
        if (rtu()) {
            ASSERT_TRUE(pty.ok());
            port.setPort(kPort);
            port.setBaud(19200);
            ASSERT_TRUE(port.Open()) << qPrintable(port.LastError());
            auto transport = std::make_unique<ModbusRtuTransport>(port);
            transport->setStation(kStation);
            m_transport = std::move(transport);
            peer.reset(ModbusPeer::rtu(pty.controller(), kStation));
        } else {
            // The peer takes a free port and is already listening when tcp() returns, so the
            // connect below cannot come too early. The check comes first because a failed start
            // gives null and peer->port() would dereference it.
            peer.reset(ModbusPeer::tcp());
            ASSERT_TRUE(peer);
            auto transport = std::make_unique<ModbusTcpTransport>();
            ASSERT_EQ(transport->connectTo(QStringLiteral("127.0.0.1"), peer->port(), 1000), ModbusResult::Ok);
            m_transport = std::move(transport);
        }
        ASSERT_TRUE(peer);
        master = std::make_unique<ModbusMaster>(*m_transport);
        master->setTimeouts(kAnswerMs, rtu() ? 50 : 0);
    }

    // The parameter is a character pointer, so it is turned into a string to compare the text and
    // not the address.
    bool rtu() const { return std::string(GetParam()) == "rtu"; }

    // The order of these members matters because they are destroyed from the last to the first.
    // The master goes before the transport it refers to, the transport before its port, and the
    // peer's thread is joined before the pseudo-terminal it reads from goes away.
    PtyPair pty{kPort};
    TComm port;
    std::unique_ptr<ModbusTransport> m_transport;
    std::unique_ptr<ModbusPeer> peer;
    std::unique_ptr<ModbusMaster> master;
};

} // namespace

TEST_P(ModbusMasterAgainstLibmodbus, ReadsTheRegistersThePeerHolds)
{
    const uint16_t values[] = {0x1234, 0xABCD, 0x0001, 0xFF00};
    for (int i = 0; i < 4; ++i)
        peer->setRegister(100 + i, values[i]);
    uint8_t wire[8] = {};
    ASSERT_EQ(master->readRegisters(100, 4, wire), ModbusResult::Ok);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(wire[2 * i] << 8 | wire[2 * i + 1], values[i]) << "register " << 100 + i;

    // 125 registers are the most one read may ask for and fill 250 bytes. Register 40124 is the
    // last of them, at bytes 248 and 249, so a value there shows that the whole answer arrived in
    // place.
    std::vector<uint8_t> many(250);
    peer->setRegister(40000 + 124, 0x5A5A);
    ASSERT_EQ(master->readRegisters(40000, 125, many.data()), ModbusResult::Ok);
    EXPECT_EQ(many[248] << 8 | many[249], 0x5A5A);
}

TEST_P(ModbusMasterAgainstLibmodbus, WritesArriveAtThePeerWithAddressesAndValues)
{
    const uint8_t wire[] = {0x00, 0x2A, 0x80, 0x01, 0xFF, 0xFF};
    ASSERT_EQ(master->writeRegisters(300, 3, wire), ModbusResult::Ok);
    // The neighbours 299 and 303 must still be 0, which catches a start address or a count that is
    // off by one.
    EXPECT_EQ(peer->reg(299), 0);
    EXPECT_EQ(peer->reg(300), 0x002A);
    EXPECT_EQ(peer->reg(301), 0x8001);
    EXPECT_EQ(peer->reg(302), 0xFFFF);
    EXPECT_EQ(peer->reg(303), 0);

    uint8_t back[6] = {};
    ASSERT_EQ(master->readRegisters(300, 3, back), ModbusResult::Ok);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 6), std::vector<uint8_t>(wire, wire + 6));
}

TEST_P(ModbusMasterAgainstLibmodbus, RequestsOutOfRangeAreNotSent)
{
    uint8_t wire[2 * 126] = {};
    EXPECT_EQ(master->readRegisters(0, 126, wire), ModbusResult::InvalidRequest);
    EXPECT_EQ(master->writeRegisters(0, 0, wire), ModbusResult::InvalidRequest);
    // The peer counts requests in its own thread, so a request sent by mistake gets 50 ms to
    // arrive before the count is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(peer->requests(), 0);
}

// Each fault address makes the peer misbehave in one way; the master ends
// the exchange with the result of the row, and the next exchange is good.
TEST_P(ModbusMasterAgainstLibmodbus, FaultsEndTheExchangeWithTheirOwnResult)
{
    // The expected results differ where RTU reports a foreign or damaged frame at once, while TCP
    // passes over a frame that is not its own and waits until the time is up.
    struct Row {
        const char *name;
        ModbusPeer::Fault fault;
        ModbusResult rtu;
        ModbusResult tcp;
    };
    const Row rows[] = {
        {"late answer", ModbusPeer::Late, ModbusResult::Timeout, ModbusResult::Timeout},
        {"another station", ModbusPeer::OtherStation, ModbusResult::WrongStation, ModbusResult::Timeout},
        {"bad CRC / other transaction", ModbusPeer::BadCrc, ModbusResult::BadCrc, ModbusResult::Timeout},
        {"exception", ModbusPeer::Exception, ModbusResult::Exception, ModbusResult::Exception},
        {"short frame", ModbusPeer::Short, ModbusResult::ShortFrame, ModbusResult::ShortFrame},
        {"another function", ModbusPeer::OtherFunction, ModbusResult::WrongFunction, ModbusResult::WrongFunction},
        {"byte count", ModbusPeer::ByteCount, ModbusResult::WrongLength, ModbusResult::WrongLength},
        {"no answer", ModbusPeer::Silent, ModbusResult::Timeout, ModbusResult::Timeout},
        {"noise first", ModbusPeer::Noise, ModbusResult::Ok, ModbusResult::Ok},
        {"length field", ModbusPeer::LengthField, ModbusResult::Ok, ModbusResult::WrongLength},
    };
    // The late answer leaves 450 ms after the request, while the master gives up after 300 ms.
    peer->setLateMs(kAnswerMs + 150);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        peer->setRegister(row.fault, 0x4242);
        peer->setRegister(row.fault + 1, 0x4343);
        uint8_t wire[4] = {};
        const ModbusResult expected = rtu() ? row.rtu : row.tcp;
        EXPECT_EQ(master->readRegisters(row.fault, 2, wire), expected);
        if (expected == ModbusResult::Ok) {
            EXPECT_EQ(wire[0] << 8 | wire[1], 0x4242);
        }
        if (expected == ModbusResult::Exception) {
            EXPECT_EQ(master->exception(), 2);
        }
        // What the peer sent after the time is waiting on the line now and
        // must not spoil the next exchange. (Only the drivers keep an answer
        // that comes later still from the next request.)
        if (row.fault == ModbusPeer::Late) {
            // Waits up to 3 s for the peer to count its late answer. The count rises after the
            // bytes are written, and the 20 ms below let them reach the master's end.
            for (int i = 0; i < 300 && peer->lateAnswers() == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Register 10 gets a value of its own in each row, 9000 for the first and 9001 for the
        // second, so an answer left over from an earlier exchange cannot pass for the new one.
        peer->setRegister(10, uint16_t(row.fault));
        uint8_t next[2] = {};
        EXPECT_EQ(master->readRegisters(10, 1, next), ModbusResult::Ok);
        EXPECT_EQ(next[0] << 8 | next[1], row.fault);
    }
}

TEST_P(ModbusMasterAgainstLibmodbus, AWaitEndsWhenTheThreadIsToldToStop)
{
    std::atomic<bool> stop{false};
    master->setStopRequest([&stop] { return stop.load(); });
    // The answer time of 5 s lies well above the 2 s limit checked below, so a wait that ignored
    // the stop request would fail the test.
    master->setTimeouts(5000, rtu() ? 50 : 0);
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop = true;
    });
    const auto started = std::chrono::steady_clock::now();
    uint8_t wire[2];
    // This must stay an EXPECT: a failing ASSERT would leave the test before the join, and
    // destroying a thread that is still joinable ends the process.
    EXPECT_EQ(master->readRegisters(ModbusPeer::Silent, 1, wire), ModbusResult::Stopped);
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST_P(ModbusMasterAgainstLibmodbus, TracesRequestAndAnswerBytes)
{
    QStringList trace;
    master->setTrace([&trace](const QString &line) { trace << line; });
    uint8_t wire[2];
    ASSERT_EQ(master->readRegisters(0, 1, wire), ModbusResult::Ok);
    ASSERT_EQ(master->readRegisters(ModbusPeer::Silent, 1, wire), ModbusResult::Timeout);
    // Two lines per exchange: the request and what came of it. The exchange that times out gets
    // its second line too, ending in TimeOut.
    ASSERT_EQ(trace.size(), 4);
    if (rtu()) {
        EXPECT_EQ(trace[0], "F--> 01 03 00 00 00 01 84 0A ");
        EXPECT_EQ(trace[1], "F<-- 01 03 02 00 00 B8 44 ");
    } else {
        EXPECT_EQ(trace[0], "F--> 15 01 00 00 00 06 FF 03 00 00 00 01 ");
    }
    EXPECT_TRUE(trace[3].startsWith("F<-- ")) << qPrintable(trace[3]);
    EXPECT_TRUE(trace[3].endsWith("TimeOut")) << qPrintable(trace[3]);
}

TEST_P(ModbusMasterAgainstLibmodbus, TracesOnlyWhileTheTraceIsCollected)
{
    QStringList trace;
    bool an = false;
    master->setTrace([&trace](const QString &line) { trace << line; });
    // The condition is asked again at the time of an exchange, so changing the variable later
    // takes effect without setting the callback anew.
    master->setTraceOn([&an] { return an; });
    uint8_t wire[2];
    ASSERT_EQ(master->readRegisters(0, 1, wire), ModbusResult::Ok);
    EXPECT_TRUE(trace.isEmpty());
    an = true;
    ASSERT_EQ(master->readRegisters(0, 1, wire), ModbusResult::Ok);
    EXPECT_EQ(trace.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Transports, ModbusMasterAgainstLibmodbus, ::testing::Values("rtu", "tcp"),
                         [](const auto &info) { return std::string(info.param); });
