// The Modbus RTU slave answering a libmodbus master over a pseudo-terminal
// pair; a thread of the test steps it as the communication thread would.
#include "ModbusCrc.h"
#include "PlcExchange.h"
#include "PlcThreadContext.h"
#include "PtyPair.h"
#include "TModbusRTUSlave.h"

#include <modbus.h>

#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

using namespace qvx::rt;

namespace {

constexpr int kPort = 8;
constexpr int kStation = 7;

class ModbusRtuSlaveTest : public ::testing::Test {
protected:
    ModbusRtuSlaveTest()
    {
        config.loaded = true;
        config.SPSTreiberKennung = 11;
        config.settings.SPSComPort = kPort;
        config.settings.SPSBaud = 19200;
        config.settings.SPSStationsnummer = kStation;
    }
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(slave.open().ok());
        ctx = modbus_new_rtu("/dev/null", 19200, 'N', 8, 1);
        ASSERT_NE(ctx, nullptr);
        modbus_set_socket(ctx, pty.controller());
        modbus_set_slave(ctx, kStation);
        modbus_set_response_timeout(ctx, 0, 300000);
    }
    void TearDown() override
    {
        stopStepping();
        if (ctx) {
            modbus_set_socket(ctx, -1);
            modbus_free(ctx);
        }
    }

    // Poll steps of `ms` in a thread of their own, as the communication
    // thread makes them (50 ms for the slave).
    void startStepping(int ms = 5)
    {
        stepper = std::thread([this, ms] {
            while (!stop) {
                slave.StateMachine();
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            }
        });
    }
    // What comes back within `ms`.
    QByteArray collect(int ms) const
    {
        QByteArray got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now())
            got += pty.read(256, int(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count()) + 1);
        return got;
    }
    // `polls` reads of register 10, one every `everyMs`: how many got the
    // register's value back in their own turn. No request gets more than one answer.
    int pollsAnswered(int polls, int everyMs)
    {
        const QByteArray poll = withCrc({kStation, 0x03, 0, 10, 0, 1});
        const QByteArray expected = withCrc({kStation, 0x03, 2, 0x04, char(0xD2)});
        int answered = 0;
        for (int k = 0; k < polls; ++k) {
            pty.write(poll);
            const QByteArray got = collect(everyMs);
            EXPECT_LE(got.size(), expected.size()) << "poll " << k << " got " << got.toHex().toStdString();
            answered += got == expected ? 1 : 0;
        }
        return answered;
    }
    static QByteArray withCrc(std::initializer_list<char> bytes)
    {
        QByteArray b(bytes.begin(), qsizetype(bytes.size()));
        const uint16_t crc = ModbusCrc::crc16(reinterpret_cast<const uint8_t *>(b.constData()), int(b.size()));
        return b.append(char(crc & 0xFF)).append(char(crc >> 8));
    }
    void stopStepping()
    {
        stop = true;
        if (stepper.joinable())
            stepper.join();
    }
    // A request built by hand, beyond what libmodbus would send; the answer's
    // bytes without CRC, empty when none came.
    std::vector<uint8_t> raw(std::vector<uint8_t> request)
    {
        const uint16_t crc = ModbusCrc::crc16(request.data(), int(request.size()));
        request.push_back(uint8_t(crc));
        request.push_back(uint8_t(crc >> 8));
        pty.write(QByteArray(reinterpret_cast<const char *>(request.data()), qsizetype(request.size())));
        const QByteArray answer = pty.readAll(150);
        if (answer.size() < 4 || !ModbusCrc::valid(reinterpret_cast<const uint8_t *>(answer.data()), int(answer.size())))
            return {};
        return std::vector<uint8_t>(answer.begin(), answer.end() - 2);
    }
    std::vector<uint8_t> readImage(int index, int count) const
    {
        std::vector<uint8_t> bytes(2 * size_t(count));
        exchange.readReadImage(index, bytes.data(), count);
        return bytes;
    }

    PtyPair pty{kPort};
    mutable PlcExchange exchange;
    PlcLinkConfig config;
    std::atomic<bool> terminated{false};
    QStringList traces;
    std::mutex traceMutex;
    PlcThreadContext context{exchange, config, terminated, [this](const QString &t) {
                                 std::lock_guard lock(traceMutex);
                                 traces << t;
                             }};
    TModbusRTUSlave slave{context, 11};
    modbus_t *ctx = nullptr;
    std::thread stepper;
    std::atomic<bool> stop{false};
};

} // namespace

