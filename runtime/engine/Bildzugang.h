#pragma once

#include <cstdint>

namespace qvx::rt {

class TBildUmgebung;

// Whether the operator may call a picture: a picture without user access
// always; a protected one when the logged-on user's level is at most the
// picture's (a smaller number is a higher level), and in a project without
// users when the PLC's level is. Soft keys, touch keys and the debug panel
// ask the same.
bool bildZugang(bool BildUserAccess, int32_t BildUserLevel, const TBildUmgebung &umgebung);

} // namespace qvx::rt
