#pragma once

#include "tGrundObjekt.h"

#include <QStringList>

#include <optional>

// Pulls the lines of a multi-line record (text list, graphic list) up to its
// end line. Blank lines and comments are skipped. A line that is none of the
// list's own records is reported and skipped, except a line that begins
// another record ("-..."): the list's end line is missing, so the list ends
// there and the line goes back to the caller, or, when the caller cannot take
// it back, is reported. The end of the file ends the list too, and is
// reported: the file was cut off.
class ListenLeser {
public:
    enum Fehler {
        Beschaedigt,  // a record of the list whose fields are damaged
        Unbekannt,    // a line that is no record of the list
        OhneEnde,     // the file ended before the list's end line
    };
    // Told about each line that was skipped; the line is the one read last.
    using Melder = std::function<void(Fehler art)>;
    // Takes back the line that ended the list early.
    using Zurueck = std::function<void(const QString &zeile)>;

    // `ende` are the end lines (a line that holds only one of them, blanks
    // around it allowed); an empty text among them lets a blank line end the
    // list.
    ListenLeser(const LadeProcedure &LadeProc, QStringList ende, Melder melder = {}, Zurueck zurueck = {});

    // The next line that begins with `tag`; nothing at the end of the list.
    std::optional<QString> naechstes(QStringView tag);
    // Reports the line returned last as damaged.
    void beschaedigt();
    // True while no line was skipped and no line was lost.
    bool fehlerfrei() const { return m_fehlerfrei; }

private:
    void melden(Fehler art);
    bool istEnde(const QString &zeile) const;

    const LadeProcedure &m_lade;
    QStringList m_ende;
    Melder m_melder;
    Zurueck m_zurueck;
    bool m_fertig = false;
    bool m_fehlerfrei = true;
};
