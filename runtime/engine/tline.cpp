/*
 * Loads a two-point line from its record and draws it in a solid pen.
 */
#include "tline.h"

#include "TFeldLeser.h"
#include "Zeichenstift.h"

#include <QPainter>

namespace qvx::rt {

tline::tline()
{
    setName(QStringLiteral("TLine"));
}

bool tline::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    kopf_lesen(leser);
    stift_lesen(leser);
    punkte_lesen(leser, punkt);
    const int rand = stiftbreite / 2;
    setLeft(std::min(punkt[0].x(), punkt[1].x()) - rand);
    setTop(std::min(punkt[0].y(), punkt[1].y()) - rand);
    // Reads fleft as just set, so setLeft must come first: x 10 and 30 with a pen of 3 give left 9
    // and width 24.
    setWidth(std::max(punkt[0].x(), punkt[1].x()) + stiftbreite - fleft);
    setHeight(std::max(punkt[0].y(), punkt[1].y()) + stiftbreite - ftop);
    return geladen(leser);
}

void tline::Zeigen()
{
    if (!fvisible || !Canvas || stiftfarbe == clNone)
        return;
    Canvas->setPen(Zeichenstift::voll(stiftfarbe, stiftbreite));
    Canvas->drawLine(punkt[0], punkt[1]);
}

} // namespace qvx::rt
