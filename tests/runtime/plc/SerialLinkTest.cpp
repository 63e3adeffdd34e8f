// The serial drivers 3964R/RK512 and Hostlink inside the communication
// thread, against PLCs of ours on a pseudo-terminal: words the driver cannot
// address never stop the other blocks or the link, and an answer that comes
// late is never taken for another block's.
#include "Ereigniswarten.h"
#include "HostlinkPeer.h"
#include "ModbusTestJournal.h"
#include "PlcExchange.h"
#include "PlcImage.h"
#include "PtyPair.h"
#include "Rk512Peer.h"
#include "TKommunikation.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace qvx::rt;
using namespace std::chrono_literals;

namespace {

constexpr int kPort = 11;
constexpr int kUnit = 1;
constexpr int kRk512 = 2, kHostlink = 50;

class SerialLink : public ::testing::Test {
protected:
    SerialLink()
    {
        config.loaded = true;
        config.settings.SPSComPort = kPort;
        config.settings.SPSBaud = 9600;
        config.settings.SPSStationsnummer = kUnit;
    }
    ~SerialLink() override
    {
        thread.reset();
        QCoreApplication::processEvents();
    }
    void SetUp() override { ASSERT_TRUE(pty.ok()); }

    void start(int driverId, const PlcBlockTable &table)
    {
        exchange.stageBlocks(table);
        config.SPSTreiberKennung = driverId;
        thread = std::make_unique<TKommunikation>(exchange, config, &journal);
        QObject::connect(thread.get(), &TKommunikation::OnRead, [this](const PlcReadEvent &e) { events.push_back(e); });
        thread->Resume();
    }
    // RK512 on a PLC of type 1: a protocol time-out of 2000 ms, 1000 ms between characters.
    void startRk512(const PlcBlockTable &table)
    {
        config.SPSSteuerungsTyp = 1;
        config.settings.SPSProtokolltimeout = 2000;
        config.settings.SPSZeichentimeout = 1000;
        start(kRk512, table);
    }
    // Hostlink with this protocol time-out, 50 ms between characters.
    void startHostlink(const PlcBlockTable &table, int protokollzeit)
    {
        config.settings.SPSProtokolltimeout = protokollzeit;
        config.settings.SPSZeichentimeout = 50;
        start(kHostlink, table);
    }
    bool waitFor(const std::function<bool()> &done, std::chrono::milliseconds limit = 15s)
    {
        return bisEingetreten(done, limit);
    }
    // A word as the serial drivers store it: high byte first.
    uint16_t word(int index) const
    {
        uint8_t bytes[2];
        exchange.readReadImage(index, bytes, 1);
        return uint16_t(bytes[0] << 8 | bytes[1]);
    }
    // The first word of `blocks` that does not hold the value naming its
    // address (`wert`), -1 when each does.
    int fremdesWort(const std::vector<PlcBlock> &blocks, const std::function<uint16_t(int)> &wert) const
    {
        for (const PlcBlock &b : blocks) {
            const int first = PlcImage::indexOf(b.AdrHi, b.AdrLo);
            for (int i = first; i < first + b.Anzahl; ++i)
                if (word(i) != wert(i))
                    return i;
        }
        return -1;
    }
    // For `dauer`, no word of `blocks` holds another's value.
    void keinFremdesWort(const std::vector<PlcBlock> &blocks, const std::function<uint16_t(int)> &wert,
                         std::chrono::milliseconds dauer)
    {
        const auto end = std::chrono::steady_clock::now() + dauer;
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents();
            const int index = fremdesWort(blocks, wert);
            ASSERT_EQ(index, -1) << "word " << index << " holds " << word(index);
            std::this_thread::sleep_for(5ms);
        }
    }
    // For 8 s the three words from adrHi/adrLo go out again each time the PLC
    // refused them (`refused` counts its refusals), as a transfer block does;
    // meanwhile 456 is entered into the word at `entryLo`. The link stands
    // and the journal stays short; then the entry is at the PLC (`plcWord`
    // reads its words of adrHi), the refused word neither there nor in the
    // image, and `refusal` journalled once.
    void schreibblockAbgewiesen(uint16_t adrHi, uint16_t adrLo, uint16_t entryLo, const std::function<int()> &refused,
                                const std::function<uint16_t(uint16_t)> &plcWord, const QString &refusal)
    {
        schreibblockWiederholen(adrHi, adrLo, entryLo, refused);
        EXPECT_EQ(plcWord(entryLo), 0x01C8) << "the entry into another word reached the PLC";
        EXPECT_EQ(plcWord(adrLo), 0);
        EXPECT_EQ(word(PlcImage::indexOf(adrHi, adrLo)), 0) << "the image holds what the PLC kept, not the refused words";
        EXPECT_EQ(journalled(refusal), 1) << journalText().toStdString();
    }
    void schreibblockWiederholen(uint16_t adrHi, uint16_t adrLo, uint16_t entryLo, const std::function<int()> &refused)
    {
        const uint8_t block[] = {0, 1, 0, 2, 0, 3};
        const uint8_t entry[] = {0x01, 0xC8};
        const auto end = std::chrono::steady_clock::now() + 8s;
        bool entered = false;
        int rounds = 0;
        while (std::chrono::steady_clock::now() < end) {
            const int before = refused();
            ASSERT_EQ(exchange.send(adrHi, adrLo, block, 3), PlcWriteResult::Queued) << journalText().toStdString();
            ASSERT_TRUE(waitFor([&] {
                return refused() > before && !exchange.orderPending(WriteOrder::Send, adrHi, adrLo, 3);
            })) << journalText().toStdString();
            ++rounds;
            if (!entered) {
                entered = true;
                ASSERT_EQ(exchange.send(adrHi, entryLo, entry, 1), PlcWriteResult::Queued);
            }
            waitFor([] { return false; }, 300ms);
        }
        EXPECT_GE(rounds, 5);
        EXPECT_EQ(journalled("gestört"), 0) << journalText().toStdString();
        EXPECT_LE(journal.lines().size(), 2) << journalText().toStdString();
        EXPECT_TRUE(exchange.health().Verbunden);
    }
    // `count` words at adrHi/adrLo go out, and the order is dropped within `limit`.
    void sendenBisVerworfen(uint16_t adrHi, uint16_t adrLo, const uint8_t *bytes, int count,
                            std::chrono::milliseconds limit = 15s)
    {
        const int32_t verworfen = exchange.health().AuftraegeVerworfen;
        ASSERT_EQ(exchange.send(adrHi, adrLo, bytes, count), PlcWriteResult::Queued);
        ASSERT_TRUE(waitFor([&] { return exchange.health().AuftraegeVerworfen > verworfen; }, limit));
    }
    int journalled(const QString &fragment) const { return int(journal.lines().filter(fragment).size()); }
    QString journalText() const { return journal.lines().join('\n'); }

