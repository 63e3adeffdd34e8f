// The AS511 driver against a controller on a pseudo-terminal that plays the
// programming-device handshake byte by byte.
#include "AS511Skript.h"
#include "AS511Treiber.h"
#include "SerialDriverFixture.h"

using namespace qvx::rt;

using as511::ACK;
using as511::anfrage;
using as511::DLE;
using as511::systemparameter;
using as511::worte;

namespace {

class AS511Test : public SerialDriverFixture {
protected:
    // Puts one request with its answer into the peer's script and notes the bytes the driver has
    // to send for it. Calls must come in the order the driver asks, and before peer.start().
    void request(int code, const QByteArray &params, const QByteArray &answer)
    {
        for (const QByteArray &b : anfrage(peer, code, params, answer))
            expected.push_back(b);
    }
    // The answer to a block header request: a zero byte, then five words with the length last. The
    // driver takes 5 off that length, so 15 is reported as 10.
    static QByteArray header(int lengthWithHeader)
    {
        return QByteArray(1, '\0') + worte({0x7070, 0x0102, 0, 0, lengthWithHeader});
    }

    // What the driver should send, in order; compared with peer.requests() once peer.finish() has
    // returned.
    std::vector<QByteArray> expected;
};

} // namespace

TEST_F(AS511Test, ConnectsThroughTheHandshakeAndKeepsParametersAndDirectory)
{
    request(0x18, QByteArray(), systemparameter(4));
    // After the zero byte, the position of a word is the block's number and its value the address,
    // with 0 for no block. Here blocks 2 and 4 exist, so exactly two header requests follow.
    request(0x1B, bytes({1}), QByteArray(1, '\0') + worte({0, 0, 0x0100, 0, 0x0200, 0}));
    request(0x1A, bytes({1, 2}), header(15));
    request(0x1A, bytes({1, 4}), header(37));
    peer.start();
    openPort();
    AS511Treiber driver(context);
    const PlcStatus status = driver.open();
    ASSERT_TRUE(peer.finish());
    EXPECT_TRUE(status.ok()) << status.code();
    EXPECT_EQ(peer.requests(), expected);

    // Both bytes of this word equal DLE, so on the line it takes four bytes.
    EXPECT_EQ(driver.systemparameter()[0], 0x1010) << "a doubled DLE in the answer counts once";
    EXPECT_EQ(driver.steuerungstyp(), 4);
    EXPECT_EQ(AS511Treiber::steuerungsname(driver.steuerungstyp()), "AG 115 U");
    ASSERT_EQ(driver.bausteine().size(), 2u);
    EXPECT_EQ(driver.bausteine()[0].nummer, 2);
    EXPECT_EQ(driver.bausteine()[0].adresse, 0x0100);
    EXPECT_EQ(driver.bausteine()[0].laenge, 10);
    EXPECT_EQ(driver.bausteine()[1].nummer, 4);
    EXPECT_EQ(driver.bausteine()[1].laenge, 32);

    // Connected, it exchanges no data, without traffic.
    EXPECT_EQ(driver.readBlock(PlcBlock{1, 0, 0, 10, 4}).Treiberfehler, PlcFehler::KeineDaten);
    EXPECT_EQ(driver.writeOrder(WriteOrder{1, WriteOrder::Send, 0, 10, 1}).Treiberfehler, PlcFehler::KeineDaten);
    EXPECT_TRUE(lineQuiet());
}

TEST_F(AS511Test, BlockSixteenGoesOutWithItsDleDoubled)
{
    request(0x18, QByteArray(), systemparameter(7));
    QByteArray list(1, '\0');
    // Entries 0 to 17, with an address only at 16, the block number whose byte value is that of
    // DLE.
    for (int k = 0; k < 18; ++k)
        list += worte({k == 16 ? 0x0300 : 0});
    request(0x1B, bytes({1}), list);
    // The doubled DLE is spelled out in the parameters, as the driver must send it. Length 5
    // leaves 0 after the header is taken off, and the block is listed all the same.
    request(0x1A, bytes({1, DLE, DLE}), header(5));
    peer.start();
    openPort();
    AS511Treiber driver(context);
    EXPECT_TRUE(driver.open().ok());
    ASSERT_TRUE(peer.finish());
    EXPECT_EQ(peer.requests(), expected);
    ASSERT_EQ(driver.bausteine().size(), 1u);
    EXPECT_EQ(driver.bausteine()[0].nummer, 16);
}

TEST_F(AS511Test, RefusalsSilenceAndShortAnswersGiveThePartsCodes)
{
    struct Row {
        const char *name;
        std::function<void(SerialScriptPeer &)> script;
        PlcFehler code;
    };
    // The first two rows fail on the first and second byte of the expected DLE ACK, and silence
    // gives a timeout instead. In the last row the connection is accepted, but the request code is
    // answered with DLE where STX is due.
    const Row rows[] = {
        {"stxAnsweredWithDleAndRefusal", [](SerialScriptPeer &p) { p.step(1, bytes({DLE, 0x0F})); },
         PlcFehler::KeineVerbindung},
        {"stxAnsweredWithSomethingElse", [](SerialScriptPeer &p) { p.step(1, bytes({ACK, ACK})); },
         PlcFehler::KeineVerbindung},
        {"silent", [](SerialScriptPeer &p) { p.step(1, QByteArray()); }, PlcFehler::Wartezeit},
        {"codeNotAnsweredWithStx",
         [](SerialScriptPeer &p) { p.step(1, bytes({DLE, ACK})).step(1, bytes({DLE})); },
         PlcFehler::KeineVerbindung},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own line and peer, so nothing left over from a failed handshake
        // reaches the next row.
        Leitung l(*this);
        row.script(l.peer);
        l.peer.start();
        AS511Treiber driver(l.context);
        const PlcStatus status = driver.open();
        EXPECT_EQ(status.Treiberfehler, row.code);
        EXPECT_EQ(status.Fehlerquelle, PlcFehlerquelle::Treiber);
        EXPECT_TRUE(l.peer.finish());
    }
}

TEST_F(AS511Test, AShortBlockListAndANonZeroFirstByteFail)
{
    request(0x18, QByteArray(), systemparameter(1));
    // Three words are too few for a list. Entry 2 is not zero, but no header request is scripted
    // for it, because the length already makes open() fail.
    request(0x1B, bytes({1}), QByteArray(1, '\0') + worte({0, 0, 1}));
    peer.start();
    openPort();
    AS511Treiber driver(context);
    EXPECT_EQ(driver.open().Treiberfehler, PlcFehler::Blocklaenge);
    ASSERT_TRUE(peer.finish());
}

TEST_F(AS511Test, AFailedBlockListRequestIsCodeTen)
{
    request(0x18, QByteArray(), systemparameter(1));
    // The list is told from a refusal by its first byte: 5 instead of 0 makes open() fail with
    // Buchhalter, whatever words follow.
    request(0x1B, bytes({1}), bytes({5}) + worte({0, 0, 0, 0, 0}));
    peer.start();
    openPort();
    AS511Treiber driver(context);
    EXPECT_EQ(driver.open().Treiberfehler, PlcFehler::Buchhalter);
    ASSERT_TRUE(peer.finish());
}
