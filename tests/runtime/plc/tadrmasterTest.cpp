/*
 * Drives tadrmaster against a real PlcExchange with no PLC behind it: the tests store the bytes a
 * PLC would send and serve the queued orders themselves. Variables are inserted first, then
 * create_varadr sorts the addresses and links the variables to them, and after that variables are
 * read, written and marked by position. Data read goes from the read image through ReadFromSPS to
 * getvardata; data written goes from setvardata into both images and the order ring. Project,
 * exchange and settings are shared with the master, so a test can change them between calls.
 */
#include "TempDir.h"
#include "tadrmaster.h"
#include "tVarTyp.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace qvx::rt;

namespace {

// Stands in for the project's journal and keeps the kind and text of an entry under the same index
// in two lists, so tests can count entries and read them.
class RecordingJournal : public TBetriebsMeldungen {
public:
    void insert(const QString &, const QString &, const QString &art, const QString &, const QString &msg) override
    {
        kinds.push_back(art);
        messages.push_back(msg);
    }
    std::vector<QString> kinds, messages;
};

class AdrMaster : public ::testing::Test {
protected:
    AdrMaster()
    {
        auto recording = std::make_unique<RecordingJournal>();
        // The plain pointer is taken before the move, since the project owns the journal from then
        // on. It stays usable as long as projekt keeps that object.
        journal = recording.get();
        projekt.BetriebsMeldungen = std::move(recording);
        projekt.SPSTreiberKennung = 1;
    }

    // The bytes of one word as they lie in an image.
    std::pair<uint8_t, uint8_t> readImage(int index) const
    {
        // The exchange counts in words, so a count of 1 fills both bytes.
        uint8_t b[2];
        exchange.readReadImage(index, b, 1);
        return {b[0], b[1]};
    }
    std::pair<uint8_t, uint8_t> writeImage(int index) const
    {
        uint8_t b[2];
        exchange.readWriteImage(index, b, 1);
        return {b[0], b[1]};
    }
    // The index is high part * 256 + low part, so address 1,2 is 258. Bytes must come in pairs,
    // because the count passed on is the number of whole words.
    void plcSends(int index, std::initializer_list<uint8_t> bytes)
    {
        std::vector<uint8_t> b(bytes);
        exchange.storeRead(index, b.data(), static_cast<int>(b.size() / 2));
    }
    // Uses Fetch orders at high part 200, so they can be told from the Send orders that the tests
    // look for. Each has its own low part.
    void fillRing()
    {
        for (uint16_t lo = 0; lo < WriteRing::Entries; ++lo)
            exchange.queue(WriteOrder::Fetch, 200, lo, 1);
    }

    tProjekt projekt;
    PlcExchange exchange;
    TSettings settings;
    // Must stay below the three members it is built from: members are constructed in this order
    // and destroyed in reverse.
    tadrmaster master{projekt, exchange, settings};
    RecordingJournal *journal = nullptr;
};

} // namespace

