#pragma once

#include <QString>

namespace qvx::rt {

// One earlier coming of an active alarm.
struct TPastAlarmObj {
    QString Datum;    // "dd.mm.yy"
    QString UhrZeit;  // "hh:mm:ss"
};

} // namespace qvx::rt
