// The Modbus drivers inside the communication thread, against libmodbus:
// data flows both ways, faults are reported, and a link that breaks comes
// back by itself.
#include "Ereigniswarten.h"
#include "ModbusPeer.h"
#include "ModbusTestJournal.h"
#include "PlcExchange.h"
#include "PtyPair.h"
#include "TKommunikation.h"

#include <modbus.h>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace qvx::rt;
using namespace std::chrono_literals;

namespace {

constexpr int kPort = 9;
constexpr int kStation = 3;

class ModbusLink : public ::testing::Test {
protected:
    ModbusLink()
    {
        config.loaded = true;
        config.settings.SPSProtokolltimeout = 300;
        config.settings.SPSZeichentimeout = 20;
        config.settings.SPSComPort = kPort;
        config.settings.SPSBaud = 38400;
        config.settings.SPSStationsnummer = kStation;
        config.settings.SPSIPAdresse = QStringLiteral("127.0.0.1");
    }
    ~ModbusLink() override
    {
        thread.reset();
        peer.reset();
        QCoreApplication::processEvents();
    }

    void start(int driverId)
    {
        config.SPSTreiberKennung = driverId;
        thread = std::make_unique<TKommunikation>(exchange, config, &journal);
        QObject::connect(thread.get(), &TKommunikation::OnRead, [this](const PlcReadEvent &e) { events.push_back(e); });
        thread->Resume();
    }
    void readBlock(uint16_t adrLo, uint16_t count)
    {
        PlcBlockTable table{};
        table[1] = PlcBlock{1, 0, adrLo, 0, count};
        exchange.stageBlocks(table);
    }
    void send(uint16_t adrLo, std::vector<uint8_t> bytes)
    {
        exchange.send(0, adrLo, bytes.data(), int(bytes.size() / 2));
    }
    // A TCP server holding `value` in register 100, which the thread reads
    // as one block; true once the value has come in.
    bool startWithTcpServer(uint16_t value)
    {
        peer.reset(ModbusPeer::tcp());
        if (!peer)
            return false;
        config.settings.SPSIPPort = QString::number(peer->port());
        peer->setRegister(100, value);
        readBlock(100, 1);
        start(90);
        return waitFor([&] { return readWord100() == value; });
    }
    // Register 100 as the TCP client stores it: a native word.
    uint16_t readWord100() const
    {
        const std::vector<uint8_t> bytes = readImage(100, 1);
        return uint16_t(bytes[1] << 8 | bytes[0]);
    }

    bool waitFor(const std::function<bool()> &done, std::chrono::milliseconds limit = 15s)
    {
        return bisEingetreten(done, limit);
    }
    std::vector<uint8_t> readImage(int index, int count) const
    {
        std::vector<uint8_t> bytes(2 * size_t(count));
        exchange.readReadImage(index, bytes.data(), count);
        return bytes;
    }
    bool reported(char zeichen, size_t from = 0) const
    {
        for (size_t k = from; k < events.size(); ++k)
            if (events[k].Zeichen == zeichen)
                return true;
        return false;
    }
    bool reportedError(std::initializer_list<PlcFehler> codes, size_t from = 0) const
    {
        for (size_t k = from; k < events.size(); ++k)
            for (PlcFehler code : codes)
                if (events[k].Zeichen == PlcReadEvent::Fehler && events[k].status.Treiberfehler == code)
                    return true;
        return false;
    }

    PtyPair pty{kPort};  // outlives the peer and the thread that use it
    mutable PlcExchange exchange;
    PlcLinkConfig config;
    std::unique_ptr<ModbusPeer> peer;
    ModbusTestJournal journal;
    std::unique_ptr<TKommunikation> thread;
    std::vector<PlcReadEvent> events;
};

const QString kConnected = QStringLiteral("Information|Runtime|Initialisierung ModbusTCP Client erfolgreich");

} // namespace

