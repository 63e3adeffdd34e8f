// The 3964R/RK512 driver against a partner on a pseudo-terminal that plays
// the procedure's frames: STX, DLE, the telegram with DLE ETX and block check.
#include "PlcFehlerText.h"
#include "RK512Treiber.h"
#include "SerialDriverFixture.h"

using namespace qvx::rt;

namespace {

constexpr int STX = 0x02, ETX = 0x03, DLE = 0x10, NAK = 0x0F;

// The exclusive or of the bytes, 0 for empty data. Two equal bytes cancel out, so a doubled DLE
// leaves the result as if neither were there.
uint8_t blockCheck(const QByteArray &data)
{
    uint8_t x = 0;
    for (char c : data)
        x ^= uint8_t(c);
    return x;
}

// A telegram as it goes over the line: data with DLE doubled, DLE ETX, block check.
QByteArray framed(const QByteArray &data)
{
    // For example 0x10, 0x42 becomes 0x10, 0x10, 0x42, 0x10, 0x03 with the block check 0x42 ^ 0x10
    // ^ 0x03 = 0x51. Without the doubling, a data byte 0x10 followed by 0x03 would look like the
    // end of the telegram.
    QByteArray out;
    for (char c : data) {
        out.append(c);
        if (uint8_t(c) == DLE)
            out.append(c);
    }
    out += bytes({DLE, ETX});
    // The block check covers the closing DLE ETX but not the leading STX, which callers send
    // separately. It is not doubled itself, whatever its value.
    return out + char(blockCheck(out));
}

// Runs an RK512Treiber against a scripted partner. Requests are recorded per step of the script,
// so a test can compare the handshake byte by byte.
class RK512Test : public SerialDriverFixture {
protected:
    RK512Test()
    {
        config.settings.SPSProtokolltimeout = 2000;
        config.settings.SPSZeichentimeout = 1000;
        config.settings.SPSBaud = 9600;
        config.settings.DebugMode = true;
    }
    void SetUp() override
    {
        SerialDriverFixture::SetUp();
        openPort();
        // Opening needs no answer: the peer has no script yet and is not running. Tests can
        // therefore change the settings or build their script after it.
        ASSERT_TRUE(driver.open().ok());
    }
    // The partner takes the request telegram of `length` bytes on the line
    // and answers with the reaction `reaction`.
    void partner(int length, const QByteArray &reaction, int blockCheckOffset = 0)
    {
        QByteArray line = framed(reaction);
        // Offset 0 keeps the right block check; any other value up to 0xFF flips bits in it and
        // makes it wrong for certain.
        line[line.size() - 1] = char(uint8_t(line.back()) ^ blockCheckOffset);
        // The script answers the driver's STX with DLE, its telegram with DLE and the partner's
        // own STX, and the driver's DLE with the reaction. The last step takes the driver's
        // closing byte, DLE or NAK, and sends nothing.
        peer.step(1, bytes({DLE}))
            .step(length, bytes({DLE, STX}), 5)
            .step(1, line, 5)
            .step(1, QByteArray());
        peer.start();
    }

    RK512Treiber driver{context};
};

} // namespace

TEST_F(RK512Test, FetchSendsTheHeaderWithItsBlockCheckAndFillsTheWords)
{
    // Behind two zeros and the two command bytes come data block 10, data word 2 and the count of
    // 4, high byte first. Ten header bytes plus DLE, ETX and block check make the 13 that
    // partner() waits for.
    const QByteArray header = bytes({0x00, 0x00, 0x45, 0x44, 0x0A, 0x02, 0x00, 0x04, 0xFF, 0xFF});
    partner(13, bytes({0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}));
    const PlcStatus status = driver.readBlock(PlcBlock{1, 0, 2, 10, 4});
    ASSERT_TRUE(peer.finish());
    EXPECT_TRUE(status.ok()) << status.code();
    // The header's zero bytes are left out because they don't change an exclusive or.
    const int bcc = 0x45 ^ 0x44 ^ 0x0A ^ 0x02 ^ 0x04 ^ 0xFF ^ 0xFF ^ 0x10 ^ 0x03;
    // The first single DLE lets the partner send its reaction, the second confirms that the
    // reaction arrived intact.
    const std::vector<QByteArray> expected{bytes({STX}), header + bytes({DLE, ETX, bcc}), bytes({DLE}), bytes({DLE})};
    EXPECT_EQ(peer.requests(), expected);
    // Data word 2 of data block 10 lies at image word 2562. The reaction's four leading bytes are
    // not stored, only the eight behind them.
    EXPECT_EQ(readImage(10 * 256 + 2, 4), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}));
    EXPECT_TRUE(traces.contains("Fetch Data from DB10,DB2 4 Words ..."));
    EXPECT_TRUE(traces.contains("Fetch Data OK"));
}

