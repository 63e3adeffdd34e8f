#pragma once

#include <QString>
#include <QStringList>

#include "LaufzeitText.h"

namespace qvx::rt {

class TBetriebsMeldungen;
class tSprache;

// What went wrong while the project was loaded: damaged or unknown records,
// pictures that could not be read, bitmaps that are missing. Every problem
// goes into the journal at once; the start-up shows them in one message
// when the main form is up.
class Ladebericht {
public:
    // At most this many problems are listed in the message; the rest are counted.
    static constexpr int MaxZeilen = 12;
    // At most this many go into the journal (a file of garbage has no end of them).
    static constexpr int MaxJournal = 100;

    explicit Ladebericht(TBetriebsMeldungen *journal = nullptr, const tSprache *sprache = nullptr);

    // A problem with a line of a file ("PROJECT.RUN", line 12: ...).
    void zeile(const QString &datei, int zeilennummer, const QString &was);
    // A problem of a whole file or of the project; listed before those of lines.
    void melden(const QString &was);
    void keineBilder();

    bool leer() const { return m_anzahl == 0; }
    int anzahl() const { return m_anzahl; }
    bool ohneBilder() const { return m_ohneBilder; }
    // The problems listed: those of files, then those of lines (at most MaxZeilen in all).
    QStringList zeilen() const;
    // The message for the operator: a headline, the problems, the count of the rest.
    QString text() const;
    // A text in the runtime's language.
    QString sprachtext(const LaufzeitText &lt) const;

private:

    TBetriebsMeldungen *m_journal;
    const tSprache *m_sprache;
    void eintragen(QStringList &liste, const QString &was);

    QStringList m_dateien;
    QStringList m_zeilen;
    int m_anzahl = 0;
    bool m_ohneBilder = false;
};

} // namespace qvx::rt