TEST_F(ModbusRtuSlaveTest, LibmodbusMasterReadsTheReadImageAsItLies)
{
    const uint8_t words[] = {0x12, 0x34, 0xAB, 0xCD};
    exchange.storeRead(100, words, 2);
    startStepping();
    uint16_t values[2] = {};
    ASSERT_EQ(modbus_read_registers(ctx, 100, 2, values), 2) << modbus_strerror(errno);
    EXPECT_EQ(values[0], 0x1234);
    EXPECT_EQ(values[1], 0xABCD);

    std::vector<uint16_t> many(125);
    exchange.storeRead(32767 - 125 + 124, words, 1);
    ASSERT_EQ(modbus_read_registers(ctx, 32767 - 125, 125, many.data()), 125) << "start + count = 32767";
    EXPECT_EQ(many[124], 0x1234);
}

TEST_F(ModbusRtuSlaveTest, LibmodbusMasterWritesIntoTheReadImage)
{
    startStepping();
    const uint16_t values[] = {0x0102, 0x8000, 0xFFFF};
    ASSERT_EQ(modbus_write_registers(ctx, 200, 3, values), 3) << modbus_strerror(errno);
    EXPECT_EQ(readImage(200, 3), (std::vector<uint8_t>{0x01, 0x02, 0x80, 0x00, 0xFF, 0xFF}));
    ASSERT_EQ(modbus_write_register(ctx, 65000, 0xBEEF), 1) << "function 6 reaches every word";
    EXPECT_EQ(readImage(65000, 1), (std::vector<uint8_t>{0xBE, 0xEF}));
    EXPECT_EQ(raw({kStation, 0x08, 0x00, 0x00, 0x12, 0x34}),
              (std::vector<uint8_t>{kStation, 0x08, 0x00, 0x00, 0x12, 0x34}));
}

