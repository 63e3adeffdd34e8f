#pragma once

#include <QString>

namespace qvx::rt::Treibertabelle {

// treiber_name: the name of a driver id, padded with blanks to 28 characters
// (the two Anybus gateways keep their longer names); "Unknown driver" for an
// id the table does not know.
QString treiber_name(int driverId);

} // namespace qvx::rt::Treibertabelle
