/*
 * Checks how write orders travel from the sending side to a PLC driver. A send puts its bytes into
 * a read and a write image and queues an order that names only address and word count; the driver
 * side takes the next order, fetches the words from the write image at that moment and then
 * reports the order served. That report frees the ring entry and lets waiting orders in: deferred
 * ones that found the ring full, and held ones whose words overlap a pending send. Taking an order
 * does not remove it, so each serving loop must report it served or failed to get on.
 */
#include "PlcExchange.h"
#include "WriteRing.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

using namespace qvx::rt;

namespace {

// Fills ring positions by queueing and serving orders in turn.
void occupy(WriteRing &ring, std::initializer_list<int> positions)
{
    // In a fresh ring the adds land in turn, so position p holds the order with AdrLo p, which
    // lets the tests tell by the address which entry they were given.
    for (int p = 0; p < WriteRing::Entries; ++p)
        ring.add(WriteOrder::Send, 0, static_cast<uint16_t>(p), 1);
    // Serving runs downwards, so the last served position is then the lowest one not listed, 0 for
    // {3, 5, 7}. A test that needs another starting point has to serve once more itself.
    for (int p = WriteRing::Entries - 1; p >= 0; --p) {
        if (std::find(positions.begin(), positions.end(), p) == positions.end())
            ring.served(p);
    }
}

} // namespace

// The search for the next order starts behind the last served position and wraps round. With 3, 5
// and 7 occupied and 5 served, it looks from 6 on, finds 7, and only then comes to 3 from the
// start of the ring.
TEST(WriteRing, ServesFromAfterTheLastServedPosition)
{
    WriteRing ring;
    occupy(ring, {3, 5, 7});
    // Has two effects the test needs: entry 5 becomes free, and the next search begins at 6
    // instead of 1, where it would have found 3 first.
    ring.served(5);
    ASSERT_EQ(ring.lastServed(), 5);
    auto next = ring.next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->position, 7);
    EXPECT_EQ(next->order.AdrLo, 7);
    ring.served(7);
    next = ring.next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->position, 3);
    ring.served(3);
    // An empty ring gives an empty optional, which is what ends the serving loops in the tests
    // below.
    EXPECT_FALSE(ring.next());
}

