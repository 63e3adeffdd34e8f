// The Modbus RTU master on its own, against a libmodbus server on a
// pseudo-terminal pair.
#include "ModbusFehlerfall.h"
#include "ModbusPeer.h"
#include "ModbusTestJournal.h"
#include "PlcExchange.h"
#include "PlcThreadContext.h"
#include "PtyPair.h"
#include "TModbusRTUMaster.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace qvx::rt;

namespace {

// Shared by the pseudo-terminal pair and SPSComPort, so the master's open reaches the line the
// peer is listening on.
constexpr int kPort = 6;
// 17 is 0x11, the first byte of the frames expected in the traces below.
constexpr int kStation = 17;
constexpr int kAnswerMs = 400;

// The peer answers on the controller side of the pair while the master opens the other side by its
// port number. Words the master reads land in exchange, where readBytes picks them up, and each
// frame is added as text to traces. Tests change config or the peer's registers between calls to
// steer the next transfer.
class ModbusRtuMasterTest : public ::testing::Test {
protected:
    ModbusRtuMasterTest()
    {
        config.loaded = true;
        config.SPSTreiberKennung = 12;
        config.settings.SPSComPort = kPort;
        config.settings.SPSBaud = 38400;
        config.settings.SPSStationsnummer = kStation;
        config.settings.SPSProtokolltimeout = kAnswerMs;
        config.settings.SPSZeichentimeout = 20;
        context.setJournal(&journal, nullptr);
    }
    void SetUp() override
    {
        // These checks sit here because ASSERT macros return from the function, which a
        // constructor does not allow. Without a pair there is nothing for the peer to attach to.
        ASSERT_TRUE(pty.ok());
        peer.reset(ModbusPeer::rtu(pty.controller(), kStation));
        ASSERT_TRUE(peer);
    }

    std::unique_ptr<TModbusRTUMaster> open(int driverId)
    {
        // The id goes into the configuration as well as the constructor, so the two agree
        // whichever driver a test picks.
        config.SPSTreiberKennung = driverId;
        auto master = std::make_unique<TModbusRTUMaster>(context, driverId);
        EXPECT_TRUE(master->open().ok());
        return master;
    }
    std::vector<uint8_t> readBytes(int index, int count) const
    {
        // count is in 16-bit words, so the buffer needs two bytes for each one.
        std::vector<uint8_t> bytes(2 * size_t(count));
        exchange.readReadImage(index, bytes.data(), count);
        return bytes;
    }
    // Without a status pointer the read must succeed. With one, the caller takes the result and
    // nothing is checked here.
    void fetch(TModbusRTUMaster &master, uint16_t adrLo, uint16_t count, PlcStatus *status = nullptr)
    {
        const PlcStatus s = master.readBlock(PlcBlock{1, 0, adrLo, 0, count});
        if (status)
            *status = s;
        else
            EXPECT_TRUE(s.ok()) << s.code();
    }

    PtyPair pty{kPort};
    std::unique_ptr<ModbusPeer> peer;
    // Mutable so that the const readBytes can read from it.
    mutable PlcExchange exchange;
    PlcLinkConfig config;
    std::atomic<bool> terminated{false};
    QStringList traces;
    ModbusTestJournal journal;
    // Declared last because it is built from the members above and its callback appends to traces;
    // it is also destroyed first.
    PlcThreadContext context{exchange, config, terminated, [this](const QString &t) { traces << t; }};
};

} // namespace

TEST_F(ModbusRtuMasterTest, ReadsWordsAsTheyLieOnTheLineAndTracesTheFrames)
{
    auto master = open(12);
    peer->setRegister(0, 0x1234);
    fetch(*master, 0, 10);
    // Station 0x11, function 3, start register 0, ten registers (0x0A), then the two CRC bytes.
    EXPECT_EQ(traces.value(0), "F--> 11 03 00 00 00 0A C7 5D ");
    EXPECT_EQ(readBytes(0, 1), (std::vector<uint8_t>{0x12, 0x34}));

    // The master stays open across this change, so the second frame shows that the station number
    // is taken from the configuration after opening.
    config.settings.SPSStationsnummer = 1;
    peer.reset(ModbusPeer::rtu(pty.controller(), 1));
    peer->setRegister(0, 0x1234);
    traces.clear();
    fetch(*master, 0, 10);
    EXPECT_EQ(traces.value(0), "F--> 01 03 00 00 00 0A C5 CD ");
    // 0x14 is 20 data bytes, two for each of the ten registers.
    EXPECT_TRUE(traces.value(1).startsWith("F<-- 01 03 14 12 34 ")) << qPrintable(traces.value(1));
}

TEST_F(ModbusRtuMasterTest, DriverId10CountsRegistersFrom40001)
{
    peer->setRegister(0, 0xA1A2);
    // Both candidate registers hold different values, so the bytes read tell which one was
    // addressed.
    peer->setRegister(40001, 0xB1B2);
    auto master10 = open(10);
    fetch(*master10, 40001, 1);
    EXPECT_EQ(readBytes(40001, 1), (std::vector<uint8_t>{0xA1, 0xA2})) << "driver 10: AdrLo 40001 is register 0";
    // Releases the port before the second master opens the same one.
    master10.reset();
    auto master12 = open(12);
    fetch(*master12, 40001, 1);
    EXPECT_EQ(readBytes(40001, 1), (std::vector<uint8_t>{0xB1, 0xB2})) << "driver 12: AdrLo 40001 is register 40001";
}

