#include "tcircle.h"

#include "TFeldLeser.h"

#include <QPainter>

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
    punkt.back() = punkt.front();
    rahmen_setzen(punkt);
    return geladen(leser);
}

void tcircle::Zeigen()
{
    if (!fvisible || !Canvas)
        return;
    if (fuellfarbe != clNone)
        FillPoly(Punktanzahl, punkt, fuellmuster, fuellfarbe, stiftfarbe);
    set_PenStyle();
    if (stiftfarbe != clNone)
        Canvas->drawPolyline(punkt.data(), Punktanzahl);
}

} // namespace qvx::rt
