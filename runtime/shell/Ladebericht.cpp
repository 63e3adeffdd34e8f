/*
 * Collects the problems met while loading: zeile() and melden() both end in eintragen(), which
 * counts each one, keeps a capped selection and writes to the journal, and text() builds the
 * operator's message from the selection and the count.
 */
#include "Ladebericht.h"

#include "TBetriebsMeldungen.h"
#include "tSprache.h"
#include "udeclare.h"

namespace qvx::rt {

Ladebericht::Ladebericht(TBetriebsMeldungen *journal, const tSprache *sprache)
    : m_journal(journal)
    , m_sprache(sprache)
{
}

QString Ladebericht::sprachtext(const LaufzeitText &lt) const
{
    return m_sprache ? m_sprache->GT(lt) : lt.standardText();
}

void Ladebericht::zeile(const QString &datei, int zeilennummer, const QString &was)
{
    QString text = prozent_text_einsetzen(sprachtext(LaufzeitTexte::T20601), datei);
    text = prozent_zahl_einsetzen(text, 0, 0, zeilennummer);
    eintragen(m_zeilen, prozent_text_einsetzen(text, was));
}

void Ladebericht::melden(const QString &was)
{
    eintragen(m_dateien, was);
}

void Ladebericht::eintragen(QStringList &liste, const QString &was)
{
    ++m_anzahl;
    // Both lists share the limit of twelve. Once it is reached, a file problem pushes out the
    // newest line problem, while a line problem is only counted.
    if (m_dateien.size() + m_zeilen.size() < MaxZeilen)
        liste << was;
    else if (&liste == &m_dateien && !m_zeilen.isEmpty()) {
        m_zeilen.removeLast();  // a problem of a whole file matters more than one of a line
        liste << was;
    }
    // The journal has its own limit: a line problem that comes 13th is left out of the message but
    // still gets its journal entry.
    if (m_journal && m_anzahl <= MaxJournal)
        m_journal->insert(datum_text(), zeit_text(), sprachtext(LaufzeitTexte::T20005),
                          sprachtext(LaufzeitTexte::T20003), was);
}

void Ladebericht::keineBilder()
{
    if (m_ohneBilder)
        return;
    m_ohneBilder = true;
    melden(sprachtext(LaufzeitTexte::T20606));
}

QStringList Ladebericht::zeilen() const
{
    return m_dateien + m_zeilen;
}

QString Ladebericht::text() const
{
    const QStringList gelistet = zeilen();
    QStringList zeilen{sprachtext(LaufzeitTexte::T20600)};
    zeilen << gelistet;
    // 15 problems with 12 listed put 3 into the closing line.
    if (m_anzahl > gelistet.size())
        zeilen << prozent_zahl_einsetzen(sprachtext(LaufzeitTexte::T20610), 0, 0, m_anzahl - gelistet.size());
    return zeilen.join(QLatin1Char('\n'));
}

} // namespace qvx::rt