TEST_F(ModbusLink, TcpClientReadsAndWritesThroughTheThread)
{
    ASSERT_TRUE(startWithTcpServer(0x1234));
    // The words travel as native values: the image holds 0x1234 low byte first.
    EXPECT_EQ(readImage(100, 1), (std::vector<uint8_t>{0x34, 0x12}));
    ASSERT_TRUE(waitFor([&] { return reported(PlcReadEvent::Daten); }));
    EXPECT_EQ(journal.count(kConnected), 1);

    send(300, {0xCD, 0xAB});
    ASSERT_TRUE(waitFor([&] { return peer->reg(300) == 0xABCD; }));
    EXPECT_FALSE(reported(PlcReadEvent::Fehler));
}

TEST_F(ModbusLink, TcpServerThatStopsAnsweringIsReportedAndServedAgainLater)
{
    ASSERT_TRUE(startWithTcpServer(1));

    peer->setDeaf(true);
    const size_t mark = events.size();
    ASSERT_TRUE(waitFor([&] { return reportedError({PlcFehler::Wartezeit}, mark); }));
    ASSERT_TRUE(waitFor([&] { return journal.lines().join('\n').contains("Verbindung zur Steuerung gestört"); }));
    const int32_t steps = exchange.health().Schrittzaehler;
    peer->setRegister(100, 2);
    peer->setDeaf(false);
    ASSERT_TRUE(waitFor([&] { return readWord100() == 2; }));
    EXPECT_GT(exchange.health().Schrittzaehler, steps);
    EXPECT_TRUE(thread->ThreadLaeuft());
    EXPECT_GE(journal.count(kConnected), 2) << "connected anew after ten failed steps";
}

TEST_F(ModbusLink, TcpConnectionClosedByTheServerIsMadeAgainByItself)
{
    ASSERT_TRUE(startWithTcpServer(1));

    const size_t mark = events.size();
    peer->hangUp();
    ASSERT_TRUE(waitFor([&] {
        return reportedError({PlcFehler::TcpVerbindungsabbau, PlcFehler::TcpVerbindungsaufbau}, mark);
    }));
    peer->setRegister(100, 2);
    ASSERT_TRUE(waitFor([&] { return readWord100() == 2; }));
    EXPECT_EQ(peer->connections(), 2);
    EXPECT_EQ(journal.count(kConnected), 2);
}

TEST_F(ModbusLink, TcpServerThatGoesAwayAndComesBackIsFoundAgain)
{
    ASSERT_TRUE(startWithTcpServer(1));
    const uint16_t port = peer->port();

    peer.reset();
    const size_t mark = events.size();
    ASSERT_TRUE(waitFor([&] { return reportedError({PlcFehler::TcpVerbindungsaufbau}, mark); }));
    std::this_thread::sleep_for(300ms);

    peer.reset(ModbusPeer::tcp(port));
    ASSERT_TRUE(peer);
    peer->setRegister(100, 3);
    ASSERT_TRUE(waitFor([&] { return readWord100() == 3; }));
    EXPECT_TRUE(thread->ThreadLaeuft());
}

TEST_F(ModbusLink, RtuMasterReadsWritesAndRecoversFromASilentSlave)
{
    ASSERT_TRUE(pty.ok());
    peer.reset(ModbusPeer::rtu(pty.controller(), kStation));
    ASSERT_TRUE(peer);
    peer->setRegister(40, 0x0102);
    readBlock(40, 2);
    start(12);
    ASSERT_TRUE(waitFor([&] { return readImage(40, 1) == std::vector<uint8_t>{1, 2}; }));
    ASSERT_TRUE(waitFor([&] { return reported(PlcReadEvent::Daten); }));
    send(50, {0x0A, 0x0B});
    ASSERT_TRUE(waitFor([&] { return peer->reg(50) == 0x0A0B; }));

    peer->setDeaf(true);
    const size_t mark = events.size();
    ASSERT_TRUE(waitFor([&] { return reportedError({PlcFehler::Wartezeit}, mark); }));
    ASSERT_TRUE(waitFor([&] { return journal.lines().join('\n').contains("Verbindung zur Steuerung gestört"); }));
    peer->setRegister(40, 0x0304);
    peer->setDeaf(false);
    ASSERT_TRUE(waitFor([&] { return readImage(40, 1) == std::vector<uint8_t>{3, 4}; }));
    EXPECT_TRUE(waitFor([&] { return journal.lines().join('\n').contains("Verbindung zur Steuerung wiederhergestellt"); }));
}

