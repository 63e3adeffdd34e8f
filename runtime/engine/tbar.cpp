#include "tbar.h"

#include "TFeldLeser.h"

#include <QPainter>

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
    if (!fvisible || !Canvas)
        return;
    if (fuellfarbe != clNone)
        FillPoly(5, punkt, fuellmuster, fuellfarbe, stiftfarbe);
    set_PenStyle();
    if (stiftfarbe != clNone)
        Canvas->drawPolyline(punkt.data(), int(punkt.size()));
}

} // namespace qvx::rt
