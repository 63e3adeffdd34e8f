/*
 * Passes words and write orders between the main thread and the communication thread under one
 * mutex. A send puts its words into both images and an order into the ring, or waits in m_held if
 * it would disturb an earlier send. The communication thread takes nextOrder(), makes the
 * transfer, then reports orderServed() or orderFailed(), which lets held writes move on. m_plcHeld
 * keeps what the PLC last gave or took, so a failed send can be undone in the read image. Key
 * states are remembered by target for the return of the link.
 */
#include "PlcExchange.h"

#include <algorithm>

namespace qvx::rt {

// Queues no order and leaves m_plcHeld alone, since the PLC has not taken these words.
void PlcExchange::writeBoth(int index, const uint8_t *bytes, int count)
{
    std::lock_guard lock(m_mutex);
    m_write.writeBytes(index, bytes, count);
    m_read.writeBytes(index, bytes, count);
}

void PlcExchange::readReadImage(int index, uint8_t *bytes, int count) const
{
    std::lock_guard lock(m_mutex);
    m_read.readBytes(index, bytes, count);
}

void PlcExchange::readWriteImage(int index, uint8_t *bytes, int count) const
{
    std::lock_guard lock(m_mutex);
    m_write.readBytes(index, bytes, count);
}

// The order matters: the raw words go into both images first, then pending sends and last the held
// writes are laid over the read image. m_plcHeld gets no overlay, so it stays usable for undoing a
// failed send.
void PlcExchange::storeRead(int index, const uint8_t *bytes, int count)
{
    std::lock_guard lock(m_mutex);
    m_read.writeBytes(index, bytes, count);
    m_plcHeld.writeBytes(index, bytes, count);
    showPending(index, count);
    showHeld();
}

void PlcExchange::showPending(int index, int count)
{
    m_ring.eachPending([&](const WriteOrder &o) {
        if (o.Art != WriteOrder::Send)
            return;
        const int start = PlcImage::indexOf(o.AdrHi, o.AdrLo);
        // Cuts the send down to the words asked for. With index 10, count 5 and a send of 6 words
        // from 12, from is 12 and to is 15, so three words are copied.
        const int from = std::max(index, start), to = std::min(index + count, start + int(o.Anzahl));
        if (from < to)
            m_read.copyFrom(m_write, from, to - from);
    });
}

void PlcExchange::showHeld()
{
    // Runs from oldest to newest, so where two held writes share a word the later one stays
    // visible.
    for (const Held &held : m_held)
        m_read.writeBytes(PlcImage::indexOf(held.order.AdrHi, held.order.AdrLo), held.bytes.data(), held.order.Anzahl);
}

void PlcExchange::setWatchedWord(int index)
{
    std::lock_guard lock(m_mutex);
    // Naming the same word again must not refresh m_watchedSeen, or a change not yet reported
    // would be lost.
    if (index == m_watched)
        return;
    m_watched = PlcImage::fits(index, 1) ? index : -1;
    // The present value counts as already seen, so a request standing there before the watch began
    // is not reported.
    m_watchedSeen = m_watched >= 0 ? m_read.value(m_watched, false) : 0;
}

bool PlcExchange::watchedWordChanged()
{
    std::lock_guard lock(m_mutex);
    if (m_watched < 0)
        return false;
    const uint16_t wert = m_read.value(m_watched, false);
    if (wert == m_watchedSeen)
        return false;
    // A fall to 0 is remembered too, though it returns false. So 5, 0, 5 reports the second 5 as a
    // new request, provided a call came while the word was 0.
    m_watchedSeen = wert;
    return wert != 0;
}

void PlcExchange::copyWriteToRead(int index, int count)
{
    std::lock_guard lock(m_mutex);
    m_read.copyFrom(m_write, index, count);
    showHeld();
}

void PlcExchange::markUnreachable(uint16_t adrHi, uint16_t adrLo, int count)
{
    std::lock_guard lock(m_mutex);
    for (int k = 0; k < count; ++k)
        m_unreachable.emplace(adrHi, uint16_t(adrLo + k));
}

void PlcExchange::clearUnreachable()
{
    std::lock_guard lock(m_mutex);
    m_unreachable.clear();
}

std::set<PlcExchange::Wortadresse> PlcExchange::unreachableWords() const
{
    std::lock_guard lock(m_mutex);
    return m_unreachable;
}

std::vector<uint16_t> PlcExchange::readValues(uint16_t adrHi, uint16_t adrLo, int count,
                                              bool changeByteInWord) const
{
    std::vector<uint16_t> values(size_t(std::max(count, 0)), 0);
    const int index = PlcImage::indexOf(adrHi, adrLo);
    std::lock_guard lock(m_mutex);
    // The test goes by address, not by image index, because two addresses may share one place in
    // the image. A negative count gives an empty vector and skips the loop.
    for (int k = 0; k < count; ++k)
        if (m_unreachable.count({adrHi, uint16_t(adrLo + k)}) == 0)
            values[size_t(k)] = m_read.value(index + k, changeByteInWord);
    return values;
}

void PlcExchange::stageBlocks(const PlcBlockTable &table)
{
    std::lock_guard lock(m_mutex);
    // A table staged before the last one was taken replaces it; the thread then sees just the
    // newest.
    m_staged = table;
    m_newBlocks = true;
}

PlcBlockTable PlcExchange::stagedBlocks() const
{
    std::lock_guard lock(m_mutex);
    return m_staged;
}

bool PlcExchange::newBlocks() const
{
    std::lock_guard lock(m_mutex);
    return m_newBlocks;
}

bool PlcExchange::takeNewBlocks(PlcBlockTable &live)
{
    std::lock_guard lock(m_mutex);
    if (!m_newBlocks)
        return false;
    // Copy and flag change under one lock, so a table staged at the same moment is either taken
    // now or still marked new.
    live = m_staged;
    m_newBlocks = false;
    return true;
}

// Unlike the send functions this changes no image and does not check held writes; a send order
// queued here carries whatever the write image holds when it is served.
PlcWriteResult PlcExchange::queue(WriteOrder::Kind art, uint16_t adrHi, uint16_t adrLo, uint16_t count)
{
    std::lock_guard lock(m_mutex);
    if (!accepting())
        return PlcWriteResult::NichtVerbunden;
    const PlcWriteResult result = m_ring.add(art, adrHi, adrLo, count);
    if (result == PlcWriteResult::Deferred)
        ++m_health.RingVoll;
    return result;
}

PlcWriteResult PlcExchange::send(uint16_t adrHi, uint16_t adrLo, const uint8_t *bytes, int count)
{
    return sendWords(adrHi, adrLo, bytes, count, false);
}

PlcWriteResult PlcExchange::sendInOrder(uint16_t adrHi, uint16_t adrLo, const uint8_t *bytes, int count)
{
    return sendWords(adrHi, adrLo, bytes, count, true);
}

PlcWriteResult PlcExchange::send(PlcSchreibart art, uint16_t adrHi, uint16_t adrLo, const uint8_t *bytes, int count)
{
    switch (art) {
    case PlcSchreibart::InFolge:
        return sendInOrder(adrHi, adrLo, bytes, count);
    case PlcSchreibart::Zustand:
        return sendState(adrHi, adrLo, bytes, count);
    default:
        return send(adrHi, adrLo, bytes, count);
    }
}

namespace {

WriteOrder sendOrder(uint16_t adrHi, uint16_t adrLo, int count)
{
    WriteOrder order;
    order.AdrHi = adrHi;
    order.AdrLo = adrLo;
    order.Anzahl = static_cast<uint16_t>(count);
    return order;
}

} // namespace

PlcWriteResult PlcExchange::sendWords(uint16_t adrHi, uint16_t adrLo, const uint8_t *bytes, int count, bool inOrder)
{
    // Tested ahead of the link, so an empty send returns Nothing even while the link is down.
    if (count <= 0)
        return PlcWriteResult::Nothing;
    std::lock_guard lock(m_mutex);
    if (!accepting())
        return PlcWriteResult::NichtVerbunden;
    return sendWordsLocked(sendOrder(adrHi, adrLo, count), bytes, inOrder);
}

PlcWriteResult PlcExchange::sendWordsLocked(const WriteOrder &order, const uint8_t *bytes, bool inOrder)
{
    if (!mustWait(order, inOrder, m_held.size()))
        return enter(order, bytes);
    // The bytes are copied because the write may enter long after the caller's buffer is gone. The
    // write image stays untouched until then, since pending sends still take their words from it.
    m_held.push_back(Held{order, std::vector<uint8_t>(bytes, bytes + 2 * order.Anzahl)});
    showHeld();
    return PlcWriteResult::Queued;
}

PlcWriteResult PlcExchange::sendState(uint16_t adrHi, uint16_t adrLo, const uint8_t *bytes, int count)
{
    if (count <= 0)
        return PlcWriteResult::Nothing;
    const WriteOrder order = sendOrder(adrHi, adrLo, count);
    std::lock_guard lock(m_mutex);
    State &state = stateOf(order);
    // Stored before the link is checked, so a refused state survives and sendOpenStates() can send
    // its latest value.
    state.bytes.assign(bytes, bytes + 2 * count);
    if (!accepting()) {
        state.open = true;
        return PlcWriteResult::NichtVerbunden;
    }
    state.open = false;
    return sendWordsLocked(order, bytes, true);
}

// Finds the entry of a target or adds an empty one. The reference holds only until m_states grows
// again, so use it under the same lock.
PlcExchange::State &PlcExchange::stateOf(const WriteOrder &order)
{
    for (State &state : m_states) {
        if (state.order.sameTarget(order))
            return state;
    }
    m_states.push_back(State{order, {}, false, false});
    return m_states.back();
}

// A key at rest (all its bits 0) that never reached the PLC changes nothing
// there: it was pressed and released while the link was down, or its press
// went with the link. A key held goes out again even if unchanged: a PLC
// that restarted meanwhile holds it released.
void PlcExchange::sendOpenStates()
{
    for (State &state : m_states) {
        const bool open = state.open;
        state.open = false;
        const bool ruht = std::all_of(state.bytes.begin(), state.bytes.end(), [](uint8_t b) { return b == 0; });
        // Three cases: any bit set goes out regardless of the flags; all 0 with open and delivered
        // goes out as a missed release; any other all 0 state is skipped.
        if (!ruht || (open && state.delivered))
            sendWordsLocked(state.order, state.bytes.data(), true);
    }
}

void PlcExchange::markDelivered(const WriteOrder &served)
{
    if (served.Art != WriteOrder::Send)
        return;
    const int start = PlcImage::indexOf(served.AdrHi, served.AdrLo);
    for (State &state : m_states) {
        const int at = PlcImage::indexOf(state.order.AdrHi, state.order.AdrLo);
        // The send must cover the whole state. A send of 10 words from 100 delivers a 2-word state
        // at 104 (106 <= 110), but not one at 109 (111 > 110).
        if (at >= start && at + state.order.Anzahl <= start + served.Anzahl)
            state.delivered = true;
    }
}

bool PlcExchange::overlaps(const WriteOrder &a, const WriteOrder &b)
{
    const int startA = PlcImage::indexOf(a.AdrHi, a.AdrLo), startB = PlcImage::indexOf(b.AdrHi, b.AdrLo);
    // Both ranges exclude their end, so neighbours do not overlap: 4 words from 10 and 2 words
    // from 14 fail on 14 < 14.
    return startA < startB + int(b.Anzahl) && startB < startA + int(a.Anzahl);
}

bool PlcExchange::mustWait(const WriteOrder &order, bool inOrder, size_t heldAhead) const
{
    // Behind a held write of any of its words, so that it does not overtake it.
    for (size_t k = 0; k < heldAhead; ++k) {
        if (overlaps(m_held[k].order, order))
            return true;
    }
    // Entering would change the words a pending send has still to carry; a
    // plain send of the same words only brings that send the latest value.
    bool wait = false;
    // With a send of words 10 to 13 pending, a plain send of the same target enters, a plain send
    // of words 12 to 13 waits, and an in-order send of either waits.
    m_ring.eachPending([&](const WriteOrder &o) {
        if (o.Art == WriteOrder::Send && overlaps(o, order) && (inOrder || !o.sameTarget(order)))
            wait = true;
    });
    return wait;
}

// The ring order carries address and count but no bytes, so the write image must hold the words
// before the order is served. Callers hold the mutex and have asked mustWait() first.
PlcWriteResult PlcExchange::enter(const WriteOrder &order, const uint8_t *bytes)
{
    const int index = PlcImage::indexOf(order.AdrHi, order.AdrLo);
    m_write.writeBytes(index, bytes, order.Anzahl);
    m_read.writeBytes(index, bytes, order.Anzahl);
    const PlcWriteResult result = m_ring.add(WriteOrder::Send, order.AdrHi, order.AdrLo, order.Anzahl);
    if (result == PlcWriteResult::Deferred)
        ++m_health.RingVoll;
    return result;
}

void PlcExchange::admitHeld()
{
    // Entering one makes its words pending again: the next of them waits.
    // Each keeps its own bytes, so none joins a pending send of its words.
    for (size_t k = 0; k < m_held.size();) {
        // Passing k counts just the held writes ahead of this one. With a press and a release of
        // word 40 and a write of word 50 held, and nothing pending, the press enters, the release
        // then waits for it, and word 50 passes both.
        if (mustWait(m_held[k].order, true, k)) {
            ++k;
            continue;
        }
        enter(m_held[k].order, m_held[k].bytes.data());
        m_held.erase(m_held.begin() + long(k));
    }
    // enter() put older values into the read image; this lays the newest held ones back on top.
    showHeld();
}

int PlcExchange::heldOrders() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_held.size());
}