TEST_F(ModbusRtuSlaveTest, WhatDoesNotFitIsRefusedOrLeftUnanswered)
{
    startStepping();
    struct Row {
        const char *name;
        std::vector<uint8_t> request;
        std::vector<uint8_t> answer;  // without CRC; empty: no answer
    };
    std::vector<uint8_t> write124 = {kStation, 0x10, 0, 0, 0, 124, 248};
    write124.resize(7 + 248);
    const Row rows[] = {
        {"read of 2000 registers", {kStation, 0x03, 0, 0, 0x07, 0xD0}, {kStation, 0x83, 3}},
        {"read of 126 registers", {kStation, 0x03, 0, 0, 0, 126}, {kStation, 0x83, 3}},
        {"write of 124 registers", write124, {kStation, 0x90, 3}},
        {"write whose byte count is not its count", {kStation, 0x10, 0, 0, 0, 2, 2, 1, 2}, {kStation, 0x90, 3}},
        {"read ending past register 32767", {kStation, 0x03, 0x7F, 0xFE, 0, 2}, {}},
        {"another station", {kStation + 1, 0x03, 0, 0, 0, 1}, {}},
        {"unknown function", {kStation, 0x2B, 0x0E, 0x01, 0x00}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(raw(row.request), row.answer);
        uint16_t value = 0;
        EXPECT_EQ(modbus_read_registers(ctx, 1, 1, &value), 1) << "the next request is answered";
    }
}

TEST_F(ModbusRtuSlaveTest, AMasterThatStaysAwayIsATimeOutUntilItAsksAgain)
{
    config.settings.SPSProtokolltimeout = 5;
    ASSERT_TRUE(slave.open().ok());
    for (int step = 0; step < 4; ++step)
        slave.StateMachine();
    EXPECT_TRUE(slave.readBlock(PlcBlock{}).ok());
    slave.StateMachine();
    EXPECT_EQ(slave.readBlock(PlcBlock{}).Treiberfehler, PlcFehler::Wartezeit);
    EXPECT_EQ(slave.writeOrder(WriteOrder{}).Treiberfehler, PlcFehler::Wartezeit);
    EXPECT_TRUE(traces.contains("Statemachine \"Timeout\""));

    // A request cut off after three bytes is dropped once the line stays
    // quiet; the next whole request is answered and clears the code.
    const uint8_t partial[] = {kStation, 0x03, 0x00};
    ASSERT_EQ(::write(pty.controller(), partial, 3), 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int step = 0; step < 10; ++step)
        slave.StateMachine();
    startStepping();
    uint16_t value = 0;
    EXPECT_EQ(modbus_read_registers(ctx, 0, 1, &value), 1) << modbus_strerror(errno);
    stopStepping();
    EXPECT_TRUE(slave.readBlock(PlcBlock{}).ok());
}

// A master stops in the middle of a long write (12 bytes of a 100-register
// function 16 that announces 200 data bytes) and polls again: the frame
// ended at the silence, so each poll is answered in its own turn, never
// taken as the write's data and answered later.
TEST_F(ModbusRtuSlaveTest, AFrameCutBySilenceIsDroppedAndTheNextPollIsAnsweredInItsTurn)
{
    const uint8_t word[] = {0x04, 0xD2};
    exchange.storeRead(10, word, 1);
    startStepping(50);
    const QByteArray cut = QByteArray::fromHex("071000000064c8000100020003");
    struct Row {
        const char *name;
        QByteArray before;  // sent before the cut write
        int silenceMs;      // after the cut write
        int everyMs;
    };
    QByteArray noise(40, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char(0x5A + 37 * i);
    const Row rows[] = {
        {"polls every 0.2 s", {}, 200, 200},
        {"polls every 0.1 s", {}, 100, 100},
        {"0.6 s of silence, then polls", {}, 600, 200},
        {"40 noise bytes, then polls", noise, 200, 200},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        pty.write(row.before);
        pty.write(cut.left(12));
        EXPECT_TRUE(collect(row.silenceMs).isEmpty());
        EXPECT_GE(pollsAnswered(20, row.everyMs), 18);
        EXPECT_TRUE(collect(300).isEmpty()) << "nothing is answered later than its turn";
    }
}

// A long write comes in pieces with gaps inside, as a serial line delivers
// it: gaps shorter than the silence that ends a frame keep it whole, at the
// slowest and the fastest rate.
TEST_F(ModbusRtuSlaveTest, ALongWriteInPiecesWithShortGapsIsTakenWhole)
{
    QByteArray request = QByteArray::fromHex("071000000064c8");
    for (int k = 0; k < 100; ++k)
        request.append(char(k)).append(char(0xA0 + k % 16));
    const uint16_t crc = ModbusCrc::crc16(reinterpret_cast<const uint8_t *>(request.constData()), int(request.size()));
    request.append(char(crc & 0xFF)).append(char(crc >> 8));
    const QByteArray expected = withCrc({kStation, 0x10, 0, 0, 0, 0x64});
    struct Row {
        const char *name;
        int baud;
        int gapMs;
    };
    const Row rows[] = {
        {"9600 baud, gaps of 2 ms", 9600, 2},
        {"115200 baud, gaps of 10 ms", 115200, 10},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        config.settings.SPSBaud = row.baud;
        // A busy machine may stretch a gap to a frame-ending silence, on the
        // writer's side or in the pseudo-terminal's delivery: a try whose
        // frame was cut (nothing answered) shows nothing about short gaps
        // and is made again. An answer is always checked.
        QByteArray answer;
        std::vector<uint8_t> image;
        for (int attempt = 0; attempt < 10 && answer.isEmpty(); ++attempt) {
            const std::vector<uint8_t> none(200, 0);
            exchange.storeRead(0, none.data(), 100);
            stop = false;
            startStepping(50);
            for (int at = 0; at < request.size(); at += 16) {
                pty.write(request.mid(at, 16));
                std::this_thread::sleep_for(std::chrono::milliseconds(row.gapMs));
            }
            answer = collect(300);
            image = readImage(0, 100);
            stopStepping();
        }
        EXPECT_EQ(answer.toHex().toStdString(), expected.toHex().toStdString());
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(image.data()), 200).toHex().toStdString(),
                  request.mid(7, 200).toHex().toStdString());
    }
}
