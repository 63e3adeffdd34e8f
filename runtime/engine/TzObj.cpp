/*
 * Supplies what the picture objects share: reading the common record fields, switching visibility
 * by a variable and painting filled shapes. The reading helpers take their fields in record order
 * from one TFeldLeser, and geladen then keeps its findings and gives the result. Later
 * setschaltvariable compares each new value with the limit that was read. For drawing,
 * flaeche_zeigen has FillPoly paint the area first and adds the outline only if that has not
 * already covered it.
 */
#include "TzObj.h"

#include "ColorValue.h"
#include "Rounding.h"
#include "TFeldLeser.h"
#include "Zeichenstift.h"

#include <QPainter>

#include <limits>

namespace qvx::rt {

namespace {

// Rows from the top, leftmost pixel in the highest bit, a set bit black.
constexpr uint8_t MusterZeilen[12][8] = {
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF}, {0x7F, 0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF},
    {0xE3, 0xC7, 0x8F, 0x1F, 0x3E, 0x7C, 0xF8, 0xF1}, {0xF8, 0x7C, 0x3E, 0x1F, 0x8F, 0xC7, 0xE3, 0xF1},
    {0x2D, 0x96, 0x4B, 0xA5, 0xD2, 0x69, 0xB4, 0x5A}, {0x77, 0x77, 0x00, 0x77, 0x77, 0x77, 0x00, 0x77},
    {0xED, 0xDE, 0x3F, 0x3F, 0xDE, 0xED, 0xF3, 0xF3}, {0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC},
    {0xFF, 0xEF, 0xFF, 0xFE, 0xFF, 0xEF, 0xFF, 0xFE}, {0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF, 0x77}};

// Patterns 0 and 1 need no bitmap, as FillPoly handles them as no brush and a solid brush; from 2
// on the bitmap is used.
constexpr int ErstesMuster = 2;
constexpr int Musteranzahl = 12;

// The pattern bitmap combined with the fill colour: black stays black, white
// takes the fill colour. The last brush of each pattern is kept.
QBrush musterPinsel(int muster, uint32_t fuellfarbe)
{
    struct Eintrag {
        uint32_t farbe = TzObj::clNone;
        QBrush pinsel;
    };
    // One slot per pattern, shared by all objects: two fill colours alternating on the same
    // pattern rebuild the brush each time.
    static std::array<Eintrag, Musteranzahl> zuletzt;
    Eintrag &eintrag = zuletzt[size_t(muster)];
    // The style test catches a slot not yet filled, whose brush is still the default one.
    if (eintrag.farbe != fuellfarbe || eintrag.pinsel.style() == Qt::NoBrush) {
        QImage bild = MusterBitmaps()[size_t(muster)].convertToFormat(QImage::Format_RGB32);
        const QRgb fuellung = ColorValue::toQColor(fuellfarbe).rgb();
        for (int y = 0; y < 8; ++y) {
            // White has all bits set, so the AND yields the fill colour; black has no colour bits
            // and stays black. setPixel detaches the copy, so the shared bitmaps remain unchanged.
            for (int x = 0; x < 8; ++x)
                bild.setPixel(x, y, bild.pixel(x, y) & fuellung);
        }
        eintrag = {fuellfarbe, QBrush(bild)};
    }
    return eintrag.pinsel;
}

} // namespace