bool PlcExchange::acceptsOrders() const
{
    std::lock_guard lock(m_mutex);
    return accepting();
}

void PlcExchange::setVerbunden(bool verbunden)
{
    std::lock_guard lock(m_mutex);
    // Only the change from down to up resends the states, so reporting true repeatedly queues
    // nothing more.
    const bool back = verbunden && !m_health.Verbunden;
    m_health.Verbunden = verbunden;
    if (back)
        sendOpenStates();
}

std::vector<WriteOrder> PlcExchange::linkLost()
{
    std::lock_guard lock(m_mutex);
    m_health.Verbunden = false;
    std::vector<WriteOrder> dropped = m_ring.takeAll();
    for (Held &held : m_held) {
        held.order.aktiv = 1;
        dropped.push_back(held.order);
    }
    m_held.clear();
    // A state whose send went with the link is sent again when it returns.
    for (State &state : m_states) {
        // Here a partial overlap is enough, unlike in markDelivered(): losing even one word means
        // the PLC may not hold the state.
        for (const WriteOrder &order : dropped)
            state.open = state.open || (order.Art == WriteOrder::Send && overlaps(order, state.order));
    }
    m_health.AuftraegeVerworfen += int32_t(dropped.size());
    return dropped;
}

// The order stays in the ring during the transfer, so mustWait() and showPending() still take it
// into account. The position returned must come back through orderServed() or orderFailed().
std::optional<WriteRing::Next> PlcExchange::nextOrder() const
{
    std::lock_guard lock(m_mutex);
    return m_ring.next();
}