    PtyPair pty{kPort};  // outlives the peer and the thread that use it
    mutable PlcExchange exchange;
    PlcLinkConfig config;
    ModbusTestJournal journal;
    std::unique_ptr<TKommunikation> thread;
    std::vector<PlcReadEvent> events;
};

PlcBlock block(int index, uint16_t count)
{
    return PlcBlock{1, 0, uint16_t(index % 256), uint16_t(index / 256), count};
}

} // namespace

// Data block 10 with the picture request in DW0, variables at DW100 and one
// at DW512, which no RK512 header can name.
TEST_F(SerialLink, Rk512LeavesOutADataWordBeyond255AndKeepsReadingTheRest)
{
    Rk512Peer plc(pty);
    PlcBlockTable table{};
    table[1] = PlcBlock{1, 0, 0, 10, 22};
    table[2] = PlcBlock{1, 0, 512, 10, 1};
    table[3] = PlcBlock{1, 0, 100, 10, 2};
    startRk512(table);
    const int picture = 10 * 256, variable = 10 * 256 + 100;

    for (uint16_t wert : {13, 14, 15}) {
        plc.setWord(10, 0, wert);
        plc.setWord(10, 100, uint16_t(1000 + wert));
        ASSERT_TRUE(waitFor([&] { return word(picture) == wert && word(variable) == 1000 + wert; }))
            << "value " << wert << "\n" << journalText().toStdString();
    }
    const int fetches = plc.fetches();
    ASSERT_TRUE(waitFor([&] { return plc.fetches() >= fetches + 40; }, 30s)) << "the other blocks keep being read";
    EXPECT_EQ(journalled("Lesen ab Adresse DB10,DW512 (1 Wort(e)) nicht möglich, der Block wird ausgelassen: "
                         "Runtime -> Addressangabe DW512 zu groß"),
              1)
        << journalText().toStdString();
    EXPECT_EQ(journalled("gestört"), 0) << journalText().toStdString();
    EXPECT_EQ(exchange.health().FehlerInFolge, 0);
    EXPECT_TRUE(exchange.health().Verbunden);

    // A value for it is dropped at once, journalled, and costs the link nothing.
    const uint8_t bytes[] = {0, 7};
    ASSERT_EQ(exchange.send(10, 512, bytes, 1), PlcWriteResult::Queued);
    ASSERT_TRUE(waitFor([&] { return journalled("Schreibauftrag an Adresse DB10,DW512 nach 1 Fehlversuchen") == 1; }))
        << journalText().toStdString();
    EXPECT_TRUE(waitFor([&] { return exchange.unreachableWords().count({10, 512}) == 1; }, 5s))
        << "the value the PLC never got is not shown";
    plc.setWord(10, 0, 16);
    ASSERT_TRUE(waitFor([&] { return word(picture) == 16; }));
    EXPECT_TRUE(plc.sends().empty());
    EXPECT_EQ(journalled("gestört"), 0) << journalText().toStdString();
}

