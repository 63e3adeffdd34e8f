// The Hostlink driver against a PLC on a pseudo-terminal that answers the
// request lines with the frames of the protocol.
#include "HostlinkTreiber.h"
#include "PlcFehlerText.h"
#include "SerialDriverFixture.h"

using namespace qvx::rt;

namespace {

// The check sum is the XOR of every character from the '@' on, written as two upper-case hex
// digits before the "*\r" that ends a frame. For "@05SC02" the running value goes 40, 70, 45, 16,
// 55, 65, 57, so the frame is "@05SC0257*\r".
QByteArray withFcs(const QByteArray &text)
{
    uint8_t x = 0;
    for (char c : text)
        x ^= uint8_t(c);
    // number() drops a leading zero, so a sum of 0x07 would give one digit; the padding keeps the
    // field two wide.
    return text + QByteArray::number(x, 16).toUpper().rightJustified(2, '0') + "*\r";
}

// The PLC's answer to unit 05: command, end code and data.
QByteArray answer(const QByteArray &command, const QByteArray &endCode, const QByteArray &data = {})
{
    return withFcs("@05" + command + endCode + data);
}

class HostlinkTest : public SerialDriverFixture {
protected:
    // The body runs after the member driver has been built from context, so these values count
    // only because the driver takes them up later. The station 5 here has to match the "@05" that
    // answer() puts in front.
    HostlinkTest()
    {
        config.settings.SPSStationsnummer = 5;
        config.settings.SPSProtokolltimeout = 500;
        config.settings.SPSZeichentimeout = 100;
    }
    // Queues the answer to the connect request but doesn't start the peer, so a test can still add
    // steps. The connect is therefore requests().at(0) and a test's own first request is at(1).
    void SetUp() override
    {
        SerialDriverFixture::SetUp();
        openPort();
        peer.stepUntil("*\r", [](const QByteArray &) { return answer("SC", "00"); }, 10);
    }
    // Connects, then the peer answers each further request line in turn.
    void connectThen(const std::vector<QByteArray> &answers)
    {
        // The peer runs the lambdas after this loop has moved on, and possibly after the caller's
        // temporary vector is gone, so each one holds its own copy of the answer.
        for (const QByteArray &a : answers)
            peer.stepUntil("*\r", [a](const QByteArray &) { return a; }, 10);
        // All steps have to be queued before the start, and the peer has to run before open(),
        // which waits for its first answer.
        peer.start();
        ASSERT_TRUE(driver.open().ok());
    }

    HostlinkTreiber driver{context};
};

} // namespace

TEST_F(HostlinkTest, ConnectsWithMonitorMode)
{
    connectThen({});
    ASSERT_TRUE(peer.finish());
    EXPECT_EQ(peer.requests().at(0), withFcs("@05SC02"));
}

TEST_F(HostlinkTest, ReadsTwoHoldingWordsAtIndex30005)
{
    // Index 30005 is passed as low byte 53 and high byte 117 (117 * 256 + 53). The driver turns it
    // into area RH, word 5, hence "0005" and the count "0002" in the request.
    connectThen({answer("RH", "00", "1234ABCD")});
    const PlcStatus status = driver.readBlock(PlcBlock{1, 0, 30005 % 256, 30005 / 256, 2});
    ASSERT_TRUE(peer.finish());
    EXPECT_TRUE(status.ok()) << status.code();
    EXPECT_EQ(peer.requests().at(1), withFcs("@05RH00050002"));
    EXPECT_EQ(readImage(30005, 2), (std::vector<uint8_t>{0x12, 0x34, 0xAB, 0xCD}));
}

