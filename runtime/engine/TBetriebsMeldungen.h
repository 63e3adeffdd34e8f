#pragma once

#include "TListenAnsicht.h"
#include "tMeldungItem.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>


namespace qvx::rt {

class tSprache;

// The operating-message journal: at most 2000 entries, newest first, kept in
// "\history\Meldung.log" (UTF-8, one "-Message(" record per line). The file is
// read at the first use and written whole after every change, so an entry is
// on disk once insert returns. A file that cannot be read leaves the journal
// working in memory only and untouched on disk; a file with damaged lines is
// read as far as it is sound and its original is kept beside it before it is
// first rewritten. insert may be called from any thread.
class TBetriebsMeldungen : public TListenAnsicht {
public:
    static constexpr int MaxEintraege = 2000;
    static constexpr int Zeilenhoehe = 25;
    static constexpr int MaxZeichen = 255;

    // Journals the start of the runtime (always, whatever AccessHistory says).
    TBetriebsMeldungen();
    TBetriebsMeldungen(const TBetriebsMeldungen &) = delete;
    TBetriebsMeldungen &operator=(const TBetriebsMeldungen &) = delete;
    virtual ~TBetriebsMeldungen();

    // Adds an entry at the top (nothing while the setting AccessHistory is off).
    virtual void insert(const QString &datum, const QString &Zeit, const QString &art, const QString &Besitzer,
                        const QString &msg);
    // The number of entries; reads the file first when it has not been read.
    virtual int Anzahl() const;
    int Count() const { return Anzahl(); }

    // Reads the file (creating it empty when missing); false on an input error.
    bool Load();
    // Writes every entry; false on an output error.
    bool Save();
    // Erases the file and the entries.
    void DeleteAll();
    bool geladen() const;
    // A copy of the entries, newest first.
    std::vector<tMeldungItem> eintraege() const;
    // The path of "Meldung.log" below the runtime's history folder.
    static QString dateiname();
    // Where the original of a damaged file was kept ("" when none was).
    QString defekteKopie() const;

    // ---- the view ----
    void setSprache(const tSprache *sprache) { m_sprache = sprache; }
    // The caption of the message panel; none: the journal is not painted.
    std::function<void(const QString &)> Panel;
    const QImage &MeldungBitmap() const { return m_bild; }
    void UpdateDisplay();

    // Key codes 324 (up) and 327 (down) scroll by a row and are consumed (set to 0).
    void MeldungenHandle(uint16_t &action);

protected:
    void neuMalen() override { UpdateDisplay(); }

private:
    void eintragen(const QString &datum, const QString &Zeit, const QString &art, const QString &Besitzer,
                   const QString &msg);
    bool laden();
    bool speichern();
    void begrenzen();
    int gesamthoehe() const;
    void zeileMalen(class QPainter &maler, const tMeldungItem &eintrag, int y);
    QString text(const struct LaufzeitText &lt) const;

    mutable std::recursive_mutex m_mutex;
    mutable std::vector<tMeldungItem> m_eintraege;
    mutable bool m_geladen = false;
    mutable QString m_defekteKopie;
    const tSprache *m_sprache = nullptr;
    bool m_malen = false;
};

} // namespace qvx::rt