// DM 6700 lies beyond the DM area (0..6655): its block is left out, the
// others are read, and the driver does not connect again and again.
TEST_F(SerialLink, HostlinkLeavesOutAnAddressBeyondItsAreaWithoutReconnecting)
{
    HostlinkPeer plc(pty, kUnit);
    PlcBlockTable table{};
    table[1] = block(0, 20);
    table[2] = block(6700, 1);
    table[3] = block(100, 2);
    startHostlink(table, 500);

    for (uint16_t wert : {13, 14, 15}) {
        plc.setWord(0, wert);
        plc.setWord(101, uint16_t(1000 + wert));
        ASSERT_TRUE(waitFor([&] { return word(0) == wert && word(101) == 1000 + wert; }))
            << "value " << wert << "\n" << journalText().toStdString();
    }
    const int reads = plc.requests("RD");
    ASSERT_TRUE(waitFor([&] { return plc.requests("RD") >= reads + 200; }, 30s))
        << "the other blocks keep being read: " << plc.requests("RD") - reads << " reads, SC " << plc.requests("SC")
        << "\n" << journalText().toStdString();
    EXPECT_EQ(plc.requests("SC"), 1);
    EXPECT_EQ(journalled("Lesen ab Adresse [6700] (1 Wort(e)) nicht möglich, der Block wird ausgelassen: "
                         "Runtime -> Out of range of DM area [ 6700] (0..6655)."),
              1)
        << journalText().toStdString();

    const uint8_t bytes[] = {0, 7};
    ASSERT_EQ(exchange.send(0, 6700, bytes, 1), PlcWriteResult::Queued);
    ASSERT_TRUE(waitFor([&] { return journalled("Schreibauftrag an Adresse [6700] nach 1 Fehlversuchen") == 1; }))
        << journalText().toStdString();
    EXPECT_TRUE(waitFor([&] { return exchange.unreachableWords().count({26, 44}) == 1; }, 5s))
        << "the value the PLC never got is not shown";
    plc.setWord(0, 16);
    ASSERT_TRUE(waitFor([&] { return word(0) == 16; }));
    EXPECT_EQ(plc.requests("WD"), 0);
    EXPECT_EQ(plc.requests("SC"), 1);
    EXPECT_EQ(journalled("gestört"), 0) << journalText().toStdString();
    EXPECT_TRUE(exchange.health().Verbunden);
}

