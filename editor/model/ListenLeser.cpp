/*
 * Each call of naechstes pulls lines from the loader until one carries the wanted tag or the list
 * ends. Once ended, m_fertig keeps later calls from reading on, so the lines that follow remain
 * for the caller.
 */
#include "ListenLeser.h"

#include "RecordFields.h"

namespace {
// Blank lines and comments carry no data.
bool ohneDaten(const QString &zeile)
{
    const QString rest = zeile.trimmed();
    return rest.isEmpty() || rest.startsWith(QLatin1Char(';'));
}
} // namespace

// Only a reference to LadeProc is kept; the caller's object must outlive this reader.
ListenLeser::ListenLeser(const LadeProcedure &LadeProc, QStringList ende, Melder melder, Zurueck zurueck)
    : m_lade(LadeProc)
    , m_ende(std::move(ende))
    , m_melder(std::move(melder))
    , m_zurueck(std::move(zurueck))
{
}

bool ListenLeser::istEnde(const QString &zeile) const
{
    return m_ende.contains(zeile.trimmed());
}

std::optional<QString> ListenLeser::naechstes(QStringView tag)
{
    while (!m_fertig && m_lade) {
        const std::optional<QString> zeile = m_lade();
        if (!zeile) {
            melden(OhneEnde);
            break;
        }
        // Tested before blank lines are skipped, or an empty end text could never match.
        if (istEnde(*zeile))
            break;
        if (ohneDaten(*zeile))
            continue;
        if (RecordFields::isRecord(*zeile, tag))
            return zeile;
        // Reached only when the tag did not match, so a list whose own records begin with "-" is
        // still read.
        if (zeile->trimmed().startsWith(QLatin1Char('-'))) {
            // The end line is missing: the list ends before this record.
            m_fertig = true;
            if (m_zurueck)
                m_zurueck(*zeile);
            else
                melden(Unbekannt);
            return std::nullopt;
        }
        melden(Unbekannt);
    }
    m_fertig = true;
    return std::nullopt;
}

void ListenLeser::beschaedigt()
{
    melden(Beschaedigt);
}

void ListenLeser::melden(Fehler art)
{
    m_fehlerfrei = false;
    if (m_melder)
        m_melder(art);
}
