/*
 * Keeps the project's variable and address tables and moves values between them and the PLC
 * images. Variables and areas are entered first, one address per word; create_varadr then sorts
 * the addresses and stores in each variable the table index of its first word, on which reading,
 * writing and marking by variable rely. ReadFromSPS copies the read image into the address table,
 * and getvardata makes its text from there. Queued writes go through sendValues, which sets the
 * byte order, and queued, which reports a full ring.
 */
#include "tadrmaster.h"

#include "LaufzeitText.h"
#include "ReadBlocks.h"
#include "VarConversion.h"
#include "udeclare.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qvx::rt {

namespace {

// Compares AdrHi first, then AdrLo, so the consecutive words of a variable end up side by side.
// create_varadr must sort and search with this same order.
bool addressLess(const tAdrItem &a, const tAdrItem &b)
{
    return a.AdrHi != b.AdrHi ? a.AdrHi < b.AdrHi : a.AdrLo < b.AdrLo;
}

// Words as values with their low byte first, the form data_send takes.
std::vector<uint8_t> valueBytes(const uint16_t *words, int count)
{
    // The word 0x1234 becomes the bytes 0x34, 0x12, whatever the byte order of the machine.
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * 2);
    for (int k = 0; k < count; ++k) {
        bytes[2 * k] = static_cast<uint8_t>(words[k] & 0xFF);
        bytes[2 * k + 1] = static_cast<uint8_t>(words[k] >> 8);
    }
    return bytes;
}

// With the setting off, the bytes 0x34, 0x12 become 0x12, 0x34. The exchange undoes itself when
// repeated, so the same function serves both directions, sending and fetching.
void swapBytesUnless(bool changeByteInWord, uint8_t *data, int words)
{
    if (changeByteInWord)
        return;
    for (int k = 0; k < words; ++k)
        std::swap(data[2 * k], data[2 * k + 1]);
}

QString addressText(uint16_t adrHi, uint16_t adrLo)
{
    return QStringLiteral("%1,%2").arg(adrHi).arg(adrLo);
}

} // namespace

tadrmaster::tadrmaster(tProjekt &projekt, PlcExchange &exchange, const TSettings &settings, QObject *parent)
    : QObject(parent)
    , m_projekt(projekt)
    , m_exchange(exchange)
    , m_settings(settings)
{
}

PlcByteOrder tadrmaster::byteOrder() const
{
    PlcByteOrder order;
    order.SPSChangeByteInWord = m_settings.SPSChangeByteInWord;
    order.SPSChangeWordInLong = m_settings.SPSChangeWordInLong;
    order.SPSChangeCharInWord = m_settings.SPSChangeCharInWord;
    order.SPSSingleWordAlign = m_settings.SPSSingleWordAlign;
    return order;
}

QString tadrmaster::text(const LaufzeitText &lt) const
{
    return m_sprache ? m_sprache->GT(lt) : lt.standardText();
}

void tadrmaster::journal(const LaufzeitText &lt, const QString &insert1, const QString &insert2)
{
    // Without a journal only the entry is dropped; the callers still emit their signals.
    if (!m_projekt.BetriebsMeldungen)
        return;
    QString msg = prozent_text_einsetzen(text(lt), insert1);
    // The null default marks a text with one insert; an empty string that is not null is still
    // inserted.
    if (!insert2.isNull())
        msg = prozent_text_einsetzen(msg, insert2);
    m_projekt.BetriebsMeldungen->insert(datum_text(), zeit_text(), text(LaufzeitTexte::T20005),
                                        text(LaufzeitTexte::T20003), msg);
}

// The table grows up to `nr`, and numbers skipped on the way stay as default items. The returned
// pointer points into that table, so it must not be kept across a later call that enlarges it.
tVarItem *tadrmaster::insert_var(int nr, uint16_t AdrHi, uint16_t AdrLo, uint8_t typ, int laenge, uint8_t bind,
                                 bool aEnMask, uint16_t aBitMask, bool aNorm)
{
    if (nr < 1)
        return nullptr;
    auto &variablen = m_projekt.Variablen;
    if (variablen.size() < static_cast<size_t>(nr))
        variablen.resize(static_cast<size_t>(nr));
    m_bloeckeGueltig = false;
    // From bytes to words, limited to what the one-byte length can hold: 5 bytes give 2 words, 600
    // bytes give 255.
    const int words = std::clamp(laenge / 2, 0, 255);
    tVarItem &var = variablen[nr - 1];
    // Cleared before the area is checked, so a refused variable does not keep the address and
    // length of an earlier entry under the same number.
    var = tVarItem{};
    if (!insert_area(AdrHi, AdrLo, words, false))
        return nullptr;
    var.AdrHi = AdrHi;
    var.AdrLo = AdrLo;
    var.vartyp = typ;
    var.laenge = static_cast<uint8_t>(words);
    var.bindung = bind;
    var.EnMask = aEnMask;
    var.BitMask = aBitMask;
    var.Normir = aNorm;
    return &var;
}