TEST_F(ModbusLink, RtuSlaveServesALibmodbusMasterFromTheThread)
{
    ASSERT_TRUE(pty.ok());
    readBlock(0, 1);
    start(11);
    ASSERT_TRUE(waitFor([&] { return exchange.health().Verbunden; }));

    modbus_t *ctx = modbus_new_rtu("/dev/null", 38400, 'N', 8, 1);
    ASSERT_NE(ctx, nullptr);
    modbus_set_socket(ctx, pty.controller());
    modbus_set_slave(ctx, kStation);
    modbus_set_response_timeout(ctx, 1, 0);

    // What the runtime writes reaches the read image through the ring and is read by the PLC.
    send(20, {0x12, 0x34});
    uint16_t value = 0;
    ASSERT_TRUE(waitFor([&] { return modbus_read_registers(ctx, 20, 1, &value) == 1 && value == 0x1234; }))
        << modbus_strerror(errno);
    const uint16_t values[] = {0xCAFE, 0x0001};
    EXPECT_EQ(modbus_write_registers(ctx, 30, 2, values), 2) << modbus_strerror(errno);
    EXPECT_EQ(readImage(30, 2), (std::vector<uint8_t>{0xCA, 0xFE, 0x00, 0x01}));
    modbus_set_socket(ctx, -1);
    modbus_free(ctx);
    EXPECT_FALSE(reported(PlcReadEvent::Fehler));
}

// Orders that wait when the link breaks are not sent when it comes back:
// what the PLC holds by then stays. While the link is down nothing is taken.
TEST_F(ModbusLink, OrdersWaitingWhenTheLinkBreaksAreDroppedAndTheServersValuesStay)
{
    ASSERT_TRUE(startWithTcpServer(1));
    peer->setRegister(300, 5);
    peer->setRegister(301, 6);
    peer->setDeaf(true);
    send(300, {77, 0});
    send(301, {78, 0});
    // Steps fail with the server's time-out first; then the server goes
    // away and refuses connects, so the link stays down.
    ASSERT_TRUE(waitFor([&] { return exchange.health().FehlerInFolge >= 3; }, 60s));
    peer->setRefusing(true);
    ASSERT_TRUE(waitFor([&] { return !exchange.health().Verbunden; }, 60s));
    EXPECT_FALSE(exchange.nextOrder());
    EXPECT_EQ(exchange.health().AuftraegeVerworfen, 2);
    // Dropped with the link, or before it by its ten tries on a slow machine:
    // either way the order is journalled as not written.
    EXPECT_TRUE(waitFor([&] {
        const QString lines = journal.lines().join('\n');
        return lines.contains("Schreibauftrag an Adresse [301] nicht geschrieben, keine Verbindung zur Steuerung: Treiber")
               || lines.contains("Schreibauftrag an Adresse [301] nach 10 Fehlversuchen verworfen");
    })) << journal.lines().join('\n').toStdString();
    const uint8_t bytes[] = {79, 0};
    EXPECT_EQ(exchange.send(0, 302, bytes, 1), PlcWriteResult::NichtVerbunden);

    peer->setRegister(300, 12);  // what the PLC sets meanwhile
    peer->setDeaf(false);
    peer->setRefusing(false);
    ASSERT_TRUE(waitFor([&] { return exchange.health().Verbunden; }, 30s));
    peer->setRegister(100, 2);
    ASSERT_TRUE(waitFor([&] { return readWord100() == 2; }));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(peer->reg(300), 12);
    EXPECT_EQ(peer->reg(301), 6);
    EXPECT_EQ(peer->reg(302), 0);
}

