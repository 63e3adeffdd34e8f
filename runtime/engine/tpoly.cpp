/*
 * Loads a polygon with a variable number of points and passes only the points in use to the bounds
 * and the drawing.
 */
#include "tpoly.h"

#include "TFeldLeser.h"


namespace qvx::rt {

tpoly::tpoly()
{
    setName(QStringLiteral("TPoly"));
}

bool tpoly::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    kopf_lesen(leser);
    stift_lesen(leser, true);
    fuellung_lesen(leser);
    // Points beyond the 51 kept are left unread.
    const int32_t anzahl = leser.ganzzahl("number of points");
    if (anzahl < 0)
        leser.vermerken("number of points", QStringLiteral("is negative"));
    // The clamp keeps first() inside the array: a count of 60 becomes 51, and -3 becomes 0 with an
    // empty span.
    anzpunkte = uint16_t(std::clamp(anzahl, 0, MaxPunkte));
    const std::span<QPoint> gelesen = std::span(punkt).first(anzpunkte);
    punkte_lesen(leser, gelesen);
    rahmen_setzen(gelesen);
    return geladen(leser);
}

void tpoly::Zeigen()
{
    if (fvisible)
        flaeche_zeigen(std::span(punkt).first(anzpunkte), true);
}

} // namespace qvx::rt