void tadrmaster::reportOutOfImage(uint16_t AdrHi, uint16_t AdrLo, int words)
{
    journal(LaufzeitTexte::T20130, addressText(AdrHi, AdrLo), QString::number(words));
    emit addressOutOfImage(AdrHi, AdrLo, words);
}

void tadrmaster::insert_adr(uint16_t AdrHi, uint16_t AdrLo, bool status)
{
    if (!PlcImage::fits(PlcImage::indexOf(AdrHi, AdrLo), 1)) {
        reportOutOfImage(AdrHi, AdrLo, 1);
        return;
    }
    auto &adressen = m_projekt.Adressen;
    // A word that is already there keeps its mark: one entered as used by a fixed area stays used
    // when a variable covering it is entered with `status` false.
    const bool present = std::any_of(adressen.begin(), adressen.end(), [&](const tAdrItem &a) {
        return a.AdrHi == AdrHi && a.AdrLo == AdrLo;
    });
    // Appended at the end, out of order. create_varadr has to run after the last entry, before the
    // variables are accessed through their `nummer`.
    if (!present)
        adressen.push_back(tAdrItem{AdrHi, AdrLo, 0, static_cast<int8_t>(status ? 1 : 0)});
}

bool tadrmaster::insert_area(uint16_t AdrHi, uint16_t AdrLo, int words, bool status)
{
    // No words counts as success, so insert_var still enters a variable of length 0, just without
    // addresses.
    if (words <= 0)
        return true;
    // The whole area is checked before the first word is entered, so an area is never entered in
    // part.
    if (!PlcImage::fits(PlcImage::indexOf(AdrHi, AdrLo), words)) {
        reportOutOfImage(AdrHi, AdrLo, words);
        return false;
    }
    for (int i = 0; i < words; ++i)
        insert_adr(AdrHi, static_cast<uint16_t>(AdrLo + i), status);
    return true;
}

// `nummer` is an index into the sorted table: the addresses 10,4 and 10,2 and 10,3 sort to 10,2
// and 10,3 and 10,4, and a variable starting at 10,3 gets 1. Sorting again after further entries
// can shift the words, which is why the indexes are set right after the sort.
void tadrmaster::create_varadr()
{
    auto &adressen = m_projekt.Adressen;
    std::sort(adressen.begin(), adressen.end(), addressLess);
    for (tVarItem &var : m_projekt.Variablen) {
        if (var.laenge == 0)
            continue;
        const tAdrItem key{var.AdrHi, var.AdrLo, 0, 0};
        const auto it = std::lower_bound(adressen.begin(), adressen.end(), key, addressLess);
        // lower_bound gives the first address not below the key, which may be a different one or
        // the end, so the match is tested before the index is taken.
        if (it != adressen.end() && it->AdrHi == var.AdrHi && it->AdrLo == var.AdrLo)
            var.nummer = static_cast<uint16_t>(it - adressen.begin());
    }
}

// `nr` counts from 0 here and in the methods that use it, while insert_var counts from 1: the
// variable entered as 1 is found as 0. Null for a number outside the table.
const tVarItem *tadrmaster::variable(int nr) const
{
    const auto &variablen = m_projekt.Variablen;
    return nr >= 0 && static_cast<size_t>(nr) < variablen.size() ? &variablen[static_cast<size_t>(nr)] : nullptr;
}

// Limits a word count to the rest of the address table, so that `nummer` + k stays inside it: with
// 10 addresses and `nummer` 8, 4 wanted words become 2.
int tadrmaster::wordsAvailable(const tVarItem &var, int wanted) const
{
    if (var.laenge == 0)
        return 0;
    const int left = static_cast<int>(m_projekt.Adressen.size()) - var.nummer;
    return std::clamp(wanted, 0, std::max(left, 0));
}

// The mark belongs to the word, not to the variable, so for a word shared by two variables the
// last call decides.
void tadrmaster::SetVarState(int nr, bool state)
{
    const tVarItem *var = variable(nr);
    if (!var)
        return;
    const int words = wordsAvailable(*var, var->laenge);
    for (int k = 0; k < words; ++k)
        m_projekt.Adressen[var->nummer + k].state = state ? 1 : 0;
    m_bloeckeGueltig = false;
}

