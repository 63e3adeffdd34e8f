// The Modbus TCP client on its own, against a libmodbus server on loopback.
#include "ModbusFehlerfall.h"
#include "ModbusPeer.h"
#include "ModbusTestJournal.h"
#include "PlcExchange.h"
#include "PlcThreadContext.h"
#include "TModbusTCPClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace qvx::rt;
using namespace std::chrono_literals;

namespace {

// Also the base for the late answer below: 400 + 100 = 500 ms lies past this wait, so the client
// has given up by then.
constexpr int kAnswerMs = 400;

// Each test gets a fresh peer, exchange and journal and builds its own client over the shared
// context. Nothing connects until a test calls Restart, so the settings can still be changed
// before that.
class ModbusTcpClient : public ::testing::Test {
protected:
    ModbusTcpClient()
    {
        peer.reset(ModbusPeer::tcp());
        config.loaded = true;
        config.SPSTreiberKennung = 90;
        config.settings.SPSIPAdresse = QStringLiteral("127.0.0.1");
        // Port 0 only keeps the constructor from dereferencing a null peer; the tests that need
        // the server assert it first.
        config.settings.SPSIPPort = QString::number(peer ? peer->port() : 0);
        config.settings.SPSProtokolltimeout = kAnswerMs;
        context.setJournal(&journal, nullptr);
    }

    uint16_t readWord(int index) const
    {
        uint16_t w = 0;
        // The result leaves through the captured w, because the images are handed only to the
        // callback.
        exchange.withImages([&](const PlcImage &read, const PlcImage &) { w = read.word(index); });
        return w;
    }
    void setWriteWord(int index, uint16_t word)
    {
        exchange.withImages([&](PlcImage &, PlcImage &write) { write.setWord(index, word); });
    }

    std::unique_ptr<ModbusPeer> peer;
    mutable PlcExchange exchange;
    PlcLinkConfig config;
    std::atomic<bool> terminated{false};
    std::vector<QString> traces;
    ModbusTestJournal journal;
    // Declared after exchange, config and terminated, which its initialiser uses; members are
    // built in declaration order and destroyed in reverse.
    PlcThreadContext context{exchange, config, terminated, [this](const QString &t) { traces.push_back(t); }};
};

// Takes the high address part first, as fetch does, while PlcBlock's initialiser wants the low
// part before the high one.
PlcBlock block(uint16_t adrHi, uint16_t adrLo, uint16_t count)
{
    return PlcBlock{1, 0, adrLo, adrHi, count};
}

} // namespace

// A port outside 1 to 65535 counts as unusable too: 0 and 70000 both fall back to 502. Blanks
// around a number are tolerated.
TEST(ModbusTcpClientPort, EmptyOrNonNumericPortsConnectTo502)
{
    EXPECT_EQ(TModbusTCPClient::portOf(""), 502);
    EXPECT_EQ(TModbusTCPClient::portOf("abc"), 502);
    EXPECT_EQ(TModbusTCPClient::portOf("0"), 502);
    EXPECT_EQ(TModbusTCPClient::portOf("70000"), 502);
    EXPECT_EQ(TModbusTCPClient::portOf(" 1502 "), 1502);
}

TEST_F(ModbusTcpClient, ConnectingIsJournalledAndReadsTakeNativeWords)
{
    ASSERT_TRUE(peer);
    TModbusTCPClient client(context);
    ASSERT_TRUE(client.Restart().ok());
    EXPECT_TRUE(client.AntwortOK());
    // Compares the whole journal, so a second entry for the same connection would fail as well.
    EXPECT_EQ(journal.lines(), QStringList{"Information|Runtime|Initialisierung ModbusTCP Client erfolgreich"});

    peer->setRegister(100, 0x1234);
    peer->setRegister(101, 0xFF01);
    peer->setRegister(256, 0xBEEF);
    ASSERT_TRUE(client.readBlock(block(0, 100, 2)).ok());
    EXPECT_EQ(readWord(100), 0x1234);
    // Two different bytes with the top bit set would show a swap or a sign extension.
    EXPECT_EQ(readWord(101), 0xFF01);
    ASSERT_TRUE(client.fetch(1, 0, 1).ok()) << "AdrHi 1, AdrLo 0 is register 256";
    EXPECT_EQ(readWord(256), 0xBEEF);
}