TEST_F(ModbusRtuMasterTest, WritesArriveAtTheSlaveWithAddressesAndValues)
{
    auto master = open(12);
    const uint8_t words[] = {0x00, 0x2A, 0x80, 0x01};
    // The order carries only address and count, so the words to send must already be in the
    // exchange.
    exchange.writeBoth(700, words, 2);
    WriteOrder order;
    order.AdrLo = 700;
    order.Anzahl = 2;
    ASSERT_TRUE(master->writeOrder(order).ok());
    EXPECT_EQ(peer->reg(700), 0x002A);
    EXPECT_EQ(peer->reg(701), 0x8001);
    // 02 BC is 700, followed by two registers and four data bytes. Comparing only the start leaves
    // out the CRC.
    EXPECT_TRUE(traces.value(0).startsWith("S--> 11 10 02 BC 00 02 04 00 2A 80 01 ")) << qPrintable(traces.value(0));
}

TEST_F(ModbusRtuMasterTest, OnlyChangedReadsAndEveryWriteMarkNewData)
{
    auto master = open(12);
    peer->setRegister(5, 0x0505);
    fetch(*master, 5, 1);
    EXPECT_TRUE(context.zyklusFertig());
    // Cleared so that the next check sees the effect of the second read alone.
    context.clearZyklusFertig();
    fetch(*master, 5, 1);
    EXPECT_FALSE(context.zyklusFertig()) << "the same words again";
    EXPECT_FALSE(master->reportsPassEnd());
    WriteOrder order;
    order.AdrLo = 5;
    order.Anzahl = 1;
    ASSERT_TRUE(master->writeOrder(order).ok());
    EXPECT_TRUE(context.zyklusFertig());
}

// The fault table: each fault address against the code the master reports,
// and the next read (same shape, at once) gets its own answer.
TEST_F(ModbusRtuMasterTest, FaultsGiveTheirCodesAndTheNextReadIsRight)
{
    const ModbusFehlerfall rows[] = {
        {"late answer", ModbusPeer::Late, PlcFehler::Wartezeit, PlcFehlerquelle::Treiber},
        {"another station", ModbusPeer::OtherStation, PlcFehler::SlaveAdresse, PlcFehlerquelle::Treiber},
        {"bad CRC", ModbusPeer::BadCrc, PlcFehler::Pruefsumme, PlcFehlerquelle::Treiber},
        {"exception", ModbusPeer::Exception, PlcFehler::Funktionscode, PlcFehlerquelle::Steuerung},
        {"short frame", ModbusPeer::Short, PlcFehler::Datenlaenge, PlcFehlerquelle::Treiber},
        {"another function", ModbusPeer::OtherFunction, PlcFehler::Funktionscode, PlcFehlerquelle::Treiber},
        {"byte count", ModbusPeer::ByteCount, PlcFehler::Datenlaenge, PlcFehlerquelle::Treiber},
        {"no answer", ModbusPeer::Silent, PlcFehler::Wartezeit, PlcFehlerquelle::Treiber},
        {"noise before the answer", ModbusPeer::Noise, PlcFehler::Fehlerfrei, PlcFehlerquelle::Keine},
    };
    auto master = open(12);
    peer->setLateMs(kAnswerMs + 60);  // well within the master's wait for late answers
    for (const ModbusFehlerfall &row : rows) {
        SCOPED_TRACE(row.name);
        // A marker in both words: if a leftover answer were taken for the next read, 0x6666 would
        // show up there. An RTU read answer carries no register address, so equal length and
        // function would not give it away.
        peer->setRegister(row.fault, 0x6666);
        peer->setRegister(row.fault + 1, 0x6666);
        PlcStatus status;
        fetch(*master, row.fault, 2, &status);
        EXPECT_EQ(status.Treiberfehler, row.code);
        EXPECT_EQ(status.Fehlerquelle, row.source);
        // The expected value follows the row, so data left from an earlier row does not pass
        // either; 0x0102 would have to come back as 01 02.
        peer->setRegister(10, uint16_t(row.fault));
        fetch(*master, 10, 2);
        EXPECT_EQ(readBytes(10, 1), (std::vector<uint8_t>{uint8_t(row.fault >> 8), uint8_t(row.fault)}));
    }
}

TEST_F(ModbusRtuMasterTest, DriverIds14And16OpenThePortButExchangeNoData)
{
    for (int id : {14, 16}) {
        // Destroyed at the end of each pass, which frees the port for the next id.
        auto master = open(id);
        EXPECT_TRUE(master->COM.Active());
        PlcStatus status;
        fetch(*master, 0, 4, &status);
        EXPECT_EQ(status.Treiberfehler, PlcFehler::KeineDaten);
        EXPECT_EQ(master->writeOrder(WriteOrder{1, WriteOrder::Send, 0, 0, 1}).Treiberfehler, PlcFehler::KeineDaten);
        EXPECT_TRUE(master->reportsPassEnd());
    }
    // Gives the peer time to count a request that did go out; checking at once could find zero too
    // early.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(peer->requests(), 0);
    EXPECT_TRUE(journal.lines().isEmpty()) << "the thread journals the text, once per connection";
}

TEST_F(ModbusRtuMasterTest, APortThatWillNotOpenIsNoConnection)
{
    config.settings.SPSComPort = 0;
    // Built directly because the fixture's open expects success.
    TModbusRTUMaster master(context, 12);
    const PlcStatus status = master.open();
    EXPECT_EQ(status.Treiberfehler, PlcFehler::KeineVerbindung);
    PlcStatus read;
    // A read after the failed open must give the same code, not a timeout.
    fetch(master, 0, 1, &read);
    EXPECT_EQ(read.Treiberfehler, PlcFehler::KeineVerbindung);
}