// Every answer comes after the time-out of 1000 ms, by a spread of delays:
// no word of the image ever holds another address's value, and the late
// answers are failures, not data.
TEST_F(SerialLink, HostlinkNeverTakesALateAnswerForAnotherBlock)
{
    HostlinkPeer plc(pty, kUnit);
    // Each word holds a value that names its address.
    auto wert = [](int index) { return uint16_t(0x4000 + index); };
    for (int i = 0; i < 160; ++i)
        plc.setWord(i, wert(i));
    PlcBlockTable table{};
    table[1] = block(0, 20);
    table[2] = block(98, 20);
    table[3] = block(118, 20);
    table[4] = block(140, 16);
    startHostlink(table, 1000);
    ASSERT_TRUE(waitFor([&] { return word(0) == wert(0) && word(140) == wert(140) && word(155) == wert(155); }));

    const std::vector<PlcBlock> blocks{table[1], table[2], table[3], table[4]};
    for (int delay : {1020, 1050, 1080, 1110, 1150}) {
        SCOPED_TRACE(delay);
        const int32_t failures = exchange.health().FehlerGesamt;
        plc.setDelayMs(delay);
        keinFremdesWort(blocks, wert, 12s);
        EXPECT_GT(exchange.health().FehlerGesamt, failures) << "the late answers count as failures";
    }
    plc.setDelayMs(0);
    plc.setWord(140, 7);
    ASSERT_TRUE(waitFor([&] { return word(140) == 7; }, 60s)) << "in time again, the answers are taken";
    EXPECT_EQ(fremdesWort(blocks, wert), 140);
}

// Variables at DM 6650 and DM 6660 make one block that runs past the DM area
// (0..6655): the words up to its end are read, only the rest is left out.
TEST_F(SerialLink, HostlinkReadsTheWordsOfABlockUpToTheEndOfItsArea)
{
    HostlinkPeer plc(pty, kUnit);
    PlcBlockTable table{};
    table[1] = block(0, 20);
    table[2] = block(6650, 11);
    startHostlink(table, 500);

    for (uint16_t wert : {13, 14}) {
        plc.setWord(0, wert);
        plc.setWord(6650, uint16_t(1000 + wert));
        plc.setWord(6655, uint16_t(2000 + wert));
        ASSERT_TRUE(waitFor([&] { return word(0) == wert && word(6650) == 1000 + wert && word(6655) == 2000 + wert; }))
            << "value " << wert << "\n" << journalText().toStdString();
    }
    EXPECT_EQ(journalled("Lesen ab Adresse [6656] (5 Wort(e)) nicht möglich, der Block wird ausgelassen: "
                         "Runtime -> Out of range of DM area [ 6656] (0..6655)."),
              1)
        << journalText().toStdString();
    EXPECT_EQ(journalled("nicht möglich"), 1) << journalText().toStdString();
    EXPECT_EQ(plc.requests("SC"), 1);
    EXPECT_EQ(journalled("gestört"), 0) << journalText().toStdString();
}

// A transfer block the driver cannot address goes out every 1.4 s: its
// refusal is journalled once, not every time.
TEST_F(SerialLink, Rk512JournalsARefusedSendOnceForItsWords)
{
    Rk512Peer plc(pty);
    PlcBlockTable table{};
    table[1] = PlcBlock{1, 0, 0, 10, 2};
    startRk512(table);
    ASSERT_TRUE(waitFor([&] { return plc.fetches() > 0; }));
    const uint8_t bytes[] = {0, 7, 0, 8};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NO_FATAL_FAILURE(sendenBisVerworfen(10, 300, bytes, 2));
    }
    EXPECT_EQ(journalled("Schreibauftrag an Adresse DB10,DW300"), 1) << journalText().toStdString();
    // DB9,DW556 shares DB10,DW300's place in the image: another address, journalled by itself.
    ASSERT_NO_FATAL_FAILURE(sendenBisVerworfen(9, 556, bytes, 2));
    EXPECT_TRUE(waitFor([&] { return journalled("Schreibauftrag an Adresse DB9,DW556") == 1; }, 5s))
        << journalText().toStdString();
    EXPECT_TRUE(plc.sends().empty());
    EXPECT_EQ(journalled("gestört"), 0) << journalText().toStdString();
}

