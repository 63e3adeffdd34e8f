#pragma once

#include <QString>

namespace qvx::rt {

// One entry of the operating-message journal.
struct tMeldungItem {
    QString Datum;     // as datum_text writes it
    QString Zeit;      // as zeit_text writes it
    QString Art;       // kind
    QString Besitzer;  // who caused it
    QString Meldung;
    bool operator==(const tMeldungItem &) const = default;
};

} // namespace qvx::rt
