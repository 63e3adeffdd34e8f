/*
 * Converts the 1-based variable numbers of records to 0-based ones: 1 gives 0, 65535 gives 65534,
 * 65536 gives -1.
 */
#include "TzWertObjekt.h"

namespace qvx::rt {

TzWertObjekt::~TzWertObjekt() = default;

int32_t TzWertObjekt::variable_aus_feld(int32_t feld)
{
    constexpr int32_t Keine = 0xFFFF;
    return feld >= 1 && feld <= Keine ? feld - 1 : -1;
}

} // namespace qvx::rt