// Unlike SetVarState this leaves the blocks valid; a changed mark takes effect with the next
// MakeBlocks, called directly or by way of BloeckeVerwerfen. An address not in the table is
// ignored.
void tadrmaster::SetAdrState(uint16_t AdrHi, uint16_t AdrLo, bool state)
{
    for (tAdrItem &a : m_projekt.Adressen) {
        if (a.AdrHi == AdrHi && a.AdrLo == AdrLo) {
            a.state = state ? 1 : 0;
            return;
        }
    }
}

void tadrmaster::MakeBlocks()
{
    const ReadBlocks::Result blocks = ReadBlocks::build(m_projekt.Adressen, m_projekt.SPSTreiberKennung);
    m_exchange.stageBlocks(blocks.table);
    // Valid even if blocks were left out; otherwise every read would build them and report the
    // shortage again.
    m_bloeckeGueltig = true;
    if (blocks.leftOut > 0) {
        journal(LaufzeitTexte::T20131, QString::number(blocks.leftOut));
        emit blocksLeftOut(blocks.leftOut);
    }
}

bool tadrmaster::ReadFromSPS()
{
    if (!m_bloeckeGueltig)
        MakeBlocks();
    const bool swap = m_settings.SPSChangeByteInWord;
    m_exchange.withImages([&](const PlcImage &read, const PlcImage &) {
        // Every address takes its word from the read image, marked as used or not.
        for (tAdrItem &a : m_projekt.Adressen)
            a.value = read.value(PlcImage::indexOf(a.AdrHi, a.AdrLo), swap);
    });
    return true;
}

// `wanted` must not exceed the 256 words of the buffer; insert_var keeps a variable's length
// within 255. Buffer words behind the returned count are left as they were.
int tadrmaster::valuesOf(const tVarItem &var, int wanted, std::array<uint16_t, 256> &words) const
{
    const int count = wordsAvailable(var, wanted);
    for (int k = 0; k < count; ++k)
        words[k] = m_projekt.Adressen[var.nummer + k].value;
    return count;
}

QString tadrmaster::getvardata(int nr) const
{
    const tVarItem *var = variable(nr);
    if (!var)
        return QString();
    std::array<uint16_t, 256> words{};
    const int count = valuesOf(*var, VarConversion::wordsOf(*var), words);
    return VarConversion::toText(*var, words.data(), count, byteOrder());
}

PlcWriteResult tadrmaster::setvardata(int nr, const QString &data)
{
    return schreiben(nr, data, PlcSchreibart::Sofort);
}

PlcWriteResult tadrmaster::setvardataInFolge(int nr, const QString &data)
{
    return schreiben(nr, data, PlcSchreibart::InFolge);
}

PlcWriteResult tadrmaster::setvardataZustand(int nr, const QString &data)
{
    return schreiben(nr, data, PlcSchreibart::Zustand);
}

// Converts the text into the variable's words in the address table, then sends from there. The
// kinds differ without a link: the immediate and in-sequence writes stop before anything changes,
// while a state is still handed to the exchange and only the table is put back.
PlcWriteResult tadrmaster::schreiben(int nr, const QString &data, PlcSchreibart art)
{
    const tVarItem *var = variable(nr);
    if (!var)
        return PlcWriteResult::Nothing;
    // Without a link the value is not taken at all: the field keeps showing the PLC's.
    if (art != PlcSchreibart::Zustand && !m_exchange.acceptsOrders())
        return PlcWriteResult::NichtVerbunden;
    std::array<uint16_t, 256> words{};
    // The conversion starts from the present words, so whatever it does not touch goes back to the
    // PLC unchanged.
    const int count = valuesOf(*var, VarConversion::wordsOf(*var), words);
    // Needed to undo the change in the table when a state meets a missing link.
    const std::array<uint16_t, 256> alt = words;
    VarConversion::fromText(*var, data, words.data(), count, byteOrder());
    for (int k = 0; k < count; ++k)
        m_projekt.Adressen[var->nummer + k].value = words[k];
    // Sends the variable's full `laenge` from the table, not just the words converted above.
    if (art != PlcSchreibart::Zustand)
        return WriteVarToSPS(nr, art);
    // A state goes straight to sendValues, because WriteVarToSPS returns without a link before the
    // exchange has seen the order.
    std::array<uint16_t, 256> values{};
    const int laenge = valuesOf(*var, var->laenge, values);
    const PlcWriteResult result =
        laenge == 0 ? PlcWriteResult::Nothing : sendValues(var->AdrHi, var->AdrLo, values.data(), laenge, art);
    // Kept for the link's return; until then the table shows the PLC's words.
    if (result == PlcWriteResult::NichtVerbunden) {
        for (int k = 0; k < count; ++k)
            m_projekt.Adressen[var->nummer + k].value = alt[k];
    }
    return result;
}