void PlcExchange::orderServed(int position)
{
    std::lock_guard lock(m_mutex);
    if (position >= 0 && position < WriteRing::Entries) {
        // This is a reference into the ring, so it has to be used before served() clears the
        // entry.
        const WriteOrder &served = m_ring.entries()[size_t(position)];
        markDelivered(served);
        if (served.Art == WriteOrder::Send)
            m_plcHeld.copyFrom(m_write, PlcImage::indexOf(served.AdrHi, served.AdrLo), served.Anzahl);
    }
    // The entry must leave the ring before admitHeld() runs, or the writes waiting for it would
    // still be held.
    m_ring.served(position);
    admitHeld();
}

// The entry showed its value at once; the PLC never took it, so the field
// must not keep showing it while no read comes (a dead line not yet lost).
void PlcExchange::orderFailed(int position, bool plcKeepsItsWords)
{
    std::lock_guard lock(m_mutex);
    // Copied by value because the entry is cleared before its address is needed below.
    const WriteOrder failed =
        position >= 0 && position < WriteRing::Entries ? m_ring.entries()[size_t(position)] : WriteOrder{};
    m_ring.served(position);
    ++m_health.AuftraegeVerworfen;
    if (plcKeepsItsWords && failed.Art == WriteOrder::Send && failed.Anzahl > 0) {
        const int index = PlcImage::indexOf(failed.AdrHi, failed.AdrLo);
        // If the PLC holds 3 and a send of 7 fails, the word shows 3 again, unless another pending
        // send or a held write covers it; those are laid over it afterwards.
        m_read.copyFrom(m_plcHeld, index, failed.Anzahl);
        showPending(index, failed.Anzahl);
    }
    admitHeld();
}