// The order names its target by halves: 2 * 256 + 8 = 520. The same index picks the words from the
// write image and the registers at the server.
TEST_F(ModbusTcpClient, WritesArriveAtTheServerAsTheWriteImageHoldsThem)
{
    ASSERT_TRUE(peer);
    TModbusTCPClient client(context);
    ASSERT_TRUE(client.Restart().ok());
    setWriteWord(520, 0x0102);
    setWriteWord(521, 0xA0B0);
    WriteOrder order;
    order.AdrHi = 2;
    order.AdrLo = 8;
    order.Anzahl = 2;
    ASSERT_TRUE(client.writeOrder(order).ok());
    EXPECT_EQ(peer->reg(520), 0x0102);
    EXPECT_EQ(peer->reg(521), 0xA0B0);
    // The register just behind the order must stay untouched, which catches a count that is one
    // too high.
    EXPECT_EQ(peer->reg(522), 0);
}

TEST_F(ModbusTcpClient, LongBlocksAndOrdersGoOutInSeveralRequests)
{
    ASSERT_TRUE(peer);
    TModbusTCPClient client(context);
    ASSERT_TRUE(client.Restart().ok());
    for (int i = 0; i < 300; ++i)
        setWriteWord(1000 + i, uint16_t(0x4000 + i));
    // Sending zero words counts as success, not as an error.
    ASSERT_TRUE(client.send(0, 0, 0).ok());
    WriteOrder order;
    order.AdrHi = 3;
    order.AdrLo = 232;  // 1000
    order.Anzahl = 300;
    ASSERT_TRUE(client.writeOrder(order).ok());
    EXPECT_EQ(peer->reg(1000), 0x4000);
    // Modbus allows 123 registers in one write, so a full first request from 1000 ends at 1122 and
    // 1123 opens the next. Checking both sides of the seam finds a word lost or doubled there.
    EXPECT_EQ(peer->reg(1122), 0x4000 + 122);
    EXPECT_EQ(peer->reg(1123), 0x4000 + 123);
    EXPECT_EQ(peer->reg(1299), 0x4000 + 299);
    EXPECT_EQ(peer->reg(1300), 0);
    // Changed at the server only, so the read below must bring 0x7777 from there and not the
    // 0x412B that was written.
    peer->setRegister(1299, 0x7777);
    ASSERT_TRUE(client.fetch(3, 232, 300).ok());
    EXPECT_EQ(readWord(1299), 0x7777);
    // A read may carry 125 registers, so 1125 is the first word after a full request from 1000.
    EXPECT_EQ(readWord(1125), 0x4000 + 125);
}

TEST_F(ModbusTcpClient, ReadRequestBytesAreTheSpecifiedFrame)
{
    // A plain socket instead of a Modbus server, to see the bytes as they come.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0, which lets the system pick a free one; getsockname then tells which.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // Listening starts before the client connects, so the connection can wait in the backlog until
    // the thread accepts it.
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
    config.settings.SPSIPPort = QString::number(ntohs(address.sin_port));

    // Filled by the server thread and read only after join, so it needs no lock.
    std::vector<uint8_t> received;
    std::thread server([&] {
        const int s = ::accept(listener, nullptr, nullptr);
        uint8_t bytes[64];
        pollfd p{s, POLLIN, 0};
        // TCP may deliver the 12 bytes in pieces, so they are gathered until complete; a second
        // without data ends the wait.
        while (received.size() < 12 && ::poll(&p, 1, 1000) > 0) {
            const ssize_t n = ::recv(s, bytes, sizeof bytes, 0);
            if (n <= 0)
                break;
            received.insert(received.end(), bytes, bytes + n);
        }
        ::close(s);
    });
    TModbusTCPClient client(context);
    ASSERT_TRUE(client.Restart().ok());
    // The status is ignored because this server never answers; only the request counts.
    client.fetch(0, 100, 4);
    server.join();
    ::close(listener);
    // Transaction id, protocol 0, then length 6 for the bytes that follow: unit 0xFF, function 3,
    // register 0x0064 = 100 and count 4, each high byte first.
    EXPECT_EQ(received, (std::vector<uint8_t>{0x15, 0x01, 0x00, 0x00, 0x00, 0x06, 0xFF, 0x03, 0x00, 0x64, 0x00, 0x04}));
}

