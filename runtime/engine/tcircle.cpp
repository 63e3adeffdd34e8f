/*
 * Reads a closed curve from its record and draws it as an area while visible.
 */
#include "tcircle.h"

#include "TFeldLeser.h"


namespace qvx::rt {

tcircle::tcircle()
{
    setName(QStringLiteral("TCircle"));
}

bool tcircle::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    kopf_lesen(leser);
    stift_lesen(leser);
    fuellung_lesen(leser);
    punkte_lesen(leser, punkt);
    // Done before the frame is set, so that the outline ends where it began.
    punkt.back() = punkt.front();
    rahmen_setzen(punkt);
    return geladen(leser);
}

void tcircle::Zeigen()
{
    if (fvisible)
        flaeche_zeigen(punkt, false);
}

} // namespace qvx::rt
