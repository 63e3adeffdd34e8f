/*
 * Draws a bar whose length follows a value between two limits. laden reads the limits, direction
 * and frame, setwertvariable stores a new value and marks the object as changed, and Zeigen fills
 * the rectangle that balken works out from them.
 */
#include "tbargraf.h"

#include "TFeldLeser.h"

#include <cmath>

namespace qvx::rt {

tbargraf::tbargraf()
{
    setName(QStringLiteral("TBargraf"));
}

bool tbargraf::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    kopf_lesen(leser);
    stift_lesen(leser, true);
    fuellung_lesen(leser);
    punkte_lesen(leser, punkt);
    laufrichtung = uint8_t(leser.ganzzahl("direction"));
    minwert = leser.ganzzahl("minimum");
    maxwert = leser.ganzzahl("maximum");
    eaadresse = variable_aus_feld(leser.ganzzahl("variable"));
    rahmen_setzen(punkt);
    return geladen(leser);
}

void tbargraf::setwertvariable(double wert)
{
    // NaN never equals itself, so a NaN value marks the object as changed on every call.
    if (wert == barwert)
        return;
    barwert = wert;
    setChanged(true);
}

std::optional<std::array<QPoint, 2>> tbargraf::balken() const
{
    const int x1 = int16_t(fleft), y1 = int16_t(ftop);
    const int x2 = int16_t(fleft + fwidth), y2 = int16_t(ftop + fheight);
    double v = barwert, lo = minwert, hi = maxwert;
    // Limits in falling order are mirrored by negating all three numbers. With minimum 100,
    // maximum 0 and value 25 this gives -100, 0 and -25, so the share is 0.75.
    if (hi < lo) {
        v = -v;
        lo = -lo;
        hi = -hi;
    }
    if (std::isnan(v) || v < lo)
        v = lo;
    if (v > hi)
        v = hi;
    // Equal limits would divide by zero, so the bar is empty then.
    const double anteil = hi == lo ? 0.0 : (v - lo) / (hi - lo);
    auto laenge = [anteil](int ausdehnung) { return ausdehnung * anteil; };
    switch (laufrichtung) {
    case 0: return std::array{QPoint(x1, y1), QPoint(x1 + int(std::trunc(laenge(x2 - x1))), y2)};
    case 1: return std::array{QPoint(x1, int(std::trunc(y1 + laenge(y2 - y1)))), QPoint(x2, y1)};
    // The extent is negative here, so the bar grows leftwards from the right edge.
    case 2: return std::array{QPoint(x2, y1), QPoint(int(std::trunc(x2 + laenge(x1 - x2))), y2)};
    case 3: return std::array{QPoint(x1, int(std::trunc(y2 + laenge(y1 - y2)))), QPoint(x2, y2)};
    default: return std::nullopt;
    }
}

void tbargraf::Zeigen()
{
    merkwert = barwert;
    if (!fvisible || !Canvas)
        return;
    const auto b = balken();
    if (!b)
        return;
    const auto [a, e] = *b;
    const QPoint ecken[5] = {{a.x(), a.y()}, {e.x(), a.y()}, {e.x(), e.y()}, {a.x(), e.y()}, {a.x(), a.y()}};
    FillPoly(5, ecken, fuellmuster, fuellfarbe, stiftfarbe);
}

} // namespace qvx::rt
