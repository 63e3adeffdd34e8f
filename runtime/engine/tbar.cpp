/*
 * Loads a rectangle's fields in record order, closes its outline by repeating the first corner,
 * and draws it only while it is visible.
 */
#include "tbar.h"

#include "TFeldLeser.h"


namespace qvx::rt {

tbar::tbar()
{
    setName(QStringLiteral("TBar"));
}

bool tbar::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    kopf_lesen(leser);
    stift_lesen(leser);
    fuellung_lesen(leser);
    punkte_lesen(leser, std::span(punkt).first(4));
    punkt[4] = punkt[0];
    rahmen_setzen(std::span(punkt).first(4));
    return geladen(leser);
}

void tbar::Zeigen()
{
    if (fvisible)
        flaeche_zeigen(punkt, false);
}

} // namespace qvx::rt
