/*
 * Reads a record file line by line for its caller, moving the gauge along and reporting lines that
 * were cut for length. Gauge and report are both optional.
 */
#include "Zieldatei.h"

#include "Beendigungssignale.h"
#include "LadeAnzeige.h"
#include "Ladebericht.h"
#include "Paths.h"
#include "udeclare.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace qvx::rt {

namespace {
// The gauge counts in int; sizes and positions beyond its range stay at the int maximum.
int klein(qint64 wert)
{
    return static_cast<int>(std::min<qint64>(wert, std::numeric_limits<int>::max()));
}
} // namespace

bool Zieldatei::oeffnen(const QString &pfad, const QString &name)
{
    m_name = name;
    m_zeilennummer = 0;
    m_zurueck.reset();
    m_datei.setFileName(pfad);
    // On failure the new name is already set, but reader and gauge are left as they were.
    if (!Paths::isRegularFileInside(pfad) || !m_datei.open(QIODevice::ReadOnly))
        return false;
    m_leser.setDevice(&m_datei);
    if (m_anzeige) {
        m_anzeige->setmaxvalue(klein(m_datei.size()));
        m_anzeige->settext(name);
    }
    return true;
}

void Zieldatei::schliessen()
{
    m_leser.setDevice(nullptr);
    m_datei.close();
    if (m_anzeige)
        m_anzeige->fortschrittOff();
}

std::optional<QString> Zieldatei::naechsteZeile()
{
    if (m_zurueck) {
        std::optional<QString> zeile = std::move(m_zurueck);
        // Moving from an optional leaves it engaged, so without the reset the same line would come
        // again and again.
        m_zurueck.reset();
        return zeile;
    }
    // Asked to end: the file counts as read, the start-up ends.
    if (!m_datei.isOpen() || m_leser.atEnd() || Beendigungssignale::angefordert())
        return std::nullopt;
    // Lines given back return above, so they are not counted twice.
    ++m_zeilennummer;
    QString zeile = m_leser.readLine();
    if (m_leser.lastLineCut() && m_bericht)
        m_bericht->zeile(m_name, m_zeilennummer,
                         prozent_zahl_einsetzen(m_bericht->sprachtext(LaufzeitTexte::T20625), 0, 0,
                                                int(RecordLineReader::MaxLineLength)));
    if (m_anzeige)
        m_anzeige->setactvalue(klein(m_leser.bytesRead()));
    return zeile;
}

} // namespace qvx::rt
