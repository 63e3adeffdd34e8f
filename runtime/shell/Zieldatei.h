#pragma once

#include "RecordLineReader.h"

#include <QFile>
#include <QString>

#include <optional>

namespace qvx::rt {

class LadeAnzeige;
class Ladebericht;

// One target record file as its reader goes through it: lines numbered from
// 1, a line that can be given back, and the start window's gauge following
// the read position.
class Zieldatei {
public:
    explicit Zieldatei(LadeAnzeige *anzeige = nullptr, Ladebericht *bericht = nullptr)
        : m_anzeige(anzeige), m_bericht(bericht)
    {
    }

    // Opens the file; the gauge gets its size and `name` as its text. False
    // when it cannot be opened (a folder, missing, no rights).
    bool oeffnen(const QString &pfad, const QString &name);
    // Closes it and hides the gauge.
    void schliessen();

    // The next line (a line given back first); nothing at the end.
    std::optional<QString> naechsteZeile();
    // The next call returns this line again.
    void zurueckgeben(const QString &zeile) { m_zurueck = zeile; }

    int zeilennummer() const { return m_zeilennummer; }
    const QString &name() const { return m_name; }

private:
    LadeAnzeige *m_anzeige;
    Ladebericht *m_bericht;
    QFile m_datei;
    RecordLineReader m_leser;
    std::optional<QString> m_zurueck;
    QString m_name;
    int m_zeilennummer = 0;
};

} // namespace qvx::rt