const std::array<QImage, 12> &MusterBitmaps()
{
    static const std::array<QImage, 12> bitmaps = [] {
        std::array<QImage, 12> b;
        for (int k = 0; k < Musteranzahl; ++k) {
            QImage bild(8, 8, QImage::Format_RGB32);
            for (int y = 0; y < 8; ++y) {
                // Row 0x7F, for example: x = 0 tests bit 7, which is clear, and becomes white; the
                // other seven pixels become black.
                for (int x = 0; x < 8; ++x)
                    bild.setPixel(x, y, (MusterZeilen[k][y] >> (7 - x)) & 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
            b[size_t(k)] = bild;
        }
        return b;
    }();
    return bitmaps;
}

TzObj::TzObj()
{
    setName(QStringLiteral("TZObj"));
}

bool TzObj::laden(const QString &)
{
    return true;
}

bool TzObj::geladen(const TFeldLeser &leser)
{
    m_ladefehler = leser.fehler();
    m_ausserhalb = leser.ausserhalb();
    return leser.fehlerfrei();
}

void TzObj::kopf_lesen(TFeldLeser &leser)
{
    schaltart = uint16_t(leser.ganzzahl("switching kind"));
    // 1-based in the record; 0 (or a number without a predecessor) is none.
    const int64_t variable = int64_t(leser.ganzzahl("switch variable")) - 1;
    // The subtraction runs in 64 bits, so even the smallest 32-bit number cannot overflow; that
    // one becomes -1. A record value of 5 gives index 4, and 0 gives -1.
    sadresse = variable < std::numeric_limits<int32_t>::min() ? -1 : int32_t(variable);
    grenzwert = leser.ganzzahl("switch limit");
}

void TzObj::stift_lesen(TFeldLeser &leser, bool einsOderDrei)
{
    stiftfarbe = uint32_t(leser.ganzzahl("pen colour"));
    stiftbreite = uint16_t(leser.ganzzahl("pen width"));
    if (einsOderDrei)
        stiftbreite = stiftbreite == 1 ? 1 : 3;
    stiftmuster = uint16_t(leser.ganzzahl("pen pattern"));
}

void TzObj::fuellung_lesen(TFeldLeser &leser)
{
    fuellfarbe = uint32_t(leser.ganzzahl("fill colour"));
    fuellmuster = uint16_t(leser.ganzzahl("fill pattern"));
}

void TzObj::punkte_lesen(TFeldLeser &leser, std::span<QPoint> punkte)
{
    for (QPoint &punkt : punkte) {
        punkt.setX(leser.koordinate("x"));
        punkt.setY(leser.koordinate("y"));
    }
}

QRect TzObj::Zeichenrahmen() const
{
    // A shape draws through its points, whatever its bounds say.
    QRect rahmen = TFigur::Zeichenrahmen();
    const std::span<const QPoint> punkte = Zeichenpunkte();
    if (!punkte.empty()) {
        QRect um(punkte.front(), punkte.front());
        for (const QPoint &p : punkte)
            um |= QRect(p, p);
        rahmen = um.adjusted(-3, -3, 3, 3);
    }
    const int pen = stiftbreite;
    // The pen width is added on every side. Points (10,10) and (20,20) with width 1 span 10 to 20,
    // grow to 7 to 23 and end as 6 to 24, so the redraw area includes the stroke's edges.
    return rahmen.adjusted(-pen, -pen, pen, pen);
}

void TzObj::rahmen_setzen(std::span<const QPoint> punkte)
{
    if (punkte.empty())
        return;
    // Starting from the first point keeps the origin out of the bounds unless a point lies there.
    // Both ends count: x from 10 to 20 gives a width of 11.
    QRect rahmen(punkte.front(), punkte.front());
    for (const QPoint &p : punkte)
        rahmen |= QRect(p, p);
    setLeft(rahmen.left());
    setTop(rahmen.top());
    setWidth(rahmen.width());
    setHeight(rahmen.height());
}

void TzObj::setschaltvariable(double x)
{
    // Kind 0 means not switched: the visibility stays as it was set elsewhere.
    if (schaltart == 0)
        return;
    // The first value is always evaluated, whatever it is.
    if (m_schaltwertGueltig && x == schaltwert)
        return;
    m_schaltwertGueltig = true;
    schaltwert = x;
    bool sichtbar = false;
    switch (schaltart) {
    case 1: sichtbar = x < grenzwert; break;
    case 2: sichtbar = x <= grenzwert; break;
    case 3: sichtbar = x == grenzwert; break;
    case 4: sichtbar = x >= grenzwert; break;
    case 5: sichtbar = x > grenzwert; break;
    case 6: sichtbar = x != grenzwert; break;
    // Kinds 7 and 8 test bits on the rounded numbers. With limit 4, the value 6 shares bit 4, so
    // kind 7 hides the object and kind 8 shows it; the value 3 does the opposite.
    case 7: sichtbar = (Rounding::halfEven(x) & Rounding::halfEven(grenzwert)) == 0; break;
    case 8: sichtbar = (Rounding::halfEven(x) & Rounding::halfEven(grenzwert)) != 0; break;
    default: sichtbar = false; break;
    }
    setVisible(sichtbar);
}

// Returns true only if the outline was drawn in the pen colour itself. With a bitmap pattern the
// outline takes Farbe instead, so the caller still has to draw the real one over it.
bool TzObj::FillPoly(int anzahl, std::span<const QPoint> punkte, uint16_t muster, uint32_t fuell, uint32_t stift)
{
    // The count is limited to the points present, so drawPolygon never reads past the span.
    anzahl = std::min<int>(anzahl, int(punkte.size()));
    if (!Canvas || Farbe == clNone || anzahl <= 0 || muster >= Musteranzahl)
        return false;
    const uint32_t stiftFarbe = muster < ErstesMuster ? stift : Farbe;
    Canvas->setPen(stift == clNone ? QPen(Qt::NoPen) : Zeichenstift::voll(stiftFarbe, stiftbreite));
    if (muster == 0 || fuell == clNone)
        Canvas->setBrush(Qt::NoBrush);
    else if (muster == 1)
        Canvas->setBrush(ColorValue::toQColor(fuell));
    else
        Canvas->setBrush(musterPinsel(muster, fuell));
    Canvas->drawPolygon(punkte.data(), anzahl);
    return stift != clNone && muster < ErstesMuster;
}

void TzObj::flaeche_zeigen(std::span<const QPoint> punkte, bool schliessen)
{
    if (!Canvas || punkte.empty())
        return;
    const int anzahl = int(punkte.size());
    const bool umrissGedeckt = fuellfarbe != clNone && FillPoly(anzahl, punkte, fuellmuster, fuellfarbe, stiftfarbe);
    // FillPoly leaves its own pen on the canvas, so the patterned pen is set after it, and also
    // when no outline follows.
    set_PenStyle();
    if (stiftfarbe == clNone || umrissGedeckt)
        return;
    Canvas->setBrush(Qt::NoBrush);
    // The polygon joins the last point to the first; the polyline leaves that side open.
    if (schliessen)
        Canvas->drawPolygon(punkte.data(), anzahl);
    else
        Canvas->drawPolyline(punkte.data(), anzahl);
}

void TzObj::set_PenStyle()
{
    if (Canvas)
        Canvas->setPen(Zeichenstift::gemustert(stiftfarbe, stiftbreite, stiftmuster));
}

} // namespace qvx::rt