TEST_F(RK512Test, SendDoublesADataByteDle)
{
    writeImage(5 * 256 + 7, {0x10, 0x42});
    // On the line the telegram has 16 bytes: ten of header, three of data because 0x10 goes out
    // twice, and DLE, ETX and block check.
    partner(16, bytes({0, 0, 0, 0}));
    const PlcStatus status = driver.writeOrder(WriteOrder{1, WriteOrder::Send, 7, 5, 1});
    ASSERT_TRUE(peer.finish());
    EXPECT_TRUE(status.ok()) << status.code();
    const QByteArray data = bytes({0x00, 0x00, 0x41, 0x44, 0x05, 0x07, 0x00, 0x01, 0xFF, 0xFF, 0x10, 0x42});
    EXPECT_EQ(peer.requests().at(1), framed(data));
}

TEST_F(RK512Test, ReactionErrorNumbersMapPerDirection)
{
    struct Row { uint8_t number; bool fetch; PlcFehler code; };
    // The same number can mean different things: 0x0C is a general error for a fetch but a missing
    // connection for a send. A number without a meaning, such as 0x99, falls back to Unbekannt for
    // a fetch and to KeineVerbindung for a send.
    const Row rows[] = {
        {0x34, true, PlcFehler::Blocklaenge}, {0x0C, true, PlcFehler::Allgemein},
        {0x0C, false, PlcFehler::KeineVerbindung}, {0x14, false, PlcFehler::DBZuGross},
        {0x99, true, PlcFehler::Unbekannt}, {0x99, false, PlcFehler::KeineVerbindung},
    };
    for (const Row &row : rows)
        EXPECT_EQ(RK512Treiber::reaktion(row.number, row.fetch), row.code) << int(row.number) << row.fetch;
}

TEST_F(RK512Test, Reaction34IsABlockLengthErrorNamingTheLength)
{
    // The fourth byte of the reaction is the error number. No data follows it, yet the source must
    // be the PLC: the number has to be judged before the missing words are, or the driver would
    // report a length error of its own.
    partner(13, bytes({0, 0, 0, 0x34}));
    const PlcStatus status = driver.readBlock(PlcBlock{1, 0, 2, 10, 4});
    ASSERT_TRUE(peer.finish());
    EXPECT_EQ(status.Treiberfehler, PlcFehler::Blocklaenge);
    EXPECT_EQ(status.Fehlerquelle, PlcFehlerquelle::Steuerung);
    EXPECT_EQ(PlcFehlerText::fehler_text(status), QString::fromUtf8("Blocklängenfehler     4 Worte"));
    EXPECT_TRUE(traces.contains("Fetch Data Error"));
}