TEST_F(HostlinkTest, FiveWordsFromDm6651GoOutButFrom6652TheyAreRefused)
{
    // Each word goes out as four hex digits in the image's byte order, high byte first: 0x0A, 0xBC
    // becomes "0ABC".
    writeImage(6651, {0x00, 0x01, 0x00, 0x02, 0x0A, 0xBC, 0x00, 0x04, 0xFF, 0x05});
    connectThen({answer("WD", "00")});
    const PlcStatus status = driver.writeOrder(WriteOrder{1, WriteOrder::Send, 6651 % 256, 6651 / 256, 5});
    ASSERT_TRUE(peer.finish());
    EXPECT_TRUE(status.ok()) << status.code();
    EXPECT_EQ(peer.requests().at(1), withFcs("@05WD6651" "0001" "0002" "0ABC" "0004" "FF05"));

    // Five words from 6651 end at 6655, the last DM word; from 6652 they would reach 6656. The
    // driver refuses the whole order before it sends anything, so the source is the runtime and
    // the line stays quiet.
    const PlcStatus refused = driver.writeOrder(WriteOrder{1, WriteOrder::Send, 6652 % 256, 6652 / 256, 5});
    EXPECT_EQ(refused.Treiberfehler, PlcFehler::HostlinkBereichDM);
    EXPECT_EQ(refused.Fehlerquelle, PlcFehlerquelle::Runtime);
    EXPECT_EQ(PlcFehlerText::fehler_text(refused), "Out of range of DM area [ 6652] (0..6655).");
    EXPECT_TRUE(lineQuiet());
}

TEST_F(HostlinkTest, EndCodesAndCorruptedAnswersFailEachOfTheFourTries)
{
    struct Row { const char *name; QByteArray answer; PlcFehler code; PlcFehlerquelle source; };
    QByteArray corrupted = answer("RD", "00", "0001");
    // Index 7 is the first data digit, behind "@05", "RD" and "00". The frame now says 9001 but
    // still carries the check sum of 0001.
    corrupted[7] = '9';  // a data digit changed on the line
    // An end code other than 00 is the PLC's own refusal, so its source is Steuerung; a frame the
    // driver can't use has the source Treiber. An answer to another command isn't taken at all, so
    // those tries end in the time-out. One word needs exactly four digits: two, five and eight are
    // all length errors.
    const Row rows[] = {
        {"endCodeA3", answer("RD", "A3"), PlcFehler::HostlinkA3Fcs, PlcFehlerquelle::Steuerung},
        {"endCode01", answer("RD", "01"), PlcFehler::HostlinkRunModus, PlcFehlerquelle::Steuerung},
        {"unknownEndCode", answer("RD", "7F"), PlcFehler::HostlinkUnbekannt, PlcFehlerquelle::Steuerung},
        {"corruptedFcs", corrupted, PlcFehler::HostlinkFcs, PlcFehlerquelle::Treiber},
        {"otherCommand", answer("RR", "00", "0001"), PlcFehler::Wartezeit, PlcFehlerquelle::Treiber},
        {"tooFewDigits", answer("RD", "00", "01"), PlcFehler::Datenlaenge, PlcFehlerquelle::Treiber},
        {"aWordMoreThanAskedFor", answer("RD", "00", "00010002"), PlcFehler::Datenlaenge, PlcFehlerquelle::Treiber},
        {"aDigitMore", answer("RD", "00", "00010"), PlcFehler::Datenlaenge, PlcFehlerquelle::Treiber},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own line, peer and driver, so no leftover bytes or requests of the row
        // before can change its result or its count.
        Leitung l(*this);
        l.peer.stepUntil("*\r", [](const QByteArray &) { return answer("SC", "00"); }, 10);
        for (int i = 0; i < HostlinkTreiber::Versuche; ++i)
            l.peer.stepUntil("*\r", [&row](const QByteArray &) { return row.answer; }, 10);
        l.peer.start();
        HostlinkTreiber plc(l.context);
        ASSERT_TRUE(plc.open().ok());
        const PlcStatus status = plc.readBlock(PlcBlock{1, 0, 20, 0, 1});
        EXPECT_EQ(status.Treiberfehler, row.code);
        EXPECT_EQ(status.Fehlerquelle, row.source);
        EXPECT_TRUE(l.peer.finish());
        // One connect and four tries: a driver that gave up early or tried once more would miss
        // this count.
        EXPECT_EQ(l.peer.requests().size(), 5u);
    }
}

TEST_F(HostlinkTest, ASilentPlcIsCode3AndTheLinkWorksWhenItReturns)
{
    // The four empty answers use up all tries of the first read, which ends in the time-out. The
    // fifth answer is left for the second read, which succeeds without a new open().
    connectThen({QByteArray(), QByteArray(), QByteArray(), QByteArray(), answer("RD", "00", "BEEF")});
    EXPECT_EQ(driver.readBlock(PlcBlock{1, 0, 20, 0, 1}).Treiberfehler, PlcFehler::Wartezeit);
    EXPECT_TRUE(driver.readBlock(PlcBlock{1, 0, 20, 0, 1}).ok());
    ASSERT_TRUE(peer.finish());
    EXPECT_EQ(readImage(20, 1), (std::vector<uint8_t>{0xBE, 0xEF}));
}

