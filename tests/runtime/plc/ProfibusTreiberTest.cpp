// The Profibus module driver against a module on a pseudo-terminal that
// answers the binary telegrams with the echoed counter and the Modbus CRC.
#include "ModbusTestJournal.h"
#include "PlcFehlerText.h"
#include "ProfibusTreiber.h"
#include "SerialDriverFixture.h"
#include "TKommunikation.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

using namespace qvx::rt;

namespace {

// The module's answer to a request: status, a kept byte, the echoed
// counter; for a read the echoed address and count and the words 0xC0+n.
QByteArray moduleAnswer(const QByteArray &request, int status = 0, int counterOffset = 0)
{
    // The counter is the request's first byte. A counterOffset of 1 spoils only the echo, because
    // the CRC is worked out afterwards and still matches, so the fault can't pass for a checksum
    // error.
    QByteArray a = bytes({status, 0x5A, uint8_t(request[0]) + counterOffset});
    // Function byte 2 is a read: request bytes 2 to 4 hold the address (high byte first) and the
    // word count. For 2 words the data is 0xC0 to 0xC3. The start telegram (0) and a write (1) get
    // just the three leading bytes and the CRC.
    if (request[1] == 2) {
        a += request.mid(2, 3);
        for (int i = 0; i < 2 * uint8_t(request[4]); ++i)
            a.append(char(0xC0 + i));
    }
    return withCrc(a);
}

// Plays the module for a ProfibusTreiber: SetUp queues the answer to the start telegram, a test
// queues its own steps behind it, and only then does the peer start and the driver open. The steps
// are used up in order, so one request too many or too few shifts each later answer.
class ProfibusTest : public SerialDriverFixture {
protected:
    ProfibusTest()
    {
        // The driver member already exists when this body runs, so these values count only because
        // the driver reads its settings later, at open().
        config.settings.SPSStationsnummer = 3;
        config.settings.SPSProtokolltimeout = 1000;
    }
    void SetUp() override
    {
        SerialDriverFixture::SetUp();
        openPort();
        // The start telegram is 7 bytes on the line, five plus the CRC, the same length as a read
        // request. It is only queued here; the peer is not running yet.
        peer.step(7, [](const QByteArray &r) { return moduleAnswer(r); });
    }
    // The start telegram takes counter 1, so a test's first own request carries counter 2. A
    // failing ASSERT leaves only this helper; the calling test runs on.
    void connectThen(std::initializer_list<std::pair<int, SerialScriptPeer::Antwort>> steps)
    {
        for (const auto &[length, a] : steps)
            peer.step(length, a);
        peer.start();
        const PlcStatus status = driver.open();
        ASSERT_TRUE(status.ok()) << status.code();
    }

    ProfibusTreiber driver{context};
};

} // namespace

TEST_F(ProfibusTest, StartsWithStationAndTimeOutCode)
{
    connectThen({});
    ASSERT_TRUE(peer.finish());
    EXPECT_EQ(peer.requests().at(0), withCrc(bytes({1, 0, 3, 4, 250})));
}

TEST_F(ProfibusTest, ThirtyWordsGoAsElevenElevenAndEightWithRisingCounters)
{
    const auto echo = [](const QByteArray &r) { return moduleAnswer(r); };
    connectThen({{7, echo}, {7, echo}, {7, echo}});
    // The block's fields are active flag, a zero, low address, high address and word count: here
    // 30 words from 250. With high address 0 the pieces may run past 255.
    const PlcStatus status = driver.readBlock(PlcBlock{1, 0, 250, 0, 30});
    ASSERT_TRUE(peer.finish());
    EXPECT_TRUE(status.ok()) << status.code();
    const std::vector<QByteArray> requests = peer.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[1], withCrc(bytes({2, 2, 0, 250, 11})));
    // Pieces start 11 words apart: 250 + 11 = 261 is sent as 1, 5 (256 + 5), and 272 as 1, 16. The
    // last piece takes the remaining 30 - 22 = 8 words.
    EXPECT_EQ(requests[2], withCrc(bytes({3, 2, 1, 5, 11})));
    EXPECT_EQ(requests[3], withCrc(bytes({4, 2, 1, 16, 8})));
    EXPECT_EQ(readImage(250, 1), (std::vector<uint8_t>{0xC0, 0xC1}));
    EXPECT_EQ(readImage(261, 1), (std::vector<uint8_t>{0xC0, 0xC1}));
    // Word 279 is the last of the 30 and the eighth of the piece from 272, so it holds that
    // answer's bytes 14 and 15: 0xC0 + 14 = 0xCE and 0xCF.
    EXPECT_EQ(readImage(279, 1), (std::vector<uint8_t>{0xCE, 0xCF}));
}