TEST(WriteRing, OnlyTheLastQueuedOrderCarriesTheReportFlag)
{
    WriteRing ring;
    // All three orders are queued before the first is served, so 10 and 11 each have a later order
    // behind them when they are taken.
    for (uint16_t lo = 10; lo < 13; ++lo)
        EXPECT_EQ(ring.add(WriteOrder::Send, 0, lo, 1), PlcWriteResult::Queued);
    std::vector<bool> reports;
    std::vector<int> served;
    // next() leaves the entry in the ring; without served() at the end of the body the loop would
    // get the order for 10 again and again.
    while (auto next = ring.next()) {
        reports.push_back(next->report);
        served.push_back(next->order.AdrLo);
        ring.served(next->position);
    }
    EXPECT_EQ(served, (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(reports, (std::vector<bool>{false, false, true}));
}

// An order that finds no free entry is not lost: it waits outside the ring, and served() moves the
// oldest waiting one into the entry it has just freed.
TEST(WriteRing, AFullRingKeepsOrdersAndAdmitsThemWhenAnEntryFrees)
{
    WriteRing ring;
    for (uint16_t lo = 0; lo < WriteRing::Entries; ++lo)
        ASSERT_EQ(ring.add(WriteOrder::Send, 0, lo, 1), PlcWriteResult::Queued);
    EXPECT_TRUE(ring.full());
    EXPECT_EQ(ring.add(WriteOrder::Send, 0, 100, 2), PlcWriteResult::Deferred);
    EXPECT_EQ(ring.add(WriteOrder::Send, 0, 100, 2), PlcWriteResult::Deferred);  // the same target: kept once
    EXPECT_EQ(ring.add(WriteOrder::Fetch, 0, 200, 1), PlcWriteResult::Deferred);
    // Three adds were deferred but two orders wait: the send to 100, kept once, and the fetch from
    // 200.
    EXPECT_EQ(ring.deferredCount(), 2);

    // The freed entry is filled again within this call, so entry 4 holds the send to 100 straight
    // away and the ring stays full.
    ring.served(4);
    EXPECT_EQ(ring.deferredCount(), 1);
    EXPECT_EQ(ring.entries()[4].AdrLo, 100);
    EXPECT_EQ(ring.entries()[4].Anzahl, 2);
    // A new order queues behind the kept one.
    ring.served(9);
    // Entry 9 has already gone to the waiting fetch from 200, so the ring is full and 300 must
    // wait too. This keeps a new order from overtaking an older one.
    EXPECT_EQ(ring.add(WriteOrder::Send, 0, 300, 1), PlcWriteResult::Deferred);
    EXPECT_EQ(ring.entries()[9].AdrLo, 200);
    EXPECT_EQ(ring.entries()[9].Art, WriteOrder::Fetch);
    ring.served(11);
    EXPECT_EQ(ring.entries()[11].AdrLo, 300);
    EXPECT_EQ(ring.deferredCount(), 0);
    // Nothing waits any more, so entry 12 really stays free and the next add goes directly into
    // the ring.
    ring.served(12);
    EXPECT_EQ(ring.add(WriteOrder::Send, 0, 400, 1), PlcWriteResult::Queued);
}

TEST(PlcExchange, SendWritesBothImagesAndQueues)
{
    PlcExchange exchange;
    const uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(exchange.send(1, 2, bytes, 2), PlcWriteResult::Queued);
    uint8_t read[4] = {}, written[4] = {};
    // Images are indexed by word: address high 1 and low 2 give 1 * 256 + 2 = 258. Counts are in
    // words as well, so 2 words fill the 4 bytes.
    exchange.readReadImage(258, read, 2);
    exchange.readWriteImage(258, written, 2);
    EXPECT_EQ(std::vector<uint8_t>(read, read + 4), std::vector<uint8_t>(bytes, bytes + 4));
    EXPECT_EQ(std::vector<uint8_t>(written, written + 4), std::vector<uint8_t>(bytes, bytes + 4));
    const auto next = exchange.nextOrder();
    ASSERT_TRUE(next);
    // WriteOrder lists AdrLo before AdrHi, the reverse of the arguments of send(): send(1, 2, ...)
    // appears here as 2, 1.
    EXPECT_EQ(next->order, (WriteOrder{1, WriteOrder::Send, 2, 1, 2}));
    // A send of zero words has a result of its own and is neither Queued nor Deferred.
    EXPECT_EQ(exchange.send(0, 0, bytes, 0), PlcWriteResult::Nothing);
}

TEST(PlcExchange, AFullRingIsCountedInTheLinkHealth)
{
    PlcExchange exchange;
    for (uint16_t lo = 0; lo < WriteRing::Entries; ++lo)
        exchange.queue(WriteOrder::Send, 0, lo, 1);
    // RingVoll counts the times an order found the ring full. It does not mean a loss, as the
    // order is still there among the deferred ones.
    EXPECT_EQ(exchange.queue(WriteOrder::Send, 0, 99, 1), PlcWriteResult::Deferred);
    EXPECT_EQ(exchange.health().RingVoll, 1);
    EXPECT_EQ(exchange.deferredOrders(), 1);
}

TEST(PlcExchange, StagedBlocksAreTakenOverOnce)
{
    PlcExchange exchange;
    PlcBlockTable live{};
    EXPECT_FALSE(exchange.takeNewBlocks(live));
    PlcBlockTable staged{};
    staged[1] = PlcBlock{1, 0, 10, 0, 5};
    exchange.stageBlocks(staged);
    EXPECT_TRUE(exchange.newBlocks());
    // Taking over copies the staged table into the caller's and clears the mark, so a second call
    // reports false until something is staged again.
    EXPECT_TRUE(exchange.takeNewBlocks(live));
    EXPECT_EQ(live, staged);
    EXPECT_FALSE(exchange.newBlocks());
    EXPECT_FALSE(exchange.takeNewBlocks(live));
}

TEST(PlcExchange, SendOrderWordsReachTheReadImage)
{
    PlcExchange exchange;
    const uint8_t bytes[] = {1, 2, 3, 4};
    // The callback gets the read image first and the write image second. Writing here directly
    // queues no order and leaves the read image alone, so what is read below can only have come
    // from copyWriteToRead().
    exchange.withImages([&](PlcImage &, PlcImage &write) { write.writeBytes(65534, bytes, 2); });
    // From 65534 only the words 65534 and 65535 are left, so two of the five are copied; read[3]
    // below is the low byte of the last one.
    exchange.copyWriteToRead(65534, 5);  // clipped at the image's end
    uint8_t read[4] = {};
    exchange.readReadImage(65534, read, 2);
    EXPECT_EQ(read[3], 4);
    exchange.markOrderDone();
    EXPECT_TRUE(exchange.orderDone());
    exchange.clearOrderDone();
    EXPECT_FALSE(exchange.orderDone());
}

// The main thread queues writes while a worker serves them and fills the read
// image; every order arrives once and the images stay whole.
TEST(PlcExchange, MainAndWorkerThreadsShareItSafely)
{
    PlcExchange exchange;
    constexpr int Orders = 2000;
    std::atomic<bool> stop{false};
    // Only the worker appends to it and the main thread reads it after join(), so it needs no
    // lock.
    std::vector<int> servedLo;
    std::thread worker([&] {
        const uint8_t block[8] = {9, 9, 9, 9, 9, 9, 9, 9};
        // stop is tested first and is set only after the last send. Once it is seen as true, no
        // further order can arrive, and the worker goes on until ring and deferred orders are both
        // empty.
        while (!stop || exchange.nextOrder() || exchange.deferredOrders() > 0) {
            if (const auto next = exchange.nextOrder()) {
                servedLo.push_back(next->order.AdrLo);
                exchange.copyWriteToRead(PlcImage::indexOf(next->order.AdrHi, next->order.AdrLo), next->order.Anzahl);
                exchange.orderServed(next->position);
                exchange.markOrderDone();
            } else {
                // These are words 1000 to 1003, which some of the orders write as well. The check
                // at the end therefore looks at word 1999, which this block never touches.
                exchange.storeRead(1000, block, 4);
                std::this_thread::yield();
            }
        }
    });
    int deferred = 0;
    for (int i = 0; i < Orders; ++i) {
        // Each word carries its own address as value, high byte first: 1999 is 0x07CF and goes out
        // as 0x07, 0xCF.
        const uint8_t bytes[2] = {static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
        if (exchange.send(0, static_cast<uint16_t>(i), bytes, 1) == PlcWriteResult::Deferred)
            ++deferred;
    }
    stop = true;
    worker.join();
    std::sort(servedLo.begin(), servedLo.end());
    servedLo.erase(std::unique(servedLo.begin(), servedLo.end()), servedLo.end());
    // Every send has its own address, so a lost order would leave fewer than 2000 distinct ones.
    EXPECT_EQ(static_cast<int>(servedLo.size()), Orders);
    // How often the ring is full depends on the timing of the two threads, so the counter is
    // compared with the Deferred results seen here and not with a fixed number.
    EXPECT_EQ(exchange.health().RingVoll, deferred);
    uint8_t word[2];
    exchange.readReadImage(1999, word, 1);
    EXPECT_EQ(word[0], 1999 >> 8);
    EXPECT_EQ(word[1], 1999 & 0xFF);
}

// Orders are taken while no thread runs (before start) and while it is
// connected; while it runs without a link nothing enters the images or the ring.
TEST(PlcExchange, WithoutALinkNothingIsWrittenOrQueued)
{
    struct Row { const char *name; bool threadRuns; bool connected; PlcWriteResult result; };
    const Row rows[] = {
        {"beforeTheThreadRuns", false, false, PlcWriteResult::Queued},
        {"connected", true, true, PlcWriteResult::Queued},
        {"linkDown", true, false, PlcWriteResult::NichtVerbunden},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlcExchange exchange;
        // ThreadLaeuft and the connection together decide: orders are refused only if the thread
        // runs and has no link. A new exchange whose thread has not started yet accepts them.
        exchange.updateHealth([&](PlcLinkHealth &h) { h.ThreadLaeuft = row.threadRuns; });
        exchange.setVerbunden(row.connected);
        const uint8_t bytes[] = {0x00, 0x4D};
        EXPECT_EQ(exchange.send(0, 10, bytes, 1), row.result);
        EXPECT_EQ(exchange.queue(WriteOrder::Fetch, 0, 20, 1), row.result);
        EXPECT_EQ(exchange.acceptsOrders(), row.result == PlcWriteResult::Queued);
        uint8_t read[2] = {}, written[2] = {};
        exchange.readReadImage(10, read, 1);
        exchange.readWriteImage(10, written, 1);
        const bool taken = row.result == PlcWriteResult::Queued;
        // A refused send must leave both images at their initial zero; otherwise the display would
        // show a value that never reached the PLC.
        EXPECT_EQ(read[1], taken ? 0x4D : 0x00);
        EXPECT_EQ(written[1], taken ? 0x4D : 0x00);
        EXPECT_EQ(exchange.nextOrder().has_value(), taken);
    }
}

TEST(PlcExchange, ALostLinkTakesEveryOrderOutOfTheRingAndTheKeptOnes)
{
    PlcExchange exchange;
    for (uint16_t lo = 0; lo < WriteRing::Entries; ++lo)
        exchange.queue(WriteOrder::Send, 0, lo, 1);
    // Makes 0 the last served position and frees its entry. The order for 500 then lands in entry
    // 0 but is the last in turn, as serving goes on from 1.
    exchange.orderServed(0);
    exchange.queue(WriteOrder::Send, 0, 500, 2);  // takes entry 0 again
    exchange.queue(WriteOrder::Send, 0, 600, 3);  // kept: the ring is full
    // The link state is set only now, because with a running thread and no connection the orders
    // above would have been refused.
    exchange.updateHealth([](PlcLinkHealth &h) { h.ThreadLaeuft = true; });
    exchange.setVerbunden(true);

    const std::vector<WriteOrder> dropped = exchange.linkLost();
    // A full ring plus the one deferred order. linkLost() hands them all to the caller, so that
    // each can be reported.
    ASSERT_EQ(dropped.size(), size_t(WriteRing::Entries + 1));
    // In the order they would have been served: from after the last served one.
    EXPECT_EQ(dropped.front(), (WriteOrder{1, WriteOrder::Send, 1, 0, 1}));
    EXPECT_EQ(dropped[WriteRing::Entries - 1], (WriteOrder{1, WriteOrder::Send, 500, 0, 2}));
    EXPECT_EQ(dropped.back(), (WriteOrder{1, WriteOrder::Send, 600, 0, 3}));
    EXPECT_FALSE(exchange.nextOrder());
    EXPECT_EQ(exchange.deferredOrders(), 0);
    EXPECT_EQ(exchange.health().AuftraegeVerworfen, WriteRing::Entries + 1);
    // linkLost() ends the connection by itself, without setVerbunden(false), and from then on new
    // orders are refused.
    EXPECT_FALSE(exchange.health().Verbunden);
    EXPECT_FALSE(exchange.orderPending(WriteOrder::Send, 0, 600, 3));
    EXPECT_EQ(exchange.queue(WriteOrder::Send, 0, 700, 1), PlcWriteResult::NichtVerbunden);
}

TEST(PlcExchange, ANewPictureRequestInTheWatchedWordIsSeenOnce)
{
    PlcExchange exchange;
    auto lesen = [&](int index, uint16_t wert) {
        const uint8_t bytes[2] = {uint8_t(wert >> 8), uint8_t(wert)};
        exchange.storeRead(index, bytes, 1);
    };
    lesen(256, 3);
    EXPECT_FALSE(exchange.watchedWordChanged());  // nothing watched
    exchange.setWatchedWord(256);
    // Setting the watched word takes its present value, 3, as already known, so only a later
    // change counts.
    EXPECT_FALSE(exchange.watchedWordChanged());  // the request at hand is not new
    lesen(257, 9);
    EXPECT_FALSE(exchange.watchedWordChanged());
    lesen(256, 4);
    EXPECT_TRUE(exchange.watchedWordChanged());
    EXPECT_FALSE(exchange.watchedWordChanged());
    // Zero is never reported but it is remembered. That is why the same number 4 counts as a new
    // request afterwards.
    lesen(256, 0);  // cleared: no request
    EXPECT_FALSE(exchange.watchedWordChanged());
    lesen(256, 4);
    EXPECT_TRUE(exchange.watchedWordChanged());
    // A negative index switches the watching off, so the change from 4 to 5 goes unnoticed.
    exchange.setWatchedWord(-1);
    lesen(256, 5);
    EXPECT_FALSE(exchange.watchedWordChanged());
}

namespace {

// A driver's part: serves every order in turn, sending the words that lie in
// the write image then; of each send that carries image word `index` (-1:
// its first word) that word, bytes in image order.
std::vector<uint16_t> serveAll(PlcExchange &exchange, int index = -1)
{
    std::vector<uint16_t> sent;
    while (const std::optional<WriteRing::Next> next = exchange.nextOrder()) {
        const int start = PlcImage::indexOf(next->order.AdrHi, next->order.AdrLo);
        const int at = index < 0 ? start : index;
        // Tells whether the send covers the wanted word: 21 words from 200 cover 200 to 220, so
        // word 202 lies inside. Fetches carry nothing and add no value.
        if (next->order.Art == WriteOrder::Send && at >= start && at < start + next->order.Anzahl) {
            uint8_t word[2] = {};
            // Must come before orderServed(): serving can admit a held write, whose bytes then
            // replace the words in the write image.
            exchange.readWriteImage(at, word, 1);
            sent.push_back(uint16_t(word[0] << 8 | word[1]));
        }
        // Stands outside the condition, since orders that do not carry the word have to be served
        // too for the loop to reach the next one.
        exchange.orderServed(next->position);
    }
    return sent;
}

uint16_t readWord(const PlcExchange &exchange, int index)
{
    uint8_t word[2] = {};
    exchange.readReadImage(index, word, 1);
    return uint16_t(word[0] << 8 | word[1]);
}

// What a send of this word would carry if the driver served it now, in contrast to readWord(),
// which gives what the display side reads back.
uint16_t sentWord(const PlcExchange &exchange, int index)
{
    uint8_t word[2] = {};
    exchange.readWriteImage(index, word, 1);
    return uint16_t(word[0] << 8 | word[1]);
}

} // namespace

// A key pressed and released before the driver came to the press: in order,
// the release waits and both values go out; plain sends carry the latest value.
TEST(PlcExchange, AWriteInOrderWaitsForThePendingOneOfTheSameWords)
{
    // With plain sends both orders are served, but the second has already overwritten the word, so
    // 0x0000 goes out twice and the press is lost. In order, the release is held until 0x7FFF has
    // been served.
    struct Row { const char *name; bool inOrder; std::vector<uint16_t> sent; int held; };
    const Row rows[] = {
        {"inOrder", true, {0x7FFF, 0x0000}, 1},
        {"plain", false, {0x0000, 0x0000}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlcExchange exchange;
        const uint8_t an[] = {0x7F, 0xFF}, aus[] = {0x00, 0x00};
        auto senden = [&](const uint8_t *bytes) {
            return row.inOrder ? exchange.sendInOrder(0, 30, bytes, 1) : exchange.send(0, 30, bytes, 1);
        };
        EXPECT_EQ(senden(an), PlcWriteResult::Queued);
        // A held write also returns Queued, so the caller cannot tell from the result that it has
        // to wait; only heldOrders() shows it.
        EXPECT_EQ(senden(aus), PlcWriteResult::Queued);
        EXPECT_EQ(exchange.heldOrders(), row.held);
        EXPECT_EQ(serveAll(exchange), row.sent);
        EXPECT_EQ(exchange.heldOrders(), 0);
        EXPECT_EQ(readWord(exchange, 30), 0x0000);
    }
}

TEST(PlcExchange, AWriteInOrderOfOtherWordsOrOfServedOnesGoesAtOnce)
{
    PlcExchange exchange;
    const uint8_t a[] = {0x00, 0x01}, b[] = {0x00, 0x02}, c[] = {0x00, 0x03};
    exchange.send(0, 30, a, 1);
    // Word 31 is next to the pending word 30 but does not overlap it, so there is nothing to wait
    // for.
    EXPECT_EQ(exchange.sendInOrder(0, 31, b, 1), PlcWriteResult::Queued);
    EXPECT_EQ(exchange.heldOrders(), 0);
    serveAll(exchange);
    exchange.sendInOrder(0, 30, c, 1);
    EXPECT_EQ(exchange.heldOrders(), 0);
    EXPECT_EQ(readWord(exchange, 30), 0x0003);
}

// A key word (word 2 of a block at 200) and the periodic block share a word:
// whichever comes second waits for the first, with its own bytes, so the
// PLC gets every value of the key word in its order.
TEST(PlcExchange, AWriteSharingWordsWithAPendingSendOfOtherWordsWaitsForIt)
{
    constexpr int Block = 200, Taste = 202;
    struct Step { int start; int words; uint16_t wert; bool inOrder; };
    struct Row { const char *name; std::vector<Step> steps; std::vector<uint16_t> sent; int held; };
    // In tapAroundTheBlock the press is pending, the block overlaps it and is held, and the
    // release is held behind the block: 1, 1, 0 go out with two held. Plain sends wait as well if
    // their range differs from the pending one; only a plain send of exactly the same words
    // overwrites it, as in the last row.
    const Row rows[] = {
        {"keyPressedWhileTheBlockWaits", {{Block, 21, 0, false}, {Taste, 1, 1, true}}, {0, 1}, 1},
        {"blockWhileThePressWaits", {{Taste, 1, 1, true}, {Block, 21, 0, false}}, {1, 0}, 1},
        {"tapAroundTheBlock", {{Taste, 1, 1, true}, {Block, 21, 1, false}, {Taste, 1, 0, true}}, {1, 1, 0}, 2},
        {"blockAfterTheTap", {{Taste, 1, 1, true}, {Taste, 1, 0, true}, {Block, 21, 0, false}}, {1, 0, 0}, 2},
        {"plainWritesOfOneWordInside", {{Block, 21, 5, false}, {Taste, 1, 6, false}}, {5, 6}, 1},
        {"plainBlocksCarryTheLatest", {{Block, 21, 1, false}, {Block, 21, 0, false}}, {0, 0}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlcExchange exchange;
        for (const Step &step : row.steps) {
            std::vector<uint8_t> bytes(size_t(2 * step.words), 0);
            // Byte offset of the key word within the step's own data: 2 * (202 - 200) = 4 for the
            // block and 0 for the single word.
            const size_t at = size_t(2 * (Taste - step.start));
            bytes[at] = uint8_t(step.wert >> 8);
            bytes[at + 1] = uint8_t(step.wert);
            const PlcWriteResult result = step.inOrder ? exchange.sendInOrder(0, uint16_t(step.start), bytes.data(), step.words)
                                                       : exchange.send(0, uint16_t(step.start), bytes.data(), step.words);
            EXPECT_EQ(result, PlcWriteResult::Queued);
        }
        EXPECT_EQ(exchange.heldOrders(), row.held);
        if (row.held > 0) {
            EXPECT_EQ(sentWord(exchange, Taste), row.steps.front().wert) << "the first send keeps its value";
        }
        EXPECT_EQ(readWord(exchange, Taste), row.steps.back().wert) << "what is read back is the latest value";
        EXPECT_EQ(serveAll(exchange, Taste), row.sent);
        EXPECT_EQ(exchange.heldOrders(), 0);
        EXPECT_EQ(readWord(exchange, Taste), row.steps.back().wert);
    }
}

// The alarm panel's Delete waits for the block it sent, also while that is held.
TEST(PlcExchange, AHeldSendCountsAsPending)
{
    PlcExchange exchange;
    const uint8_t an[] = {0x00, 0x01};
    const std::vector<uint8_t> block(42, 0);
    exchange.sendInOrder(0, 202, an, 1);
    exchange.send(0, 200, block.data(), 21);
    ASSERT_EQ(exchange.heldOrders(), 1);
    // The block waits behind the key word 202 and is not in the ring yet. If orderPending() looked
    // only at the ring, the caller would take the block for sent.
    EXPECT_TRUE(exchange.orderPending(WriteOrder::Send, 0, 200, 21));
    serveAll(exchange);
    EXPECT_FALSE(exchange.orderPending(WriteOrder::Send, 0, 200, 21));
}

// Whatever comes after a held write waits behind it, so that none of the
// older values overwrites a newer one; each target keeps its own order.
TEST(PlcExchange, WritesBehindAHeldOneFollowItInTheirOrder)
{
    PlcExchange exchange;
    const uint8_t eins[] = {0x00, 0x01}, zwei[] = {0x00, 0x02}, drei[] = {0x00, 0x03}, neun[] = {0x00, 0x09};
    exchange.sendInOrder(0, 30, eins, 1);
    exchange.sendInOrder(0, 30, zwei, 1);
    // Even a plain send has to queue up here. Going at once, it would put 3 into the write image,
    // and the held 2 would overwrite it later.
    exchange.send(0, 30, drei, 1);
    exchange.sendInOrder(0, 40, neun, 1);
    EXPECT_EQ(exchange.heldOrders(), 2);
    EXPECT_EQ(sentWord(exchange, 30), 0x0001) << "the pending order's value stays until it is served";
    EXPECT_EQ(readWord(exchange, 30), 0x0003) << "what is read back is the latest value";
    // 1 and 9 are in the ring from the start. Serving 1 admits 2 behind 9, and serving 2 admits 3,
    // so the order is 1, 9, 2, 3.
    EXPECT_EQ(serveAll(exchange), (std::vector<uint16_t>{0x0001, 0x0009, 0x0002, 0x0003}));
    EXPECT_EQ(readWord(exchange, 30), 0x0003);
}

TEST(PlcExchange, AHeldWriteFollowsAnOrderThatWasGivenUp)
{
    PlcExchange exchange;
    const uint8_t an[] = {0x7F, 0xFF}, aus[] = {0x00, 0x00};
    exchange.sendInOrder(0, 30, an, 1);
    exchange.sendInOrder(0, 30, aus, 1);
    const std::optional<WriteRing::Next> next = exchange.nextOrder();
    ASSERT_TRUE(next);
    // Giving an order up counts it as discarded, but it frees the words like serving does. The
    // held release is therefore admitted and still reaches the PLC.
    exchange.orderFailed(next->position);
    EXPECT_EQ(exchange.heldOrders(), 0);
    EXPECT_EQ(exchange.health().AuftraegeVerworfen, 1);
    EXPECT_EQ(serveAll(exchange), (std::vector<uint16_t>{0x0000}));
}

TEST(PlcExchange, ALostLinkDropsTheHeldWritesWithTheOthers)
{
    PlcExchange exchange;
    exchange.updateHealth([](PlcLinkHealth &h) { h.ThreadLaeuft = true; });
    exchange.setVerbunden(true);
    const uint8_t an[] = {0x7F, 0xFF}, aus[] = {0x00, 0x00};
    exchange.sendInOrder(0, 30, an, 1);
    exchange.sendInOrder(0, 30, aus, 1);
    const std::vector<WriteOrder> dropped = exchange.linkLost();
    // Both entries look alike because an order holds only address and count: the first was in the
    // ring, the second was held.
    EXPECT_EQ(dropped, (std::vector<WriteOrder>{{1, WriteOrder::Send, 30, 0, 1}, {1, WriteOrder::Send, 30, 0, 1}}));
    EXPECT_EQ(exchange.heldOrders(), 0);
    EXPECT_EQ(exchange.health().AuftraegeVerworfen, 2);
    exchange.setVerbunden(true);
    EXPECT_TRUE(serveAll(exchange).empty()) << "nothing of it goes out on the next link";
    EXPECT_EQ(exchange.sendInOrder(0, 30, aus, 1), PlcWriteResult::Queued);
    EXPECT_EQ(exchange.heldOrders(), 0);
}

// A held write's words are read back as held, also after a read of the PLC
// and after the driver copied a send's words.
TEST(PlcExchange, HeldWordsAreReadBackAsHeld)
{
    PlcExchange exchange;
    const uint8_t an[] = {0xFF, 0xFF}, aus[] = {0x00, 0x00};
    exchange.sendInOrder(0, 30, an, 1);
    exchange.sendInOrder(0, 30, aus, 1);
    exchange.sendInOrder(0, 30, an, 1);
    EXPECT_EQ(readWord(exchange, 30), 0xFFFF);
    exchange.sendInOrder(0, 30, aus, 1);
    const uint8_t alt[] = {0x12, 0x34};
    // Neither this older value from the PLC nor the copy of the pending 0xFFFF below may show
    // through while writes of word 30 are held.
    exchange.storeRead(30, alt, 1);
    EXPECT_EQ(readWord(exchange, 30), 0x0000);
    exchange.copyWriteToRead(30, 1);
    EXPECT_EQ(readWord(exchange, 30), 0x0000);
    const std::optional<WriteRing::Next> next = exchange.nextOrder();
    ASSERT_TRUE(next);
    exchange.orderServed(next->position);
    EXPECT_EQ(readWord(exchange, 30), 0x0000) << "the latest, not the one admitted";
    // One of the four writes was served above; the remaining three still go out one by one, each
    // with its own value.
    EXPECT_EQ(serveAll(exchange), (std::vector<uint16_t>{0x0000, 0xFFFF, 0x0000}));
}

// A read that began before a send was served brings the PLC's old words:
// they do not replace the words being sent until the send is served.
TEST(PlcExchange, AReadKeepsTheWordsOfASendNotYetServed)
{
    PlcExchange exchange;
    const uint8_t gesendet[] = {0x11, 0x11, 0x22, 0x22};
    exchange.send(0, 10, gesendet, 2);
    exchange.queue(WriteOrder::Fetch, 0, 12, 1);  // a fetch keeps nothing
    // Six words for 8 to 13 with the values 1 to 6. Words 10 and 11 belong to the pending send and
    // keep 0x1111 and 0x2222, while word 12 takes its 5 because only a fetch is pending there.
    const uint8_t alt[12] = {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6};
    exchange.storeRead(8, alt, 6);
    EXPECT_EQ(readWord(exchange, 8), 0x0001);
    EXPECT_EQ(readWord(exchange, 9), 0x0002);
    EXPECT_EQ(readWord(exchange, 10), 0x1111);
    EXPECT_EQ(readWord(exchange, 11), 0x2222);
    EXPECT_EQ(readWord(exchange, 12), 0x0005);
    serveAll(exchange);
    // The same read again: with the send served, nothing protects words 10 and 11 and they take
    // the values 3 and 4.
    exchange.storeRead(8, alt, 6);
    EXPECT_EQ(readWord(exchange, 10), 0x0003);
    EXPECT_EQ(readWord(exchange, 11), 0x0004);
}

// A momentary key's state around a lost link, step by step: p pressed,
// r released, s the driver serves every order, L the link is lost, B it is
// back. What the driver sends once the link is back is the key as it is
// then, where it changed meanwhile, unless the PLC never got it and it rests.
TEST(PlcExchange, WhenTheLinkReturnsThePlcGetsTheKeysAsTheyAreNow)
{
    struct Row { const char *name; const char *steps; std::vector<uint16_t> sentOnReturn; };
    // In pLr the press is dropped with the link, so the PLC never had the key and its rest state
    // need not be sent. In psrsprL the PLC had the key before, so after the dropped tap the rest
    // state 0x0000 goes out once. In psL the press was served and nothing changed since, so
    // nothing is sent.
    const Row rows[] = {
        {"releasedInTheOutage", "psLr", {0x0000}},
        {"releasedAndPressedAgain", "psLrp", {0xFFFF}},
        {"releasedPressedAndReleased", "psLrpr", {0x0000}},
        {"pressedInTheOutage", "Lp", {0xFFFF}},
        {"tappedInTheOutageOnly", "Lpr", {}},
        {"pressLostWithTheLink", "pLr", {}},
        {"heldPressLostWithTheLink", "pL", {0xFFFF}},
        {"tapLostWithTheLink", "prL", {}},
        {"tapLostAfterAServedOne", "psrsprL", {0x0000}},
        {"untouchedInTheOutage", "psrsL", {}},
        {"heldThroughTheOutage", "psL", {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlcExchange exchange;
        exchange.updateHealth([](PlcLinkHealth &h) { h.ThreadLaeuft = true; });
        exchange.setVerbunden(true);
        const uint8_t an[] = {0xFF, 0xFF}, aus[] = {0x00, 0x00};
        bool linked = true;
        for (const char *step = row.steps; *step; ++step) {
            switch (*step) {
            case 'p':
            case 'r':
                // Without a link a state is refused like any other write, yet its value is
                // remembered for the moment the link returns.
                EXPECT_EQ(exchange.sendState(0, 30, *step == 'p' ? an : aus, 1),
                          linked ? PlcWriteResult::Queued : PlcWriteResult::NichtVerbunden);
                break;
            case 's':
                serveAll(exchange);
                break;
            default:
                exchange.linkLost();
                linked = false;
                break;
            }
        }
        EXPECT_FALSE(exchange.nextOrder()) << "nothing is queued without the link";
        exchange.setVerbunden(true);
        EXPECT_EQ(serveAll(exchange), row.sentOnReturn);
        // Reporting the link as up a second time must not queue the kept state again.
        exchange.setVerbunden(true);
        EXPECT_FALSE(exchange.nextOrder()) << "sent once";
    }
}

// Only states wait for the link: a plain write refused meanwhile stays
// refused; the kept state is queued as the link returns.
TEST(PlcExchange, AnEntryRefusedWithoutALinkIsNotSentWhenItReturns)
{
    PlcExchange exchange;
    exchange.updateHealth([](PlcLinkHealth &h) { h.ThreadLaeuft = true; });
    exchange.setVerbunden(true);
    const uint8_t an[] = {0xFF, 0xFF}, aus[] = {0x00, 0x00}, wert[] = {0x00, 0x4D};
    exchange.sendState(0, 30, an, 1);
    serveAll(exchange);
    exchange.linkLost();
    EXPECT_EQ(exchange.send(0, 40, wert, 1), PlcWriteResult::NichtVerbunden);
    EXPECT_EQ(exchange.sendInOrder(0, 41, wert, 1), PlcWriteResult::NichtVerbunden);
    EXPECT_EQ(exchange.sendState(0, 30, aus, 1), PlcWriteResult::NichtVerbunden);
    EXPECT_EQ(readWord(exchange, 30), 0xFFFF) << "the read image shows what the PLC holds";

    exchange.setVerbunden(true);
    // setVerbunden(true) queues the kept state itself, before the driver asks for an order.
    EXPECT_TRUE(exchange.orderPending(WriteOrder::Send, 0, 30, 1));
    EXPECT_EQ(exchange.send(0, 42, wert, 1), PlcWriteResult::Queued);
    std::vector<int> served;
    while (const std::optional<WriteRing::Next> next = exchange.nextOrder()) {
        served.push_back(next->order.AdrLo);
        exchange.orderServed(next->position);
    }
    // The test leaves open which of the two is served first; what matters is that 40 and 41 are
    // not among them.
    std::sort(served.begin(), served.end());
    EXPECT_EQ(served, (std::vector<int>{30, 42}));
    EXPECT_EQ(sentWord(exchange, 30), 0x0000);
    // A refused write does not touch the write image either, so 0x4D appears in neither word and
    // no later send can carry it along.
    EXPECT_EQ(sentWord(exchange, 40), 0x0000);
    EXPECT_EQ(sentWord(exchange, 41), 0x0000);
}
