// The serial I/O and LED panel on a pseudo-terminal, played from the panel's
// frames: the greeting, every command, and answers that come wrong or late.
#include "PanelRahmen.h"
#include "PtyPair.h"
#include "Seitenports.h"
#include "SerialScriptPeer.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace qvx::rt;

namespace {

const auto rahmen = testhilfe::panelRahmen;

// The panel's answer: status, command and data.
QByteArray antwort(int status, int befehl, std::initializer_list<int> daten = {})
{
    // The frame puts a four-byte header before status and command, and the data follows with no
    // trailer: the greeting is 4 + 2 + 6 = 12 bytes, an answer with four data bytes 10.
    QByteArray a = rahmen({status, befehl});
    for (int b : daten)
        a += char(b);
    return a;
}

const QByteArray Gruss = antwort(0, 0, {0, 0, 0, 0, 0, 0});

class Panel : public ::testing::Test {
protected:
    // The panel greeted well; the following steps are the script's.
    SerialScriptPeer &gegruesst()
    {
        // The first argument is the length of the request being answered: header and command make
        // 5 bytes, 6 with the output byte, 9 with the LED word.
        panel.step(5, Gruss);
        return panel;
    }
    bool oeffnen()
    {
        // The script must already run, because the open itself sends the greeting request and
        // waits for the answer. Steps are therefore added before this call.
        panel.start();
        return ports.IOPortOpen(Seitenports::PanelPort);
    }

    // The order matters: the script takes the line in its constructor, and on destruction ports
    // and script go before the line.
    PtyPair pty{Seitenports::PanelPort};
    SerialScriptPeer panel{pty};
    Seitenports ports;
};

} // namespace

TEST_F(Panel, AGoodGreetingOpensThePanelAt38400Baud8N1)
{
    gegruesst();
    ASSERT_TRUE(oeffnen());
    EXPECT_TRUE(ports.IOOpen);
    EXPECT_FALSE(ports.IORunning);
    EXPECT_TRUE(panel.finish());
    EXPECT_EQ(panel.requests(), std::vector<QByteArray>{rahmen({0})});
    EXPECT_EQ(ports.IOComPort.Baud(), 38400);
    EXPECT_EQ(ports.IOComPort.Port(), 3);
    EXPECT_TRUE(ports.IOComPort.Active());
}

TEST(PanelGruss, AWrongOrMissingGreetingLeavesThePanelUnused)
{
    // Apart from silence, each row departs from the good greeting in one point; "other header"
    // still has the right 12 bytes.
    const struct {
        const char *name;
        QByteArray antwort;
    } faelle[] = {
        {"silent", {}},
        {"status 1", antwort(1, 0, {0, 0, 0, 0, 0, 0})},
        {"command byte 1", antwort(0, 1, {0, 0, 0, 0, 0, 0})},
        {"other header", QByteArray("LEDS") + QByteArray(8, '\0')},
        {"short", Gruss.left(11)},
        {"long", Gruss + '\0'},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        PtyPair pty{Seitenports::PanelPort};
        SerialScriptPeer panel{pty};
        panel.step(5, f.antwort).start();
        Seitenports ports;
        EXPECT_FALSE(ports.IOPortOpen(Seitenports::PanelPort));
        EXPECT_FALSE(ports.IOOpen);
        EXPECT_FALSE(ports.IOComPort.Active());
        EXPECT_TRUE(panel.finish());
        // Later requests are skipped without a word on the line.
        uint32_t aus = 32;
        ports.IOSendLedVar(0x1FFFF);
        ports.IOSendOutVar(aus, 1);
        ports.IOReadLEDVar();
        // State 1 would turn 32 into 0x30 on an open panel, so a skipped request leaves the
        // caller's value alone too.
        EXPECT_EQ(aus, 32u);
        EXPECT_TRUE(pty.readAll(50).isEmpty());
    }
}

TEST_F(Panel, TheLedWordGoesOutMostSignificantByteFirst)
{
    gegruesst().step(9, antwort(0, 1));
    ASSERT_TRUE(oeffnen());
    ports.IOSendLedVar(0x00010005);  // the "I" LED, F1 and F3
    EXPECT_TRUE(panel.finish());
    EXPECT_EQ(panel.requests().back(), rahmen({1, 0x00, 0x01, 0x00, 0x05}));
    EXPECT_FALSE(ports.IORunning);
}