TEST_F(RK512Test, AWrongBlockCheckIsCode12AndIsAnsweredWithTheNegativeByte)
{
    partner(13, bytes({0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), 0x55);
    const PlcStatus status = driver.readBlock(PlcBlock{1, 0, 2, 10, 4});
    ASSERT_TRUE(peer.finish());
    EXPECT_EQ(status.Treiberfehler, PlcFehler::Pruefsumme);
    EXPECT_EQ(status.Fehlerquelle, PlcFehlerquelle::Treiber);
    // The closing byte is NAK where a good reaction gets DLE, and the eight data bytes must not
    // reach the image even though they arrived.
    EXPECT_EQ(peer.requests().back(), bytes({NAK}));
    EXPECT_EQ(readImage(10 * 256 + 2, 4), std::vector<uint8_t>(8, 0));
}

TEST_F(RK512Test, DataBlockOrWordAboveAByteIsRefusedWithoutTraffic)
{
    // The header has one byte each for data block and data word, so 255 is the highest either can
    // name.
    PlcStatus status = driver.readBlock(PlcBlock{1, 0, 256, 0, 1});
    EXPECT_EQ(status.Treiberfehler, PlcFehler::DWZuGross);
    EXPECT_EQ(PlcFehlerText::fehler_text(status), "Addressangabe DW256 zu groß");
    status = driver.writeOrder(WriteOrder{1, WriteOrder::Send, 0, 300, 1});
    EXPECT_EQ(status.Treiberfehler, PlcFehler::DBZuGross);
    EXPECT_TRUE(lineQuiet());
}

TEST_F(RK512Test, APartnerSendingMeanwhileEndsTheTelegramWithoutDleEtx)
{
    // The partner answers STX with DLE and at once an STX of its own, so the driver finds a
    // foreign transmission while it is sending.
    peer.step(1, bytes({DLE, STX})).start();
    const PlcStatus status = driver.writeOrder(WriteOrder{1, WriteOrder::Send, 0, 1, 4});
    ASSERT_TRUE(peer.finish());
    EXPECT_FALSE(status.ok());
    // The peer has ended, so what the driver sent after its STX is still on the line and is read
    // here directly.
    EXPECT_FALSE(pty.readAll(100).contains(bytes({DLE, ETX})));
}

TEST_F(RK512Test, ASilentPartnerTimesOutAndTheNextFetchIsNotFooledByALateReaction)
{
    // Changed after open(), so the driver has to look at the setting again for each request.
    config.settings.SPSProtokolltimeout = 300;
    peer.step(1, QByteArray()).start();
    EXPECT_EQ(driver.readBlock(PlcBlock{1, 0, 2, 10, 1}).Treiberfehler, PlcFehler::Wartezeit);
    ASSERT_TRUE(peer.finish());
    // The late reaction lies on the line when the next fetch starts.
    pty.write(bytes({STX}) + framed(bytes({0, 0, 0, 0, 0xEE, 0xEE})));
    // Gives the stale reaction time to arrive, so that it really lies in front of the next fetch.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    config.settings.SPSProtokolltimeout = 2000;
    // A second script on the same line is possible because the first peer has finished and no
    // longer reads.
    SerialScriptPeer next(pty);
    next.step(1, bytes({DLE})).step(13, bytes({DLE, STX}), 5).step(1, framed(bytes({0, 0, 0, 0, 0x12, 0x34})), 5)
        .step(1, QByteArray());
    next.start();
    EXPECT_TRUE(driver.readBlock(PlcBlock{1, 0, 2, 10, 1}).ok());
    ASSERT_TRUE(next.finish());
    EXPECT_EQ(readImage(10 * 256 + 2, 1), (std::vector<uint8_t>{0x12, 0x34}));
}

// A reaction counts only with exactly the words asked for (a SEND's with
// none): a late one to another request is not taken, whatever it holds.
TEST_F(RK512Test, AReactionOfAnotherLengthIsNotTaken)
{
    struct Row { const char *name; bool fetch; QByteArray reaction; };
    // A fetch of 4 words expects 4 + 8 = 12 bytes and gets 14, 10 or 13; the send expects 4 and
    // gets 6. Frames and block checks are right, so only the length can give the fault away.
    const Row rows[] = {
        {"fetchWithAWordMore", true, bytes({0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {"fetchWithAWordLess", true, bytes({0, 0, 0, 0, 1, 2, 3, 4, 5, 6})},
        {"fetchWithAByteMore", true, bytes({0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"sendWithWords", false, bytes({0, 0, 0, 0, 1, 2})},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Leitung l(*this);
        // The send is 21 bytes long: ten of header, eight of data and three to close. The image
        // holds only zeros, so no DLE has to be doubled.
        l.peer.step(1, bytes({DLE})).step(row.fetch ? 13 : 21, bytes({DLE, STX}), 5).step(1, framed(row.reaction), 5)
            .step(1, QByteArray());
        l.peer.start();
        RK512Treiber plc(l.context);
        ASSERT_TRUE(plc.open().ok());
        const PlcStatus status = row.fetch ? plc.readBlock(PlcBlock{1, 0, 40, 20, 4})
                                           : plc.writeOrder(WriteOrder{1, WriteOrder::Send, 40, 20, 4});
        EXPECT_TRUE(l.peer.finish());
        EXPECT_EQ(status.Treiberfehler, PlcFehler::Blocklaenge);
        EXPECT_EQ(status.Fehlerquelle, PlcFehlerquelle::Treiber);
        EXPECT_EQ(readImage(20 * 256 + 40, 4), std::vector<uint8_t>(8, 0));
    }
}

TEST_F(RK512Test, TheThreadCanAskWhichWordsAHeaderCanName)
{
    struct Row { const char *name; uint16_t db, dw; PlcFehler code; };
    // The first row passes with a count of 3 although its words run past 255: only the start
    // address has to fit into the header.
    const Row rows[] = {
        {"highest", 255, 255, PlcFehler::Fehlerfrei},
        {"dataWord512", 10, 512, PlcFehler::DWZuGross},
        {"dataBlock256", 256, 0, PlcFehler::DBZuGross},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const PlcStatus status = driver.adressierbar(row.db, row.dw, 3);
        EXPECT_EQ(status.Treiberfehler, row.code);
        if (!status.ok()) {
            EXPECT_EQ(status.Fehlerquelle, PlcFehlerquelle::Runtime);
            // The error carries both parts of the address whichever one is too large: for data
            // block 256 the word reported is 0.
            EXPECT_EQ(status.FehlerAdresse, row.dw);
            EXPECT_EQ(status.FehlerDB, row.db);
        }
    }
    EXPECT_EQ(PlcFehlerText::fehler_text(driver.adressierbar(10, 512, 1)), "Addressangabe DW512 zu groß");
    EXPECT_TRUE(lineQuiet());
}
