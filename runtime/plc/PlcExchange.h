#pragma once

#include "PlcBlock.h"
#include "PlcImage.h"
#include "PlcLinkHealth.h"
#include "PlcSchreibart.h"
#include "PlcWriteResult.h"
#include "WriteRing.h"

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace qvx::rt {

// Where the main thread and the communication thread meet: the read image
// (Leseabbild), the write image (Schreibabbild), the staged read-block table,
// the write ring and the link health. Every member function takes one mutex
// for a short copy; nobody holds it across a transfer or a wait.
class PlcExchange {
public:
    PlcExchange() = default;
    PlcExchange(const PlcExchange &) = delete;
    PlcExchange &operator=(const PlcExchange &) = delete;

    // ---- images ----
    // Writes `count` words (bytes in image order) into both images at the
    // index: what the runtime sends is visible before the next read.
    void writeBoth(int index, const uint8_t *bytes, int count);
    // Words as they lie in the read image / the write image.
    void readReadImage(int index, uint8_t *bytes, int count) const;
    void readWriteImage(int index, uint8_t *bytes, int count) const;
    // A driver stores words it read from the PLC. Words of a send order not
    // yet served keep the value being sent: the read began before the PLC had
    // it; words of a held write show the latest value held for them.
    void storeRead(int index, const uint8_t *bytes, int count);
    // Copies words of the write image into the read image (a send order's
    // words); words of held writes keep showing their held value.
    void copyWriteToRead(int index, int count);
    // Runs `f(readImage, writeImage)` under the lock, for work on many words
    // at once; `f` must be short and must not call back into the exchange.
    template <class F>
    void withImages(F &&f)
    {
        std::lock_guard lock(m_mutex);
        f(m_read, m_write);
    }

    // Words the driver cannot address, named as the address table names them
    // (AdrHi, AdrLo): they are never read, and their place in the image may
    // belong to words of another AdrHi.
    using Wortadresse = std::pair<uint16_t, uint16_t>;
    void markUnreachable(uint16_t adrHi, uint16_t adrLo, int count);
    void clearUnreachable();
    std::set<Wortadresse> unreachableWords() const;
    // `count` values of the read image from (adrHi, adrLo); a word past the
    // image or one the driver cannot address reads 0.
    std::vector<uint16_t> readValues(uint16_t adrHi, uint16_t adrLo, int count, bool changeByteInWord) const;

    // ---- read blocks ----
    // The main thread stages a new table; the thread takes it over later.
    void stageBlocks(const PlcBlockTable &table);
    PlcBlockTable stagedBlocks() const;
    bool newBlocks() const;  // NeueBloecke
    // The thread: copies a staged table that is new into `live`; false when none.
    bool takeNewBlocks(PlcBlockTable &live);

    // ---- write ring ----
    // Queues an order of `count` words; the words of a send order go out from
    // the write image when it is served. While the communication thread runs
    // without a connection nothing is queued (NichtVerbunden).
    PlcWriteResult queue(WriteOrder::Kind art, uint16_t adrHi, uint16_t adrLo, uint16_t count);
    // writeBoth and a send order in one step; without a connection neither.
    // While a held write or a pending send of other words shares words with
    // it, it is held back too (with its own bytes), so that it neither
    // overtakes them nor changes the words they still have to carry.
    PlcWriteResult send(uint16_t adrHi, uint16_t adrLo, const uint8_t *bytes, int count);
    // As send, but while any send sharing words with it is still pending the
    // words are held back: they enter the images and the ring once those have
    // been served or given up, so a short pulse (a key pressed and released
    // at once, also inside a block sent meanwhile) reaches the PLC as two
    // writes. The read image shows held words at once. Queued when held back.
    PlcWriteResult sendInOrder(uint16_t adrHi, uint16_t adrLo, const uint8_t *bytes, int count);
    // As sendInOrder, for the words of a key's state. Without a link they are
    // refused (NichtVerbunden) but kept, the latest for each target; when the
    // link returns, each target whose state changed meanwhile, or whose send
    // went with the link, gets its latest words queued at once (unless they
    // are all 0 and no state of it ever reached the PLC), and so does each
    // target not all 0 (a key held, which a restarted PLC lost): the PLC
    // holds what the keys are now, not what was pressed meanwhile.
    PlcWriteResult sendState(uint16_t adrHi, uint16_t adrLo, const uint8_t *bytes, int count);
    // send, sendInOrder or sendState.
    PlcWriteResult send(PlcSchreibart art, uint16_t adrHi, uint16_t adrLo, const uint8_t *bytes, int count);
    // Writes held back by sendInOrder, not yet in the ring.
    int heldOrders() const;
    // Orders are taken: no communication thread runs yet, or its link is up
    // (connected, and a transfer went through since a loss).
    bool acceptsOrders() const;
    // The thread: the link is up (orders are taken from now on, after the
    // states kept while it was down) or down.
    void setVerbunden(bool verbunden);
    // The thread lost its link (or could not make it): Verbunden is cleared,
    // and every order in the ring, kept or held back for it is taken out and
    // counted in AuftraegeVerworfen, all in one step, so none is served later.
    std::vector<WriteOrder> linkLost();
    // The thread: the next order to serve, and the entry cleared once served.
    std::optional<WriteRing::Next> nextOrder() const;
    void orderServed(int position);
    // The order was given up: cleared and counted in AuftraegeVerworfen in one
    // step. Unless the coupling exchanges no data (the images are all there
    // is), a send's words show again what the PLC gave or took last.
    void orderFailed(int position, bool plcKeepsItsWords = true);
    // An order of this kind, address and length has not been handled yet
    // (held back or in the ring).
    bool orderPending(WriteOrder::Kind art, uint16_t adrHi, uint16_t adrLo, uint16_t count) const;
    std::array<WriteOrder, WriteRing::Entries> ringEntries() const;
    int deferredOrders() const;
    // AuftragErledigt: the thread marks each handled ring order (served or
    // failed); the transfer block logic clears and reads it.
    void markOrderDone();
    void clearOrderDone();
    bool orderDone() const;

    // ---- picture request ----
    // The main thread names the word of the read image that carries the
    // PLC's picture request (-1: none); the thread asks after each read
    // whether that word took a new value other than 0, to report it at once.
    void setWatchedWord(int index);
    bool watchedWordChanged();

    // ---- link health ----
    PlcLinkHealth health() const;
    template <class F>
    void updateHealth(F &&f)
    {
        std::lock_guard lock(m_mutex);
        f(m_health);
    }

private:
    std::set<Wortadresse> m_unreachable;  // guarded by m_mutex
    // Words that wait for the orders of the same target ahead of them.
    struct Held {
        WriteOrder order;
        std::vector<uint8_t> bytes;
    };

    // The latest words of a key's state at one target.
    struct State {
        WriteOrder order;
        std::vector<uint8_t> bytes;
        bool delivered = false;  // a send carrying it was served
        bool open = false;       // changed, or its send lost, while the link was down
    };

    bool accepting() const { return !m_health.ThreadLaeuft || m_health.Verbunden; }
    PlcWriteResult sendWords(uint16_t adrHi, uint16_t adrLo, const uint8_t *bytes, int count, bool inOrder);
    PlcWriteResult sendWordsLocked(const WriteOrder &order, const uint8_t *bytes, bool inOrder);
    State &stateOf(const WriteOrder &order);
    // The states kept while the link was down go out. Under the lock.
    void sendOpenStates();
    // The states that a served send carried reached the PLC. Under the lock.
    void markDelivered(const WriteOrder &served);
    // Into both images and the ring; under the lock.
    PlcWriteResult enter(const WriteOrder &order, const uint8_t *bytes);
    // Held writes, in their order, whose words no send ahead of them still waits for.
    void admitHeld();
    // The read image shows the held values (the latest wins), so that what is
    // read back (a count, a latching key's value) builds on them. Under the lock.
    void showHeld();
    // The read image shows the words of the sends not yet served. Under the lock.
    void showPending(int index, int count);
    static bool overlaps(const WriteOrder &a, const WriteOrder &b);
    // Whether the send must be held: behind the first `heldAhead` held
    // writes or a pending send of its words. Under the lock.
    bool mustWait(const WriteOrder &order, bool inOrder, size_t heldAhead) const;

    mutable std::mutex m_mutex;
    PlcImage m_read;
    PlcImage m_write;
    PlcImage m_plcHeld;  // the words as the PLC gave them (a read) or took them (a send served)
    PlcBlockTable m_staged{};
    bool m_newBlocks = false;
    WriteRing m_ring;
    std::deque<Held> m_held;
    std::vector<State> m_states;
    bool m_orderDone = false;
    PlcLinkHealth m_health;
    int m_watched = -1;
    uint16_t m_watchedSeen = 0;
};

} // namespace qvx::rt