// The PLC's link takes each request at once but its reactions come late,
// in order: a late reaction names no request, and is never taken for the
// next one's, whose words have the same count. Reactions inside the wait
// (a tenth of the protocol time-out) are taken as always.
TEST_F(SerialLink, Rk512NeverTakesALateReactionForTheNextRequest)
{
    Rk512Peer plc(pty);
    auto wert = [](int index) { return uint16_t(0x1000 + index % 256); };
    for (int dw = 0; dw < 50; ++dw)
        plc.setWord(10, dw, wert(10 * 256 + dw));
    PlcBlockTable table{};
    table[1] = PlcBlock{1, 0, 0, 10, 10};
    table[2] = PlcBlock{1, 0, 30, 10, 10};
    startRk512(table);
    const std::vector<PlcBlock> blocks{table[1], table[2]};
    ASSERT_TRUE(waitFor([&] { return fremdesWort(blocks, wert) == -1; })) << journalText().toStdString();

    for (int delay : {250, 300, 600}) {
        SCOPED_TRACE(delay);
        const int32_t failures = exchange.health().FehlerGesamt;
        plc.setReactionDelayMs(delay);
        keinFremdesWort(blocks, wert, 5s);
        EXPECT_GT(exchange.health().FehlerGesamt, failures) << "the late reactions count as failures";
    }
    EXPECT_TRUE(waitFor([&] { return journalled("gestört") >= 1; }, 30s))
        << "reactions always late: a failing link\n" << journalText().toStdString();
    EXPECT_TRUE(plc.sends().empty());

    plc.setReactionDelayMs(150);
    plc.setWord(10, 30, 7);
    ASSERT_TRUE(waitFor([&] { return word(10 * 256 + 30) == 7; }, 30s)) << journalText().toStdString();
    const int32_t failures = exchange.health().FehlerGesamt;
    plc.setWord(10, 30, wert(10 * 256 + 30));
    ASSERT_TRUE(waitFor([&] { return fremdesWort(blocks, wert) == -1; }));
    keinFremdesWort(blocks, wert, 3s);
    EXPECT_EQ(exchange.health().FehlerGesamt, failures) << "inside the wait, every reaction is taken";
}

// A PLC that answers every telegram but refuses each write covering DB10,DW50
// (the periodic transfer block to it): the link stands, the refusal is
// journalled once with the PLC's reason, and another word's write goes out.
TEST_F(SerialLink, Rk512TakesARefusedWriteForAnAnswerNotForALostLink)
{
    Rk512Peer plc(pty);
    plc.refuseWritesTo(10, 50);
    PlcBlockTable table{};
    table[1] = PlcBlock{1, 0, 0, 10, 4};
    startRk512(table);
    ASSERT_TRUE(waitFor([&] { return plc.fetches() > 0; }));

    schreibblockAbgewiesen(
        10, 50, 2, [&] { return plc.refusedSends(); }, [&](uint16_t dw) { return plc.word(10, dw); },
        QStringLiteral("Schreibauftrag an Adresse DB10,DW50 nach 10 Fehlversuchen verworfen: "
                       "Steuerung -> Falsche Adresseangabe"));
    EXPECT_TRUE(exchange.health().Verbunden);
}

// The PLC refuses a word, then takes it, then refuses it again: each
// episode of refusals is journalled once, and what it takes arrives.
TEST_F(SerialLink, Rk512JournalsARefusalAgainAfterTheWordWasTaken)
{
    Rk512Peer plc(pty);
    PlcBlockTable table{};
    table[1] = PlcBlock{1, 0, 0, 10, 4};
    startRk512(table);
    ASSERT_TRUE(waitFor([&] { return plc.fetches() > 0; }));
    const auto senden = [&](uint16_t value) {
        const uint8_t bytes[] = {uint8_t(value >> 8), uint8_t(value)};
        const int32_t verworfen = exchange.health().AuftraegeVerworfen;
        const size_t taken = plc.sends().size();
        ASSERT_EQ(exchange.send(10, 50, bytes, 1), PlcWriteResult::Queued);
        ASSERT_TRUE(waitFor([&] {
            return exchange.health().AuftraegeVerworfen > verworfen || plc.sends().size() > taken;
        })) << journalText().toStdString();
    };
    const QString refusal = QStringLiteral("Schreibauftrag an Adresse DB10,DW50 nach 10 Fehlversuchen verworfen");

    plc.refuseWritesTo(10, 50);
    senden(1);
    senden(2);
    EXPECT_EQ(journalled(refusal), 1) << journalText().toStdString();
    plc.refuseWritesTo(-1, -1);
    senden(3);
    EXPECT_EQ(plc.word(10, 50), 3);
    plc.refuseWritesTo(10, 50);
    senden(4);
    EXPECT_EQ(plc.word(10, 50), 3);
    EXPECT_EQ(journalled(refusal), 2) << "refused again after it was taken\n" << journalText().toStdString();
    EXPECT_EQ(journalled("gestört"), 0) << journalText().toStdString();
}

