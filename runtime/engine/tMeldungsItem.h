#pragma once

#include <QString>
#include <cstdint>

namespace qvx::rt {

// One operating-message text of the project.
struct tMeldungsItem {
    uint16_t RefWert = 0;  // message number
    QString Meldung;       // at most 200 characters
};

} // namespace qvx::rt