// Variable number n lies at position n - 1 whatever the order of insertion, so number 0 has no
// place and is refused. Addresses, in contrast, keep their order of entry until create_varadr
// sorts them.
TEST_F(AdrMaster, VariablesFillTheTablesAndShareWords)
{
    EXPECT_NE(master.insert_var(3, 0, 20, VtLongint, 4, 0, false, 0, false), nullptr);
    EXPECT_NE(master.insert_var(1, 0, 10, Vt16Bits, 2, 7, true, 0x00F0, true), nullptr);
    EXPECT_NE(master.insert_var(2, 0, 10, VtWord, 2, 0, false, 0, false), nullptr);  // shares word 10
    EXPECT_EQ(master.insert_var(0, 0, 30, VtWord, 2, 0, false, 0, false), nullptr);
    ASSERT_EQ(projekt.Variablen.size(), 3u);
    EXPECT_EQ(projekt.Adressen.size(), 3u);  // 20, 21, 10
    for (const tAdrItem &a : projekt.Adressen)
        EXPECT_EQ(a.state, 0);
    const tVarItem &first = projekt.Variablen[0];
    // insert_var takes the size in bytes and laenge holds words; getvarsize gives bytes again.
    EXPECT_EQ(first.laenge, 1);
    EXPECT_EQ(first.bindung, 7);
    EXPECT_TRUE(first.EnMask && first.Normir);
    EXPECT_EQ(first.BitMask, 0x00F0);
    EXPECT_EQ(projekt.Variablen[2].laenge, 2);
    EXPECT_EQ(master.getvarsize(2), 4);
    EXPECT_EQ(master.getvartyp(2), VtLongint);

    master.create_varadr();
    ASSERT_EQ(projekt.Adressen.size(), 3u);
    EXPECT_EQ(projekt.Adressen[0].AdrLo, 10);
    EXPECT_EQ(projekt.Adressen[1].AdrLo, 20);
    // After create_varadr, nummer is the index of the variable's first word in the sorted
    // addresses. Both users of word 10 therefore get 0, and the Longint at 20 gets 1.
    EXPECT_EQ(projekt.Variablen[0].nummer, 0);
    EXPECT_EQ(projekt.Variablen[1].nummer, 0);
    EXPECT_EQ(projekt.Variablen[2].nummer, 1);

    master.SetVarState(1, true);  // marks the shared word for both
    EXPECT_EQ(projekt.Adressen[0].state, 1);
    EXPECT_EQ(projekt.Adressen[1].state, 0);
}

// The order is by address parts and not by place in the image: 1,5 is image word 261 and lies
// before 0,300, yet it sorts after it.
TEST_F(AdrMaster, AddressesSortByHighThenLowPart)
{
    master.insert_var(1, 1, 5, VtWord, 2, 0, false, 0, false);
    master.insert_var(2, 0, 300, VtWord, 2, 0, false, 0, false);
    master.insert_var(3, 0, 7, VtWord, 2, 0, false, 0, false);
    master.insert_adr(0, 7, true);  // present already: its state stays
    master.create_varadr();
    ASSERT_EQ(projekt.Adressen.size(), 3u);
    EXPECT_EQ(projekt.Adressen[0].AdrLo, 7);
    EXPECT_EQ(projekt.Adressen[0].state, 0);
    EXPECT_EQ(projekt.Adressen[1].AdrLo, 300);
    EXPECT_EQ(projekt.Adressen[2].AdrHi, 1);
    EXPECT_EQ(projekt.Variablen[0].nummer, 2);
    EXPECT_EQ(projekt.Variablen[1].nummer, 1);
    EXPECT_EQ(projekt.Variablen[2].nummer, 0);
}

TEST_F(AdrMaster, MarksDecideTheStagedBlocks)
{
    projekt.SPSTreiberKennung = 10;
    for (int i : {1, 2, 10, 25})
        master.insert_var(i, 0, static_cast<uint16_t>(i), VtWord, 2, 0, false, 0, false);
    master.insert_area(3, 0, 2, true);
    master.create_varadr();
    EXPECT_FALSE(master.BloeckeGueltig());
    for (int nr : {0, 1, 9, 24})
        master.SetVarState(nr, true);
    master.MakeBlocks();
    EXPECT_TRUE(master.BloeckeGueltig());
    EXPECT_TRUE(exchange.newBlocks());
    PlcBlockTable staged = exchange.stagedBlocks();
    // A block lists the low part before the high part, the reverse of insert_var. The marked words
    // 1, 2 and 10 share one block of ten that also covers the unmarked 3 to 9, while 25, after a
    // gap of fourteen words, starts its own.
    EXPECT_EQ(staged[1], (PlcBlock{1, 0, 1, 0, 10}));
    EXPECT_EQ(staged[2], (PlcBlock{1, 0, 25, 0, 1}));
    EXPECT_EQ(staged[3], (PlcBlock{1, 0, 0, 3, 2}));
    EXPECT_EQ(staged[4].aktiv, 0);

    master.SetAdrState(3, 1, false);  // leaves the blocks valid until rebuilt
    EXPECT_TRUE(master.BloeckeGueltig());
    master.SetVarState(24, false);
    EXPECT_FALSE(master.BloeckeGueltig());
    PlcBlockTable live{};
    exchange.takeNewBlocks(live);
    master.ReadFromSPS();  // rebuilds first
    EXPECT_TRUE(master.BloeckeGueltig());
    staged = exchange.stagedBlocks();
    // Both changes arrive with the rebuild: the block of word 25 is gone, and the area, cut to its
    // first word, moves up into its slot.
    EXPECT_EQ(staged[2], (PlcBlock{1, 0, 0, 3, 1}));
    EXPECT_EQ(staged[3].aktiv, 0);
}

