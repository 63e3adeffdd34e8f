#pragma once

#include <QString>

namespace qvx::rt {

// One entry of the alarm history.
struct tHistoryRecord {
    QString Datum;      // as datum_text writes it
    QString Zeit;       // as zeit_text writes it
    bool Art = false;   // true: the alarm came; false: it went
    QString AlarmText;  // in the ANSI code page
    bool operator==(const tHistoryRecord &) const = default;
};

} // namespace qvx::rt