TEST_F(ProfibusTest, AWriteSendsTheWordsAsTheyLieInTheWriteImage)
{
    writeImage(2 * 256 + 9, {0x01, 0x02, 0x10, 0x20});
    // The write is 11 bytes long: counter, function, two address bytes, count, four data bytes and
    // the CRC.
    connectThen({{11, [](const QByteArray &r) { return moduleAnswer(r); }}});
    EXPECT_TRUE(driver.writeOrder(WriteOrder{1, WriteOrder::Send, 9, 2, 2}).ok());
    ASSERT_TRUE(peer.finish());
    // The data bytes stand in the same order as in the image; a driver that exchanged the bytes of
    // a word would send 0x02, 0x01 first.
    EXPECT_EQ(peer.requests().at(1), withCrc(bytes({2, 1, 2, 9, 2, 0x01, 0x02, 0x10, 0x20})));
}

TEST_F(ProfibusTest, FaultyAnswersGiveTheirCodes)
{
    struct Row { const char *name; SerialScriptPeer::Antwort answer; PlcFehler code; PlcFehlerquelle source; };
    // Each row spoils one thing only. In badCrc, byte 6 is the first data byte, behind three
    // status and three echo bytes, and the old CRC is kept. In otherAddress the request is altered
    // before the answer is built, so the CRC is right and only the echoed address differs. The
    // three status rows carry a valid CRC and counter, so the status byte alone decides code and
    // source.
    const Row rows[] = {
        {"wrongCounter", [](const QByteArray &r) { return moduleAnswer(r, 0, 1); }, PlcFehler::Telegrammzaehler,
         PlcFehlerquelle::Treiber},
        {"badCrc", [](const QByteArray &r) { QByteArray a = moduleAnswer(r); a[6] = char(a[6] ^ 1); return a; },
         PlcFehler::Pruefsumme, PlcFehlerquelle::Treiber},
        {"silent", [](const QByteArray &) { return QByteArray(); }, PlcFehler::Wartezeit, PlcFehlerquelle::Treiber},
        {"moduleStatus", [](const QByteArray &r) { return withCrc(bytes({0x82, 0, uint8_t(r[0])})); },
         PlcFehler::PufferUeberlauf, PlcFehlerquelle::Profibusmodul},
        {"plcStatus", [](const QByteArray &r) { return withCrc(bytes({0x48, 0, uint8_t(r[0])})); },
         PlcFehler::AdresseFalsch, PlcFehlerquelle::Steuerung},
        {"unknownStatus", [](const QByteArray &r) { return withCrc(bytes({0xC0 | 40, 0, uint8_t(r[0])})); },
         PlcFehler::Unbekannt, PlcFehlerquelle::Treiber},
        {"otherAddress",
         [](const QByteArray &r) { QByteArray q = r; q[3] = char(q[3] + 1); return moduleAnswer(q); },
         PlcFehler::AdresseFalsch, PlcFehlerquelle::Treiber},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A row gets its own line, context and peer, so bytes or script steps left over from one
        // fault can't reach the next. The exchange and the settings are still the fixture's.
        Leitung l(*this);
        l.peer.step(7, [](const QByteArray &r) { return moduleAnswer(r); }).step(7, row.answer);
        l.peer.start();
        ProfibusTreiber module(l.context);
        ASSERT_TRUE(module.open().ok());
        const PlcStatus status = module.readBlock(PlcBlock{1, 0, 4, 0, 2});
        EXPECT_EQ(status.Treiberfehler, row.code);
        EXPECT_EQ(status.Fehlerquelle, row.source);
        EXPECT_FALSE(PlcFehlerText::fehler_text(status).isEmpty());
        EXPECT_TRUE(l.peer.finish());
    }
}

TEST_F(ProfibusTest, APieceAddressPastAByteIsRefusedWithoutTraffic)
{
    connectThen({});
    // The peer has ended before the refused read, so any byte the driver sent now would stay on
    // the line for lineQuiet() to find.
    ASSERT_TRUE(peer.finish());
    // Twelve words need a second piece at 250 + 11 = 261. With high address 3 the low address has
    // one byte of its own, so 261 can't be named and the whole read is refused, its first piece
    // included. Eleven words fit into one piece.
    const PlcStatus status = driver.readBlock(PlcBlock{1, 0, 250, 3, 12});
    EXPECT_EQ(status.Treiberfehler, PlcFehler::AdresseFalsch);
    EXPECT_EQ(status.FehlerAdresse, 250);
    EXPECT_EQ(driver.adressierbar(3, 250, 12), status) << "the thread is told beforehand";
    EXPECT_TRUE(driver.adressierbar(3, 250, 11).ok());
    // With high address 0 both bytes form one word address: the pieces start at 0xFFF0 and 0xFFFB,
    // and both can be named.
    EXPECT_TRUE(driver.adressierbar(0, 0xFFF0, 12).ok()) << "a word address of its own";
    EXPECT_TRUE(lineQuiet());
}