TEST_F(AdrMaster, ReadImageReachesTheValuesInEitherByteOrder)
{
    master.insert_var(1, 1, 2, VtWord, 2, 0, false, 0, false);
    master.insert_var(2, 1, 3, VtLongint, 4, 0, false, 0, false);
    master.create_varadr();
    // Three words from image word 258 on: the first belongs to variable 1 at 1,2, the other two to
    // the Longint at 1,3.
    plcSends(258, {0x12, 0x34, 0x00, 0x01, 0x00, 0x00});
    master.ReadFromSPS();
    EXPECT_EQ(master.getvardata(0), " 4660");       // 0x1234
    EXPECT_EQ(master.getvardata(1), "     65536");  // first word high half
    // The word order is applied when the text is made, so the new setting shows without another
    // read.
    settings.SPSChangeWordInLong = true;
    EXPECT_EQ(master.getvardata(1), "         1");
    settings.SPSChangeByteInWord = true;
    master.ReadFromSPS();
    EXPECT_EQ(master.getvardata(0), "13330");  // 0x3412
}

TEST_F(AdrMaster, WritingPutsTheWordsIntoBothImagesAndQueuesThem)
{
    master.insert_var(1, 0, 10, Vt16Bits, 2, 0, true, 0x0F00, true);
    master.create_varadr();
    plcSends(10, {0x12, 0x34});
    master.ReadFromSPS();
    EXPECT_EQ(master.getvardata(0), "    2");
    // 5 is spread into the mask as 0x0500 and replaces only that nibble of the 0x1234 read before,
    // giving 0x1534.
    EXPECT_EQ(master.setvardata(0, "5"), PlcWriteResult::Queued);
    EXPECT_EQ(readImage(10), std::make_pair(uint8_t(0x15), uint8_t(0x34)));
    EXPECT_EQ(writeImage(10), std::make_pair(uint8_t(0x15), uint8_t(0x34)));
    const auto next = exchange.nextOrder();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->order, (WriteOrder{1, WriteOrder::Send, 10, 0, 1}));

    settings.SPSChangeByteInWord = true;
    master.setvardata(0, "3");
    // The value is now 0x1334; with the byte switch on, its low byte lies first in the image.
    EXPECT_EQ(writeImage(10), std::make_pair(uint8_t(0x34), uint8_t(0x13)));
    uint8_t back[2];
    master.data_fetch(back, 0, 10, 1);
    EXPECT_EQ(back[0], 0x34);
    EXPECT_EQ(back[1], 0x13);
}

TEST_F(AdrMaster, AsciiWritePadsTheRemainingBytes)
{
    master.insert_var(1, 0, 40, VtAscii, 6, 0, false, 0, false);
    master.create_varadr();
    master.setvardata(0, "AB");
    EXPECT_EQ(readImage(40), std::make_pair(uint8_t('A'), uint8_t('B')));
    EXPECT_EQ(readImage(41), std::make_pair(uint8_t(0), uint8_t(0)));
    EXPECT_EQ(readImage(42), std::make_pair(uint8_t(0), uint8_t(0)));
    // The text has the variable's full six characters, so the NUL padding belongs to the expected
    // value.
    EXPECT_EQ(master.getvardata(0), QString("AB") + QString(4, QChar(0)));
}