// The PLC goes away with a transfer block queued again and again: when the
// link counts as lost, its address is journalled as not written once.
TEST_F(SerialLink, Rk512JournalsTheSendsDroppedWithTheLinkOncePerAddress)
{
    std::optional<Rk512Peer> plc(std::in_place, pty);
    PlcBlockTable table{};
    table[1] = PlcBlock{1, 0, 0, 10, 4};
    startRk512(table);
    ASSERT_TRUE(waitFor([&] { return plc->fetches() > 0 && exchange.health().Verbunden; }));

    plc.reset();
    const uint8_t transfer[] = {0, 1, 1, 1};
    for (int k = 0; k < 3; ++k)
        ASSERT_EQ(exchange.send(10, 30, transfer, 2), PlcWriteResult::Queued);
    ASSERT_TRUE(waitFor([&] { return journalled("gestört") == 1; })) << journalText().toStdString();
    EXPECT_EQ(journalled("Schreibauftrag an Adresse DB10,DW30 nicht geschrieben"), 1) << journalText().toStdString();
}

TEST_F(SerialLink, HostlinkTakesARefusedWriteForAnAnswerNotForALostLink)
{
    HostlinkPeer plc(pty, kUnit);
    plc.refuseWritesTo(50);
    PlcBlockTable table{};
    table[1] = block(0, 4);
    startHostlink(table, 1000);
    ASSERT_TRUE(waitFor([&] { return plc.requests("RD") > 0; }));

    schreibblockAbgewiesen(
        0, 50, 2, [&] { return plc.refusedWrites(); }, [&](uint16_t dm) { return plc.word(dm); },
        QStringLiteral("Schreibauftrag an Adresse [50] nach 1 Fehlversuchen verworfen: Steuerung -> "));
    EXPECT_EQ(plc.requests("SC"), 1);
}

// The line goes dead; an entry made then is dropped after its transfer's
// tries and journalled as not written, long before the link counts as lost:
// when the line returns, the value the PLC set meanwhile stays.
TEST_F(SerialLink, HostlinkDropsAnEntryItCannotDeliverInsteadOfWritingItLater)
{
    HostlinkPeer plc(pty, kUnit);
    plc.setWord(131, 5);
    PlcBlockTable table{};
    table[1] = block(120, 20);
    startHostlink(table, 1000);
    ASSERT_TRUE(waitFor([&] { return word(131) == 5; }));

    plc.setDead(true);
    waitFor([] { return false; }, 300ms);
    const uint8_t entry[] = {0x01, 0xC8};
    ASSERT_EQ(exchange.send(0, 131, entry, 1), PlcWriteResult::Queued);
    ASSERT_TRUE(waitFor([&] { return journalled("Schreibauftrag an Adresse [131] nicht geschrieben") == 1; }, 20s))
        << journalText().toStdString();
    EXPECT_EQ(journalled("gestört"), 0) << "the link is not lost yet\n" << journalText().toStdString();
    EXPECT_EQ(word(131), 5) << "the field shows what the PLC holds, not the entry it never got";
    plc.setWord(131, 12);
    // A transfer block going out again and again with the same words is journalled once.
    const uint8_t transfer[] = {0, 1, 1, 1};
    for (int k = 0; k < 2; ++k)
        ASSERT_NO_FATAL_FAILURE(sendenBisVerworfen(0, 30, transfer, 2, 20s));
    EXPECT_EQ(journalled("Schreibauftrag an Adresse [30] nicht geschrieben"), 1) << journalText().toStdString();
    plc.setDead(false);
    ASSERT_TRUE(waitFor([&] { return word(131) == 12; }, 60s)) << journalText().toStdString();
    const int reads = plc.requests("RD");
    ASSERT_TRUE(waitFor([&] { return plc.requests("RD") >= reads + 20; }));
    EXPECT_EQ(plc.word(131), 12);
    EXPECT_EQ(plc.requests("WD"), 0) << "the entry never went out";
    EXPECT_EQ(word(131), 12);
}