bool PlcExchange::orderPending(WriteOrder::Kind art, uint16_t adrHi, uint16_t adrLo, uint16_t count) const
{
    WriteOrder order;
    order.Art = art;
    order.AdrHi = adrHi;
    order.AdrLo = adrLo;
    order.Anzahl = count;
    std::lock_guard lock(m_mutex);
    return m_ring.pending(order) ||
           std::any_of(m_held.begin(), m_held.end(), [&](const Held &h) { return h.order.sameTarget(order); });
}

std::array<WriteOrder, WriteRing::Entries> PlcExchange::ringEntries() const
{
    std::lock_guard lock(m_mutex);
    return m_ring.entries();
}

int PlcExchange::deferredOrders() const
{
    std::lock_guard lock(m_mutex);
    return m_ring.deferredCount();
}

void PlcExchange::markOrderDone()
{
    std::lock_guard lock(m_mutex);
    m_orderDone = true;
}

void PlcExchange::clearOrderDone()
{
    std::lock_guard lock(m_mutex);
    m_orderDone = false;
}

bool PlcExchange::orderDone() const
{
    std::lock_guard lock(m_mutex);
    return m_orderDone;
}

PlcLinkHealth PlcExchange::health() const
{
    std::lock_guard lock(m_mutex);
    return m_health;
}

} // namespace qvx::rt