TEST_F(AdrMaster, AFullRingIsReportedAndTheWriteStillArrives)
{
    master.insert_var(1, 0, 10, VtWord, 2, 0, false, 0, false);
    master.insert_var(2, 0, 11, VtWord, 2, 0, false, 0, false);
    master.create_varadr();
    int deferredSignals = 0;
    QObject::connect(&master, &tadrmaster::writeDeferred, [&](quint16 hi, quint16 lo, quint16 words) {
        ++deferredSignals;
        EXPECT_EQ(hi, 0);
        EXPECT_EQ(words, 1);
        EXPECT_TRUE(lo == 10 || lo == 11);
    });
    fillRing();
    EXPECT_EQ(master.setvardata(0, "300"), PlcWriteResult::Deferred);
    EXPECT_EQ(master.setvardata(1, "301"), PlcWriteResult::Deferred);
    EXPECT_EQ(deferredSignals, 2);
    ASSERT_EQ(journal->messages.size(), 1u);  // once while the ring stays full
    EXPECT_EQ(journal->kinds[0], "Fehler");
    EXPECT_TRUE(journal->messages[0].contains("0,10")) << journal->messages[0].toStdString();
    // The value shows at once and lies in both images.
    EXPECT_EQ(master.getvardata(0), "  300");
    EXPECT_EQ(writeImage(10), std::make_pair(uint8_t(0x01), uint8_t(0x2C)));
    EXPECT_EQ(readImage(10), std::make_pair(uint8_t(0x01), uint8_t(0x2C)));
    // As the thread serves orders, the waiting ones enter the ring.
    for (int served = 0; served < 2; ++served)
        exchange.orderServed(exchange.nextOrder()->position);
    std::vector<int> sends;
    for (const WriteOrder &o : exchange.ringEntries())
        if (o.aktiv && o.Art == WriteOrder::Send)
            sends.push_back(o.AdrLo);
    EXPECT_EQ(sends, (std::vector<int>{10, 11}));
    EXPECT_EQ(exchange.deferredOrders(), 0);
    // A write that is queued again ends the full-ring episode.
    exchange.orderServed(exchange.nextOrder()->position);
    EXPECT_EQ(master.setvardata(0, "1"), PlcWriteResult::Queued);
    fillRing();
    EXPECT_EQ(master.setvardata(0, "2"), PlcWriteResult::Deferred);
    EXPECT_EQ(journal->messages.size(), 2u);
}

TEST_F(AdrMaster, WordsOutsideTheImagesAreLeftOutAndJournalled)
{
    std::vector<int> signalled;
    QObject::connect(&master, &tadrmaster::addressOutOfImage,
                     [&](quint16, quint16, int words) { signalled.push_back(words); });
    // The images end at word 65535, which is address 255,255, so a two-word variable there would
    // run over by one. It is refused whole and not shortened. Address 256,0 is word 65536 and
    // 300,0 is word 76800, both past the end.
    EXPECT_EQ(master.insert_var(1, 255, 255, VtLongint, 4, 0, false, 0, false), nullptr);
    EXPECT_NE(master.insert_var(2, 255, 254, VtLongint, 4, 0, false, 0, false), nullptr);  // ends at 65535
    EXPECT_FALSE(master.insert_area(300, 0, 22, true));
    master.insert_adr(256, 0, true);
    EXPECT_EQ(signalled, (std::vector<int>{2, 22, 1}));
    EXPECT_EQ(journal->messages.size(), 3u);
    ASSERT_EQ(projekt.Variablen.size(), 2u);
    // The refused number 1 still has a position, because number 2 was placed behind it. The empty
    // entry has length 0, reads as "0" and takes no write.
    EXPECT_EQ(projekt.Variablen[0].laenge, 0);
    EXPECT_EQ(projekt.Adressen.size(), 2u);
    master.create_varadr();
    EXPECT_EQ(master.getvardata(0), "0");
    EXPECT_EQ(master.setvardata(0, "5"), PlcWriteResult::Nothing);
}