TEST_F(ProfibusTest, ALateAnswerIsNotTakenForTheNextRequest)
{
    // The delay of 300 ms lies beyond the driver's wait for an answer, though the time-out setting
    // is 1000.
    const auto late = [](const QByteArray &r) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return moduleAnswer(r);
    };
    connectThen({{7, late}, {7, [](const QByteArray &r) { return moduleAnswer(r); }}});
    EXPECT_EQ(driver.readBlock(PlcBlock{1, 0, 4, 0, 1}).Treiberfehler, PlcFehler::Wartezeit);
    // The late answer left the peer 300 ms after its request, so after this pause it is surely
    // waiting on the line. Both reads ask for the same word, so the stale answer differs from the
    // right one only in its counter, 2 instead of 3.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_TRUE(driver.readBlock(PlcBlock{1, 0, 4, 0, 1}).ok());
    ASSERT_TRUE(peer.finish());
}

TEST_F(ProfibusTest, TheThreadReportsASilentModuleAndConnectsAgainWhenItReturns)
{
    context.closePlcPort();  // the thread opens its own
    const auto echo = [](const QByteArray &r) { return moduleAnswer(r); };
    for (int k = 0; k < 10; ++k)
        peer.step(7, QByteArray());  // the module falls silent for ten reads
    // These steps serve the new start telegram and the reads alike, since both are 7 bytes long.
    // There are plenty of them because the thread goes on reading until the test ends.
    for (int k = 0; k < 40; ++k)
        peer.step(7, echo);
    peer.setRequestWaitMs(10000);
    peer.start();
    config.SPSTreiberKennung = 70;
    PlcBlockTable blocks{};
    blocks[1] = PlcBlock{1, 0, 4, 0, 2};
    exchange.stageBlocks(blocks);
    // Declared before the thread and so destroyed after it, because the connected lambda writes
    // into this vector.
    std::vector<PlcReadEvent> events;
    TKommunikation thread(exchange, config);
    QObject::connect(&thread, &TKommunikation::OnRead, [&](const PlcReadEvent &e) { events.push_back(e); });
    thread.Resume();
    auto count = [&](char zeichen, PlcFehler code) {
        return std::count_if(events.begin(), events.end(), [&](const PlcReadEvent &e) {
            return e.Zeichen == zeichen && e.status.Treiberfehler == code;
        });
    };
    // The loop ends with the first good '#' event; the 20 seconds are only a ceiling for a thread
    // that never recovers.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (count('#', PlcFehler::Fehlerfrei) == 0 && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(count('!', PlcFehler::Wartezeit), 10);
    ASSERT_GT(count('#', PlcFehler::Fehlerfrei), 0);
    EXPECT_TRUE(thread.ThreadLaeuft());
    const std::vector<QByteArray> requests = peer.requests();
    // Request 0 is the first start telegram, 1 to 10 are the unanswered reads, 11 is the new start
    // telegram and 12 the first read that succeeds, which makes 13.
    ASSERT_GE(requests.size(), 13u);
    EXPECT_EQ(requests[11][1], 0) << "the eleventh step connects anew with a start telegram";
    EXPECT_EQ(readImage(4, 2), (std::vector<uint8_t>{0xC0, 0xC1, 0xC2, 0xC3}));
}

// A block of twelve words from byte 250 would need a second piece at byte
// 261: the thread reads the first piece's eleven words and leaves out the
// twelfth, journalled once, without a request for it.
TEST_F(ProfibusTest, TheThreadReadsABlockUpToTheLastPieceItsAddressCanName)
{
    context.closePlcPort();  // the thread opens its own
    for (int k = 0; k < 40; ++k)
        peer.step(7, [](const QByteArray &r) { return moduleAnswer(r); });
    peer.setRequestWaitMs(10000);
    peer.start();
    config.SPSTreiberKennung = 70;
    PlcBlockTable blocks{};
    blocks[1] = PlcBlock{1, 0, 250, 3, 12};
    exchange.stageBlocks(blocks);
    ModbusTestJournal journal;
    TKommunikation thread(exchange, config, &journal);
    thread.Resume();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Four requests are the start telegram and three reads, enough rounds for a request for the
    // twelfth word to show up between them.
    while (peer.requests().size() < 4 && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::vector<QByteArray> requests = peer.requests();
    ASSERT_GE(requests.size(), 4u);
    for (size_t k = 1; k < requests.size(); ++k) {
        EXPECT_EQ(requests[k][1], 2) << k;
        // Without the cast a signed char would hold 250 as -6 and the comparison would fail.
        EXPECT_EQ(uint8_t(requests[k][3]), 250) << k;
        EXPECT_EQ(requests[k][4], 11) << k;
    }
    EXPECT_EQ(readImage(3 * 256 + 250, 1), (std::vector<uint8_t>{0xC0, 0xC1}));
    const QStringList lines = journal.lines();
    EXPECT_EQ(lines.filter(QStringLiteral("(1 Wort(e)) nicht möglich, der Block wird ausgelassen")).size(), 1)
        << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Fehlerfrei")).size(), 0) << lines.join('\n').toStdString();
}
