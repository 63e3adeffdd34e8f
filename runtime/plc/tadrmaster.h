#pragma once

#include "LaufzeitText.h"
#include "PlcByteOrder.h"
#include "PlcExchange.h"
#include "TSettings.h"
#include "VariableAccess.h"
#include "tSprache.h"
#include "t_wblock.h"
#include "tProjekt.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

namespace qvx::rt {

// The PLC address and value master: fills and sorts the project's variable
// and address tables, marks the words in use, builds the read blocks, converts
// values to and from text by variable type and queues writes. Main thread only;
// it meets the communication thread through the PlcExchange.
class tadrmaster : public QObject, public VariableAccess {
    Q_OBJECT
public:
    // The byte, word and character order come from `settings` at each use,
    // so a change of the settings applies at once.
    tadrmaster(tProjekt &projekt, PlcExchange &exchange, const TSettings &settings = Settings,
               QObject *parent = nullptr);

    PlcByteOrder byteOrder() const;
    // The language texts of the journal entries; none: the built-in texts.
    void setSprache(const tSprache *sprache) { m_sprache = sprache; }

    // Enters variable `nr` (1-based record index) with its length in bytes and
    // its words as unused addresses. Null when nr < 1 or when the words do not
    // lie in the PLC images (then journalled and left out).
    tVarItem *insert_var(int nr, uint16_t AdrHi, uint16_t AdrLo, uint8_t typ, int laenge, uint8_t bind,
                         bool aEnMask, uint16_t aBitMask, bool aNorm);
    // Appends the word unless it is there already (then nothing changes).
    void insert_adr(uint16_t AdrHi, uint16_t AdrLo, bool status);
    // Enters `words` words of a fixed area; false (journalled, nothing entered)
    // when they do not lie in the PLC images.
    bool insert_area(uint16_t AdrHi, uint16_t AdrLo, int words, bool status);
    // Sorts the address table and sets every variable's `nummer`.
    void create_varadr();

    void SetVarState(int nr, bool state) override;
    void SetAdrState(uint16_t AdrHi, uint16_t AdrLo, bool state);
    // Rebuilds the staged read blocks from the used words.
    void MakeBlocks();
    bool BloeckeGueltig() const { return m_bloeckeGueltig; }
    // The read blocks are rebuilt before the next read.
    void BloeckeVerwerfen() { m_bloeckeGueltig = false; }
    // Copies the read image into the address table (building blocks first
    // when the marks changed).
    bool ReadFromSPS();

    QString getvardata(int nr) const override;
    // Converts the text into the variable's words and sends them. While the
    // PLC link is down nothing changes (NichtVerbunden).
    PlcWriteResult setvardata(int nr, const QString &data) override;
    PlcWriteResult setvardataInFolge(int nr, const QString &data) override;
    // A key's state: while the link is down the value is refused and the
    // field keeps showing the PLC's, but the PLC gets it when the link returns.
    PlcWriteResult setvardataZustand(int nr, const QString &data) override;
    // Writes the variable's words into both images and queues a send order;
    // while the PLC link is down neither. `art`: its place among the pending
    // sends of its words (PlcExchange::send).
    PlcWriteResult WriteVarToSPS(int variable, PlcSchreibart art = PlcSchreibart::Sofort);

    // Words (values) into both images and a send order, each word's bytes
    // ordered as data_send does; `art` as WriteVarToSPS. Without a link neither.
    PlcWriteResult sendValues(uint16_t adrHi, uint16_t adrLo, const uint16_t *values, int words, PlcSchreibart art);

    void settwbdata(const t_wblock &dat) { tbwritedata = dat; }
    // Sends tbwritedata to the transfer block's address.
    PlcWriteResult WriteTransBlock();

    // Exchanges the bytes of each word of Data (value bytes, low byte first)
    // unless SPSChangeByteInWord is on, then copies the words into both images.
    virtual void data_send(uint8_t *Data, uint16_t AdrHi, uint16_t AdrLo, int AnzW);
    // Copies words of the write image into Data, bytes back in value order.
    virtual void data_fetch(uint8_t *Data, uint16_t AdrHi, uint16_t AdrLo, int AnzW);

    int getvarsize(int nr) const override;
    int getvartyp(int nr) const override;
    std::optional<Wertebereich> wertebereich(int nr) const override;
    bool All_Adress_OK() const { return true; }

    t_wblock tbwritedata;
    uint16_t trans_gesendet = 0;

signals:
    // A write found the ring full; its order waits and is sent once an entry is free.
    void writeDeferred(quint16 adrHi, quint16 adrLo, quint16 words);
    // More read blocks were needed than the table holds; `count` are not read.
    void blocksLeftOut(int count);
    // A variable or area lies (partly) outside the PLC images and was left out.
    void addressOutOfImage(quint16 adrHi, quint16 adrLo, int words);
    // The write ring changed (for the debug panel).
    void ringChanged();

private:
    const tVarItem *variable(int nr) const;
    PlcWriteResult schreiben(int nr, const QString &data, PlcSchreibart art);
    void reportOutOfImage(uint16_t AdrHi, uint16_t AdrLo, int words);
    int wordsAvailable(const tVarItem &var, int wanted) const;
    // The variable's values from its first word on, at most `wanted`; their count.
    int valuesOf(const tVarItem &var, int wanted, std::array<uint16_t, 256> &words) const;
    PlcWriteResult queued(PlcWriteResult result, uint16_t adrHi, uint16_t adrLo, int words);
    QString text(const LaufzeitText &lt) const;
    void journal(const LaufzeitText &lt, const QString &insert1, const QString &insert2 = QString());

    tProjekt &m_projekt;
    PlcExchange &m_exchange;
    const TSettings &m_settings;
    const tSprache *m_sprache = nullptr;
    bool m_bloeckeGueltig = false;
    bool m_ringFullReported = false;
};

} // namespace qvx::rt