TEST_F(AdrMaster, BlocksThatFindNoRoomAreJournalled)
{
    int leftOut = 0;
    QObject::connect(&master, &tadrmaster::blocksLeftOut, [&](int count) { leftOut = count; });
    // Single words 256 apart cannot share a block, so 101 blocks are wanted; 99 find room and two
    // are reported.
    for (uint16_t hi = 0; hi < 101; ++hi)
        master.insert_area(hi, 0, 1, true);
    master.create_varadr();
    master.MakeBlocks();
    EXPECT_EQ(leftOut, 2);
    ASSERT_EQ(journal->messages.size(), 1u);
    EXPECT_TRUE(journal->messages[0].startsWith("2 ")) << journal->messages[0].toStdString();
}

TEST_F(AdrMaster, PositionsOutsideTheTableGiveNothing)
{
    master.insert_var(1, 0, 10, VtNoType, 2, 0, false, 0, false);
    master.create_varadr();
    EXPECT_EQ(master.getvardata(0), "0");
    // A position outside the table gives an empty text, unlike the "0" of an existing variable
    // without a type.
    EXPECT_TRUE(master.getvardata(-1).isEmpty());
    EXPECT_TRUE(master.getvardata(1).isEmpty());
    EXPECT_EQ(master.setvardata(-1, "1"), PlcWriteResult::Nothing);
    EXPECT_EQ(master.setvardata(5, "1"), PlcWriteResult::Nothing);
    EXPECT_EQ(master.WriteVarToSPS(-1), PlcWriteResult::Nothing);
    // Type 0 changes no word but its order is still sent.
    EXPECT_EQ(master.setvardata(0, "7"), PlcWriteResult::Queued);
    EXPECT_EQ(master.getvardata(0), "0");
    master.SetVarState(-1, true);
    master.SetVarState(3, true);
    EXPECT_TRUE(master.All_Adress_OK());
}

TEST_F(AdrMaster, TransferBlockGoesOutAsTwentyOneWords)
{
    t_wblock block;
    block.bildist = 0x0102;
    block.Histstate = 1;
    block.stoerback[14] = 0xBEEF;
    master.settwbdata(block);
    EXPECT_EQ(master.tbwritedata, block);
    EXPECT_EQ(master.WriteTransBlock(), PlcWriteResult::Nothing);  // switched off
    projekt.TransWriteEnable = true;
    projekt.TransWriteAdrHi = 2;
    projekt.TransWriteAdrLo = 0;
    // Sets the done flag beforehand, so that finding it cleared below shows that WriteTransBlock
    // resets it.
    exchange.markOrderDone();
    EXPECT_EQ(master.WriteTransBlock(), PlcWriteResult::Queued);
    EXPECT_FALSE(exchange.orderDone());
    EXPECT_EQ(writeImage(512), std::make_pair(uint8_t(0x01), uint8_t(0x02)));
    EXPECT_EQ(readImage(513), std::make_pair(uint8_t(0x00), uint8_t(0x01)));
    // The block starts at 2 * 256 = 512 and stoerback[14] is its last word, number 20 counted from
    // 0, hence 532. Words go out high byte first here.
    EXPECT_EQ(writeImage(532), std::make_pair(uint8_t(0xBE), uint8_t(0xEF)));
    const auto next = exchange.nextOrder();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->order, (WriteOrder{1, WriteOrder::Send, 0, 2, 21}));
}

TEST_F(AdrMaster, JournalTextsComeFromTheLanguageFile)
{
    TempDir dir;
    dir.useAsProgramDir();
    // The % in the text is the place where the address is put in. The file must be written before
    // setSprache selects the language by its name.
    dir.write("Test.RLF", QString::fromUtf8("T00020132 \"Ring full at %\"\r\nT00020005 \"Error\"\r\n").toUtf8());
    tSprache sprache;
    sprache.setSprache(QStringLiteral("Test"));
    master.setSprache(&sprache);
    master.insert_var(1, 0, 10, VtWord, 2, 0, false, 0, false);
    master.create_varadr();
    fillRing();
    master.setvardata(0, "1");
    ASSERT_EQ(journal->messages.size(), 1u);
    EXPECT_EQ(journal->kinds[0], "Error");
    EXPECT_EQ(journal->messages[0], "Ring full at 0,10");
}
