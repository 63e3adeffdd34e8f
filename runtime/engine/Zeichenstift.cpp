/*
 * Builds solid pens and, on top of them, dashed ones, so colour, width and the no-pen case are
 * decided in one place.
 */
#include "Zeichenstift.h"

#include "ColorValue.h"

namespace qvx::rt::Zeichenstift {

namespace {
constexpr uint32_t KeineFarbe = ColorValue::None;
}

QPen voll(uint32_t farbe, int breite)
{
    if (farbe == KeineFarbe)
        return QPen(Qt::NoPen);
    QPen stift(ColorValue::toQColor(farbe), std::max(breite, 1));
    if (breite > 1) {
        stift.setCapStyle(Qt::RoundCap);
        stift.setJoinStyle(Qt::RoundJoin);
    } else {
        stift.setCapStyle(Qt::FlatCap);
        stift.setJoinStyle(Qt::MiterJoin);
    }
    return stift;
}

QPen gemustert(uint32_t farbe, int breite, int muster)
{
    QPen stift = voll(farbe, breite);
    if (stift.style() == Qt::NoPen || muster < 1 || muster > 3)
        return stift;
    // Dash lengths count in pen widths.
    const qreal b = std::max(breite, 1);
    switch (muster) {
    // Dividing by the width cancels Qt's scaling: at width 3 a dash of 1/3 comes out one pixel
    // long.
    case 1: stift.setDashPattern({1 / b, 1 / b}); break;
    case 2: stift.setDashPattern({1 / b, 1 / b, 2 / b, 1 / b}); break;
    default: stift.setDashPattern({2 / b, 1 / b}); break;
    }
    // The round caps of a wide solid pen would reach into the one-pixel gaps and close them.
    stift.setCapStyle(Qt::FlatCap);
    return stift;
}

} // namespace qvx::rt::Zeichenstift