// Reports a full ring once per spell: three deferred writes in a row give one journal entry but
// three writeDeferred signals. The first result other than Deferred arms the report again.
PlcWriteResult tadrmaster::queued(PlcWriteResult result, uint16_t adrHi, uint16_t adrLo, int words)
{
    emit ringChanged();
    if (result != PlcWriteResult::Deferred) {
        m_ringFullReported = false;
        return result;
    }
    if (!m_ringFullReported) {
        m_ringFullReported = true;
        journal(LaufzeitTexte::T20132, addressText(adrHi, adrLo));
    }
    emit writeDeferred(adrHi, adrLo, static_cast<quint16>(words));
    return result;
}

// Sends what the address table holds, so a new value must be stored there first, as schreiben
// does.
PlcWriteResult tadrmaster::WriteVarToSPS(int variable, PlcSchreibart art)
{
    const tVarItem *var = this->variable(variable);
    if (!var || var->laenge == 0)
        return PlcWriteResult::Nothing;
    if (!m_exchange.acceptsOrders())
        return PlcWriteResult::NichtVerbunden;
    std::array<uint16_t, 256> values{};
    const int words = valuesOf(*var, var->laenge, values);
    // Happens when `nummer` lies behind the end of the address table.
    if (words == 0)
        return PlcWriteResult::Nothing;
    return sendValues(var->AdrHi, var->AdrLo, values.data(), words, art);
}

// Works on a byte copy, so the caller's words stay in value order. The link is not tested here;
// the result of the exchange tells.
PlcWriteResult tadrmaster::sendValues(uint16_t adrHi, uint16_t adrLo, const uint16_t *values, int words, PlcSchreibart art)
{
    std::vector<uint8_t> bv = valueBytes(values, words);
    swapBytesUnless(m_settings.SPSChangeByteInWord, bv.data(), words);
    return queued(m_exchange.send(art, adrHi, adrLo, bv.data(), words), adrHi, adrLo, words);
}

PlcWriteResult tadrmaster::WriteTransBlock()
{
    const uint16_t adrHi = m_projekt.TransWriteAdrHi, adrLo = m_projekt.TransWriteAdrLo;
    // The block goes out whole or not at all: it must lie in the images with its full length.
    if (!m_projekt.TransWriteEnable || !PlcImage::fits(PlcImage::indexOf(adrHi, adrLo), t_wblock::Words))
        return PlcWriteResult::Nothing;
    const auto words = tbwritedata.words();
    // Behind key words still on their way, not over them.
    const PlcWriteResult result = sendValues(adrHi, adrLo, words.data(), t_wblock::Words, PlcSchreibart::Sofort);
    // Runs whatever the result of the send was; only the early return above skips it.
    m_exchange.clearOrderDone();
    return result;
}

// Exchanges the bytes in the caller's own buffer, so Data is in PLC order afterwards. It must hold
// 2 * AnzW bytes.
void tadrmaster::data_send(uint8_t *Data, uint16_t AdrHi, uint16_t AdrLo, int AnzW)
{
    if (AnzW <= 0)
        return;
    swapBytesUnless(m_settings.SPSChangeByteInWord, Data, AnzW);
    m_exchange.writeBoth(PlcImage::indexOf(AdrHi, AdrLo), Data, AnzW);
}

// The reverse of data_send: copy first, then exchange, since the bytes in the image are in PLC
// order.
void tadrmaster::data_fetch(uint8_t *Data, uint16_t AdrHi, uint16_t AdrLo, int AnzW)
{
    if (AnzW <= 0)
        return;
    m_exchange.readWriteImage(PlcImage::indexOf(AdrHi, AdrLo), Data, AnzW);
    swapBytesUnless(m_settings.SPSChangeByteInWord, Data, AnzW);
}

// In bytes, from the stored whole words: a variable entered with 5 bytes gives 4. An unknown
// number gives 0.
int tadrmaster::getvarsize(int nr) const
{
    const tVarItem *var = variable(nr);
    return var ? var->laenge * 2 : 0;
}

int tadrmaster::getvartyp(int nr) const
{
    const tVarItem *var = variable(nr);
    return var ? var->vartyp : 0;
}

std::optional<Wertebereich> tadrmaster::wertebereich(int nr) const
{
    const tVarItem *var = variable(nr);
    return var ? VarConversion::wertebereich(*var) : std::nullopt;
}

} // namespace qvx::rt