TEST_F(Panel, TheKeyTableStateSetsBitsThreeAndFourOfTheOutputByte)
{
    // State 1 sets bit 4 and state 2 bit 3, so the state is not simply shifted in: 0x30 with state
    // 2 loses 0x10 and gains 0x08, giving 0x28. State 3 sets both, 0 clears both, and 7 changes
    // nothing, even though 0x29 has bit 3 set.
    const struct {
        uint8_t zustand;
        uint32_t vorher, nachher;
    } faelle[] = {
        {1, 32, 0x30}, {2, 0x30, 0x28}, {3, 0x20, 0x38}, {0, 0x38, 0x20}, {0, 0, 0}, {7, 0x29, 0x29},
    };
    gegruesst();
    for (size_t i = 0; i < std::size(faelle); ++i)
        panel.step(6, antwort(0, 3));
    ASSERT_TRUE(oeffnen());
    for (const auto &f : faelle) {
        uint32_t aus = f.vorher;
        ports.IOSendOutVar(aus, f.zustand);
        EXPECT_EQ(aus, f.nachher) << int(f.zustand);
    }
    EXPECT_TRUE(panel.finish());
    const std::vector<QByteArray> anfragen = panel.requests();
    // Request 0 is the greeting, hence i + 1. Rows that leave the byte as it was are sent as well.
    for (size_t i = 0; i < std::size(faelle); ++i)
        EXPECT_EQ(anfragen[i + 1], rahmen({3, int(faelle[i].nachher)})) << i;
}

TEST_F(Panel, ReadBacksTakeTheirValueOnlyFromAFittingAnswer)
{
    gegruesst()
        .step(5, antwort(0, 2, {0x12, 0x34, 0x56, 0x78}))
        .step(5, antwort(0, 3, {0, 0, 0, 1}))  // wrong command byte
        .step(5, antwort(1, 2, {0, 0, 0, 2}))  // not done
        .step(5, antwort(0, 4, {0x5A}))
        .step(5, antwort(0, 5, {0xA5}));
    ASSERT_TRUE(oeffnen());
    ports.IOReadLEDVar();
    EXPECT_EQ(ports.LEDInVar, 0x12345678u);
    ports.IOReadLEDVar();
    ports.IOReadLEDVar();
    // The two unfitting answers carry 1 and 2, so either of them slipping through would show here.
    EXPECT_EQ(ports.LEDInVar, 0x12345678u);
    ports.IOReadOutVar();
    ports.IOReadInVar();
    EXPECT_EQ(ports.OutInVar, 0x5Au);
    EXPECT_EQ(ports.InInVar, 0xA5u);
    EXPECT_TRUE(panel.finish());
    const std::vector<QByteArray> anfragen = panel.requests();
    ASSERT_EQ(anfragen.size(), 6u);
    EXPECT_EQ(anfragen[1], rahmen({2}));
    EXPECT_EQ(anfragen[4], rahmen({4}));
    EXPECT_EQ(anfragen[5], rahmen({5}));
}

TEST_F(Panel, ALateAnswerSpoilsNoLaterExchange)
{
    // Longer than an exchange waits for its answer. The two answers carry 1 and 2, so the value
    // tells which one was taken.
    const int spaet = Seitenports::AntwortMs + 300;
    gegruesst()
        .step(5, antwort(0, 2, {0, 0, 0, 1}), spaet)
        .step(5, antwort(0, 2, {0, 0, 0, 2}));
    ASSERT_TRUE(oeffnen());
    ports.IOReadLEDVar();
    EXPECT_EQ(ports.LEDInVar, 0u);  // came too late
    EXPECT_FALSE(ports.IORunning);
    // Let the late answer (10 bytes) arrive before the next request.
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // What readAll returns is dropped: it serves as the pause between looks, and the deadline ends
    // the loop if nothing comes.
    while (ports.IOComPort.InCount() < 10 && std::chrono::steady_clock::now() < bis)
        pty.readAll(20);
    ASSERT_EQ(ports.IOComPort.InCount(), 10);
    // The 10 stale bytes must be discarded before the new answer is taken; read as the answer,
    // they would give 1.
    ports.IOReadLEDVar();
    EXPECT_EQ(ports.LEDInVar, 2u);
    EXPECT_TRUE(panel.finish());
}

TEST_F(Panel, ClosingEmptiesAndClosesThePort)
{
    gegruesst();
    ASSERT_TRUE(oeffnen());
    ports.IOPortClose();
    EXPECT_FALSE(ports.IOOpen);
    EXPECT_FALSE(ports.IOComPort.Active());
    ports.IOSendLedVar(1);
    EXPECT_TRUE(pty.readAll(50).isEmpty());
}
