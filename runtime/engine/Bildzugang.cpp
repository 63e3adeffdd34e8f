/*
 * Decides whether a picture may be opened, by comparing levels where smaller means higher.
 */
#include "Bildzugang.h"

#include "TBildUmgebung.h"

namespace qvx::rt {

bool bildZugang(bool BildUserAccess, int32_t BildUserLevel, const TBildUmgebung &umgebung)
{
    if (!BildUserAccess)
        return true;
    if (!umgebung.projektHatBenutzer())
        return umgebung.plcEbene() <= BildUserLevel;
    const auto ebene = umgebung.angemeldeteEbene();
    // Without a logged-on level the answer is no; level 2 opens a picture of level 3, level 4 does
    // not.
    return ebene && *ebene <= BildUserLevel;
}

} // namespace qvx::rt