TEST_F(HostlinkTest, AnAreaBeyondLrIsCode71WithTheImageIndex)
{
    connectThen({});
    const PlcStatus status = driver.readBlock(PlcBlock{1, 0, 50001 % 256, 50001 / 256, 1});
    EXPECT_EQ(status.Treiberfehler, PlcFehler::HostlinkBereichGlobal);
    // No area fits this index, so the error carries the full image index and not an address within
    // an area.
    EXPECT_EQ(status.FehlerAdresse, 50001);
    EXPECT_TRUE(lineQuiet());
}

// Each call starts with the runtime as the error source; a success leaves it
// there, also after a failure from the driver or the PLC.
TEST_F(HostlinkTest, SuccessfulCallsLeaveTheRuntimeAsErrorSource)
{
    writeImage(100, {0x12, 0x34});
    // The steps follow the order of the calls in rows below: read, write, four refusals for the
    // one refused read, and a last read. The connect is already queued by SetUp().
    peer.stepUntil("*\r", [](const QByteArray &) { return answer("RD", "00", "BEEF"); }, 10);
    peer.stepUntil("*\r", [](const QByteArray &) { return answer("WD", "00"); }, 10);
    for (int i = 0; i < HostlinkTreiber::Versuche; ++i)
        peer.stepUntil("*\r", [](const QByteArray &) { return answer("RD", "01"); }, 10);
    peer.stepUntil("*\r", [](const QByteArray &) { return answer("RD", "00", "CAFE"); }, 10);
    peer.start();

    struct Row { const char *name; PlcStatus status; PlcFehler code; PlcFehlerquelle source; };
    // The initialisers in braces are evaluated from left to right, so the driver calls run in the
    // order of the rows. Moving a row means moving its peer step too.
    const Row rows[] = {
        {"connect", driver.open(), PlcFehler::Fehlerfrei, PlcFehlerquelle::Runtime},
        {"read", driver.readBlock(PlcBlock{1, 0, 20, 0, 1}), PlcFehler::Fehlerfrei, PlcFehlerquelle::Runtime},
        {"write", driver.writeOrder(WriteOrder{1, WriteOrder::Send, 100, 0, 1}), PlcFehler::Fehlerfrei,
         PlcFehlerquelle::Runtime},
        {"refusedByPlc", driver.readBlock(PlcBlock{1, 0, 20, 0, 1}), PlcFehler::HostlinkRunModus,
         PlcFehlerquelle::Steuerung},
        {"readAgain", driver.readBlock(PlcBlock{1, 0, 20, 0, 1}), PlcFehler::Fehlerfrei, PlcFehlerquelle::Runtime},
    };
    ASSERT_TRUE(peer.finish());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.status.Treiberfehler, row.code);
        EXPECT_EQ(row.status.Fehlerquelle, row.source);
    }
    EXPECT_EQ(readImage(20, 1), (std::vector<uint8_t>{0xCA, 0xFE}));
}

// An answer that comes after the time-out is waited for and dropped before
// the next try goes out, so that try takes only its own answer.
TEST_F(HostlinkTest, ALateAnswerIsDroppedAndTheRetryTakesOnlyItsOwn)
{
    // The delay of 600 exceeds the protocol time-out of 500, so the first try has given up when
    // this answer comes. Both tries ask for the same word; only the values 1111 and 2222 tell
    // whose answer was taken.
    peer.stepUntil("*\r", [](const QByteArray &) { return answer("RD", "00", "1111"); }, 600);
    peer.stepUntil("*\r", [](const QByteArray &) { return answer("RD", "00", "2222"); }, 10);
    peer.stepUntil("*\r", [](const QByteArray &) { return answer("WD", "00"); }, 10);
    peer.start();
    ASSERT_TRUE(driver.open().ok());
    EXPECT_TRUE(driver.readBlock(PlcBlock{1, 0, 20, 0, 1}).ok());
    EXPECT_EQ(readImage(20, 1), (std::vector<uint8_t>{0x22, 0x22}));
    EXPECT_TRUE(driver.writeOrder(WriteOrder{1, WriteOrder::Send, 30, 0, 1}).ok());
    ASSERT_TRUE(peer.finish());
    // Connect, two tries of the read and one write: the late answer cost the write no extra try.
    EXPECT_EQ(peer.requests().size(), 4u);
}

