#pragma once

#include <QString>

#include <cstdint>

namespace qvx::rt {

// One runtime user as the PLC areas see it: the name and the number sent to the PLC.
struct tUserItem {
    QString Benutzername;
    int32_t Kennung = 0;
};

} // namespace qvx::rt