// A server of 200 registers refuses the block at 512 with exception 2: the
// refusal is journalled once, the block is read again at a slower pace, the
// blocks before and after it are read in every pass and their new values
// come in, and the link is never given up.
class RefusedBlock : public ModbusLink, public ::testing::WithParamInterface<const char *> {
protected:
    bool tcp() const { return std::string(GetParam()) == "Tcp"; }
    bool startPeer()
    {
        if (tcp()) {
            peer.reset(ModbusPeer::tcp());
            if (peer)
                config.settings.SPSIPPort = QString::number(peer->port());
        } else if (pty.ok()) {
            peer.reset(ModbusPeer::rtu(pty.controller(), kStation));
        }
        return peer != nullptr;
    }
    uint16_t word(int index) const
    {
        const std::vector<uint8_t> bytes = readImage(index, 1);
        return tcp() ? uint16_t(bytes[1] << 8 | bytes[0]) : uint16_t(bytes[0] << 8 | bytes[1]);
    }
};

TEST_P(RefusedBlock, IsJournalledOnceReadMoreSlowlyAndTheOtherBlocksKeepTheirTurns)
{
    ASSERT_TRUE(startPeer());
    peer->setRegisterCount(200);
    peer->setRegister(0, 1);
    peer->setRegister(150, 1);
    PlcBlockTable table{};
    table[1] = PlcBlock{1, 0, 0, 0, 22};    // the transfer block with the picture request
    table[2] = PlcBlock{1, 0, 512, 0, 4};   // beyond the server's registers
    table[3] = PlcBlock{1, 0, 150, 0, 2};
    exchange.stageBlocks(table);
    start(tcp() ? 90 : 12);
    ASSERT_TRUE(waitFor([&] { return peer->reads(512) >= 1 && word(0) == 1 && word(150) == 1; }));

    for (uint16_t wert = 2; wert <= 6; ++wert) {
        peer->setRegister(0, wert);
        peer->setRegister(150, wert);
        ASSERT_TRUE(waitFor([&] { return word(0) == wert && word(150) == wert; })) << "value " << wert;
    }
    ASSERT_TRUE(waitFor([&] { return peer->reads(0) >= 40; }, 60s));
    EXPECT_LT(peer->reads(512) * 4, peer->reads(0)) << "the refused block is read less often";
    EXPECT_GE(peer->reads(150) + 1, peer->reads(0)) << "the block after it keeps its turn";
    ASSERT_TRUE(waitFor([&] { return peer->reads(512) >= 2; }, 30s)) << "read again";

    const QString refused = QStringLiteral("Lesen ab Adresse [512] (4 Wort(e)) von der Steuerung abgewiesen");
    EXPECT_EQ(journal.lines().filter(refused).size(), 1) << journal.lines().join('\n').toStdString();
    EXPECT_TRUE(journal.lines().filter("Verbindung zur Steuerung gestört").isEmpty());
    if (tcp()) {
        EXPECT_EQ(peer->connections(), 1);
    }
    EXPECT_TRUE(exchange.health().Verbunden);
}

// Every block refused: the PLC answers, so the link is not given up while
// the blocks wait for their next try.
TEST_P(RefusedBlock, AllBlocksRefusedKeepTheLink)
{
    ASSERT_TRUE(startPeer());
    peer->setRegisterCount(200);
    PlcBlockTable table{};
    table[1] = PlcBlock{1, 0, 512, 0, 4};
    table[2] = PlcBlock{1, 0, 600, 0, 2};
    exchange.stageBlocks(table);
    start(tcp() ? 90 : 12);
    ASSERT_TRUE(waitFor([&] { return peer->reads(512) >= 2 && peer->reads(600) >= 2; }, 30s));
    EXPECT_TRUE(journal.lines().filter("Verbindung zur Steuerung gestört").isEmpty())
        << journal.lines().join('\n').toStdString();
    EXPECT_EQ(journal.lines().filter("von der Steuerung abgewiesen").size(), 2);
    if (tcp()) {
        EXPECT_EQ(peer->connections(), 1);
    }
    EXPECT_TRUE(exchange.health().Verbunden);
}

INSTANTIATE_TEST_SUITE_P(ModbusLink, RefusedBlock, ::testing::Values("Tcp", "Rtu"),
                         [](const auto &info) { return std::string(info.param); });