// A write's answer carries no data: one with data answers another request.
TEST_F(HostlinkTest, AWriteAnswerWithDataIsNotTaken)
{
    // One such answer for each of the four tries, since a length error is tried again like the
    // others.
    connectThen({answer("WD", "00", "0001"), answer("WD", "00", "0001"), answer("WD", "00", "0001"),
                 answer("WD", "00", "0001")});
    const PlcStatus status = driver.writeOrder(WriteOrder{1, WriteOrder::Send, 30, 0, 1});
    ASSERT_TRUE(peer.finish());
    EXPECT_EQ(status.Treiberfehler, PlcFehler::Datenlaenge);
}

TEST_F(HostlinkTest, TheThreadCanAskWhichWordsTheAreasHold)
{
    struct Row { const char *name; int index; uint16_t count; PlcFehler code; uint16_t adresse; };
    // The count matters as well as the start: 6651 with five words fits, 6652 with five doesn't,
    // and the address reported is the start of the block. For HR it is the word within the area,
    // so 30100 gives 100.
    const Row rows[] = {
        {"dmToItsEnd", 6651, 5, PlcFehler::Fehlerfrei, 0},
        {"dm6700", 6700, 1, PlcFehler::HostlinkBereichDM, 6700},
        {"dmOverItsEnd", 6652, 5, PlcFehler::HostlinkBereichDM, 6652},
        {"hr100", 30100, 1, PlcFehler::HostlinkBereichHR, 100},
        {"beyondLr", 50001, 1, PlcFehler::HostlinkBereichGlobal, 50001},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The high byte comes first here, unlike in PlcBlock, where the low byte precedes it. The
        // driver hasn't been opened: the check needs no link.
        const PlcStatus status = driver.adressierbar(uint16_t(row.index / 256), uint16_t(row.index % 256), row.count);
        EXPECT_EQ(status.Treiberfehler, row.code);
        EXPECT_EQ(status.FehlerAdresse, row.adresse);
        if (!status.ok()) {
            EXPECT_EQ(status.Fehlerquelle, PlcFehlerquelle::Runtime);
        }
    }
    EXPECT_TRUE(lineQuiet());
}

// A PLC may answer as soon as the request's last character is out: the
// answer is taken, never dropped with what the line held before.
TEST_F(HostlinkTest, AnAnswerRightBehindTheRequestIsTaken)
{
    constexpr int Lesungen = 30;
    // No delay is given, so the answer follows the request at once. Each read gets its own value,
    // 0x1000 + i, so an answer left over from an earlier read would show up in the image.
    for (int i = 0; i < Lesungen; ++i)
        peer.stepUntil("*\r", [i](const QByteArray &) {
            return answer("RD", "00", QByteArray::number(0x1000 + i, 16).toUpper());
        });
    peer.start();
    ASSERT_TRUE(driver.open().ok());
    for (int i = 0; i < Lesungen; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(driver.readBlock(PlcBlock{1, 0, 20, 0, 1}).ok());
        EXPECT_EQ(readImage(20, 1), (std::vector<uint8_t>{0x10, uint8_t(i)}));
    }
    ASSERT_TRUE(peer.finish());
    // One request per read plus the connect. A dropped answer would be hidden by a successful
    // retry, but it would add a request here.
    EXPECT_EQ(peer.requests().size(), size_t(Lesungen + 1));
}

// On a two-wire line the request comes back before the answer: it is no answer.
TEST_F(HostlinkTest, TheLinesEchoOfTheRequestIsPassedOver)
{
    // The fixture's own peer already has a connect answer without an echo queued, so this test
    // needs a fresh line where the connect is echoed too.
    Leitung l(*this);
    l.peer.stepUntil("*\r", [](const QByteArray &request) { return request + answer("SC", "00"); }, 10);
    l.peer.stepUntil("*\r", [](const QByteArray &request) { return request + answer("RD", "00", "ABCD"); }, 10);
    l.peer.start();
    HostlinkTreiber plc(l.context);
    ASSERT_TRUE(plc.open().ok());
    ASSERT_TRUE(plc.readBlock(PlcBlock{1, 0, 20, 0, 1}).ok());
    EXPECT_TRUE(l.peer.finish());
    EXPECT_EQ(readImage(20, 1), (std::vector<uint8_t>{0xAB, 0xCD}));
}