// Each fault address of the peer against the code the client reports; after
// each fault the next read is good and never takes a stray answer.
TEST_F(ModbusTcpClient, FaultsGiveTheirCodesAndTheNextReadIsRight)
{
    ASSERT_TRUE(peer);
    // An answer with a foreign unit or transaction id ends in the same code as silence: it is not
    // taken as the answer, and the wait runs out. Only the exception names the controller as the
    // source.
    const ModbusFehlerfall rows[] = {
        {"late answer", ModbusPeer::Late, PlcFehler::Wartezeit, PlcFehlerquelle::Treiber},
        {"another unit id", ModbusPeer::OtherStation, PlcFehler::Wartezeit, PlcFehlerquelle::Treiber},
        {"another transaction id", ModbusPeer::BadCrc, PlcFehler::Wartezeit, PlcFehlerquelle::Treiber},
        {"exception", ModbusPeer::Exception, PlcFehler::TcpDaten, PlcFehlerquelle::Steuerung},
        {"short answer", ModbusPeer::Short, PlcFehler::Datenlaenge, PlcFehlerquelle::Treiber},
        {"another function", ModbusPeer::OtherFunction, PlcFehler::Funktionscode, PlcFehlerquelle::Treiber},
        {"byte count", ModbusPeer::ByteCount, PlcFehler::Datenlaenge, PlcFehlerquelle::Treiber},
        {"length field", ModbusPeer::LengthField, PlcFehler::Datenlaenge, PlcFehlerquelle::Treiber},
        {"no answer", ModbusPeer::Silent, PlcFehler::Wartezeit, PlcFehlerquelle::Treiber},
    };
    TModbusTCPClient client(context);
    ASSERT_TRUE(client.Restart().ok());
    peer->setLateMs(kAnswerMs + 100);
    for (const ModbusFehlerfall &row : rows) {
        SCOPED_TRACE(row.name);
        // The fault registers hold 0x6666, so a stray answer accepted by the next read would show
        // that value.
        peer->setRegister(row.fault, 0x6666);
        peer->setRegister(row.fault + 1, 0x6666);
        const PlcStatus status = client.fetch(0x23, row.fault & 0xFF, 2);  // AdrHi 0x23: 0x2300 + low byte
        EXPECT_EQ(status.Treiberfehler, row.code);
        EXPECT_EQ(status.Fehlerquelle, row.source);
        EXPECT_TRUE(client.AntwortOK());
        // The same shape of request at once: a stray answer would fit it.
        peer->setRegister(10, uint16_t(row.fault));
        peer->setRegister(11, 0x1111);
        const PlcStatus next = client.fetch(0, 10, 2);
        ASSERT_TRUE(next.ok()) << next.code();
        // The expected word is the row's own fault address, so an answer left from an earlier row
        // cannot pass either.
        EXPECT_EQ(readWord(10), row.fault);
        EXPECT_EQ(readWord(11), 0x1111);
        // Gives the late answer time to arrive between two good reads; the second read must not
        // pick it up.
        std::this_thread::sleep_for(std::chrono::milliseconds(row.fault == ModbusPeer::Late ? 100 : 0));
        ASSERT_TRUE(client.fetch(0, 10, 2).ok());
        EXPECT_EQ(readWord(10), row.fault);
    }
}

TEST_F(ModbusTcpClient, AClosedConnectionIsReportedUntilTheClientConnectsAgain)
{
    ASSERT_TRUE(peer);
    TModbusTCPClient client(context);
    ASSERT_TRUE(client.Restart().ok());
    EXPECT_EQ(client.fetch(0x23, ModbusPeer::Hangup & 0xFF, 1).Treiberfehler, PlcFehler::TcpVerbindungsabbau);
    // A fetch does not reconnect by itself. It fails until Restart is called, which is why the
    // peer counts two connections at the end, one for each Restart.
    EXPECT_EQ(client.fetch(0, 10, 1).Treiberfehler, PlcFehler::TcpVerbindungsaufbau);
    ASSERT_TRUE(client.Restart().ok());
    EXPECT_TRUE(client.fetch(0, 10, 1).ok());
    EXPECT_EQ(peer->connections(), 2);
    EXPECT_EQ(journal.count("Information|Runtime|Initialisierung ModbusTCP Client erfolgreich"), 2);
}

TEST_F(ModbusTcpClient, ConnectFailuresHaveTheirCodes)
{
    // Taken before the peer is destroyed, so the client aims at a port whose server has just gone.
    const uint16_t port = peer->port();
    peer.reset();
    TModbusTCPClient client(context);
    config.settings.SPSIPPort = QString::number(port);
    EXPECT_EQ(client.Restart().Treiberfehler, PlcFehler::TcpVerbindungsaufbau) << "nobody listens";
    EXPECT_EQ(client.fetch(0, 0, 1).Treiberfehler, PlcFehler::TcpVerbindungsaufbau);
    // Changed after the client was built: Restart has to read the settings anew on each call. A
    // missing address fails at the lookup, before any connection is tried.
    config.settings.SPSIPAdresse = QString();
    EXPECT_EQ(client.Restart().Treiberfehler, PlcFehler::TcpLookup);
    // Only a successful connection is journalled; failures show in the status alone.
    EXPECT_TRUE(journal.lines().isEmpty());
}
