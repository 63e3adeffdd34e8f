/*
 * Draws a polygon either directly or from a kept image of an earlier drawing. zeichnen compares a
 * key of everything that shapes the result with the last one: a new key drops the image and draws
 * directly, a repeated key builds the image through anlegen and from then on only copies it. All
 * instances share one byte counter, which anlegen raises and freigeben lowers.
 */
#include "Flaechenbild.h"

#include "tGrObjekt.h"

#include <QPainter>

#include <atomic>

namespace {

// Down to a multiple of 8, so that the pattern tiles of the kept picture
// line up with the sheet's whatever the painter does with the brush origin.
int achtAbwaerts(int wert)
{
    // Plain division rounds towards zero, so negative values are rounded up in magnitude first: 13
    // gives 8, -3 gives -8 and -8 stays -8.
    return wert >= 0 ? wert / 8 * 8 : -((-wert + 7) / 8 * 8);
}

std::atomic<qint64> belegteBytes{0};

} // namespace

Flaechenbild &Flaechenbild::operator=(const Flaechenbild &)
{
    // The target's own image no longer fits and its bytes must leave the shared counter. With the
    // key cleared as well, the next drawing starts over.
    freigeben();
    m_schluessel = {};
    return *this;
}

Flaechenbild::~Flaechenbild()
{
    freigeben();
}

qint64 Flaechenbild::belegt()
{
    return belegteBytes;
}

void Flaechenbild::freigeben()
{
    // The size has to be read before the image is replaced, or the counter would never go down.
    if (m_gueltig)
        belegteBytes -= m_bild.sizeInBytes();
    m_gueltig = false;
    m_bild = QImage();
}

bool Flaechenbild::Schluessel::operator==(const Schluessel &s) const
{
    return pen.Color == s.pen.Color && pen.Width == s.pen.Width && pen.Style == s.pen.Style && pen.Mode == s.pen.Mode
        && brushFarbe == s.brushFarbe && brushStil == s.brushStil && muster == s.muster && fuell == s.fuell
        && stift == s.stift && punkte == s.punkte;
}

bool Flaechenbild::geeignet(TCanvas &blatt)
{
    const QPainter &maler = blatt.painter();
    // The key holds only the brush's colour and style, so a brush with a bitmap could not be told
    // apart from another.
    return blatt.Pen.Mode == TCanvas::pmCopy && blatt.Brush.Bitmap.isNull() && maler.isActive() && maler.device()
        && maler.device()->devType() == QInternal::Image && maler.worldTransform().isIdentity();
}

bool Flaechenbild::anlegen(TCanvas &blatt)
{
    const Schluessel &schluessel = m_schluessel;
    if (schluessel.punkte.empty())
        return false;
    // The margin leaves room for the stroke outside the points. With points from (10,10) to
    // (50,30) and pen width 1 it is 3: the rectangle starts at (7,7), is moved to (0,0) and
    // measures 54 x 34 pixels.
    const int rand = std::max(blatt.Pen.Width, 1) + 2;
    QRect r(schluessel.punkte.front(), schluessel.punkte.front());
    for (const QPoint &p : schluessel.punkte)
        r |= QRect(p, p);
    r.adjust(-rand, -rand, rand, rand);
    r.setLeft(achtAbwaerts(r.left()));
    r.setTop(achtAbwaerts(r.top()));
    const qint64 flaeche = qint64(r.width()) * r.height();
    // Four bytes per pixel, as in the ARGB32 format below.
    if (flaeche > GroessteFlaeche || belegteBytes + flaeche * 4 > Gesamtbytes)
        return false;
    m_bild = QImage(r.size(), QImage::Format_ARGB32_Premultiplied);
    m_bild.fill(Qt::transparent);
    QPainter maler(&m_bild);
    maler.translate(-r.topLeft());
    TCanvas leinwand(maler);
    leinwand.Pen = blatt.Pen;
    leinwand.Brush = blatt.Brush;
    leinwand.Font = blatt.Font;
    tGrObjekt::polygon(leinwand, schluessel.muster, schluessel.fuell, schluessel.stift, schluessel.punkte);
    maler.end();
    // What the polygon call left in pen and brush is kept too, so that zeichnen can restore it
    // when it only copies the image.
    m_penNach = leinwand.Pen;
    m_brushNach = leinwand.Brush;
    m_ort = r.topLeft();
    m_gueltig = true;
    belegteBytes += m_bild.sizeInBytes();
    ++m_angelegt;
    return true;
}

void Flaechenbild::zeichnen(TCanvas &blatt, uint16_t muster, uint32_t fuell, uint32_t stift, const pointarray &punkte)
{
    if (!geeignet(blatt)) {
        tGrObjekt::polygon(blatt, muster, fuell, stift, punkte);
        return;
    }
    Schluessel schluessel{punkte, blatt.Pen, blatt.Brush.Color, blatt.Brush.Style, muster, fuell, stift};
    if (!(schluessel == m_schluessel)) {
        m_schluessel = std::move(schluessel);
        freigeben();
        tGrObjekt::polygon(blatt, muster, fuell, stift, punkte);
        return;
    }
    if (!m_gueltig && !anlegen(blatt)) {
        tGrObjekt::polygon(blatt, muster, fuell, stift, punkte);
        return;
    }
    QPainter &maler = blatt.painter();
    maler.setCompositionMode(QPainter::CompositionMode_SourceOver);
    maler.drawImage(m_ort, m_bild);
    blatt.Pen = m_penNach;
    blatt.Brush = m_brushNach;
}
