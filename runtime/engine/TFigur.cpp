/*
 * Holds the position, colours, selection mark and mouse drag of a drawable and records in fchanged
 * when it needs redrawing. Setters raise the flag only for a new value, while SetPos and
 * PosVersetzenNach raise it in any case; Paint draws and then clears it. A drag runs from
 * HMouseDown through HMouseMove to HMouseUp, with MausL and the last mouse position as shared
 * state.
 */
#include "TFigur.h"

#include "Zeichenstift.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace qvx::rt {

TFigur::TFigur() : m_name(QStringLiteral("TFigur"))
{
    // fvisible starts as false, so this call also raises fchanged and a new drawable counts as
    // changed.
    setVisible(true);
}

TFigur::~TFigur() = default;

QRect TFigur::Zeichenrahmen() const
{
    // The focus frame's pen of 3 and rounding of outlines reach past the bounds.
    constexpr int Rand = 3;
    // The far edge belongs to the drawable, hence the 1 added: left 10 and width 20 give an area
    // from 7 that is 27 wide. Negative sizes count as 0.
    return QRect(fleft, ftop, std::max(fwidth, 0) + 1, std::max(fheight, 0) + 1).adjusted(-Rand, -Rand, Rand, Rand);
}

void TFigur::setVisible(bool wert)
{
    if (wert != fvisible) {
        fvisible = wert;
        fchanged = true;
    }
}

void TFigur::setEditMode(bool wert)
{
    fEditMode = wert;
}

void TFigur::setTop(int32_t wert)
{
    if (wert != ftop) {
        ftop = wert;
        fchanged = true;
    }
}

void TFigur::setLeft(int32_t wert)
{
    if (wert != fleft) {
        fleft = wert;
        fchanged = true;
    }
}

void TFigur::setHeight(int32_t wert)
{
    if (wert != fheight) {
        fheight = wert;
        fchanged = true;
    }
}

void TFigur::setWidth(int32_t wert)
{
    if (wert != fwidth) {
        fwidth = wert;
        fchanged = true;
    }
}

void TFigur::setChanged(bool wert)
{
    fchanged = wert;
}

void TFigur::SetPos(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Takes two opposite corners in either order: (50, 40) and (10, 90) give left 10, top 40,
    // width 40 and height 50.
    setLeft(std::min(x1, x2));
    setTop(std::min(y1, y2));
    setWidth(std::abs(x1 - x2));
    setHeight(std::abs(y1 - y2));
    fchanged = true;
}

void TFigur::SetFarbe(uint32_t farbe)
{
    if (farbe != Farbe) {
        Farbe = farbe;
        fchanged = true;
    }
}

void TFigur::SetFuellFarbe(uint32_t farbe)
{
    if (farbe != Fuellfarbe) {
        Fuellfarbe = farbe;
        fchanged = true;
    }
}

bool TFigur::Getroffen(int32_t x, int32_t y) const
{
    // The sums are made in 64 bits, so a large position plus size cannot overflow.
    return fleft <= x && x <= int64_t(fleft) + fwidth && ftop <= y && y <= int64_t(ftop) + fheight;
}

void TFigur::PosVersetzenUm(int32_t dx, int32_t dy)
{
    if (dx != 0 || dy != 0) {
        setLeft(fleft + dx);
        setTop(ftop + dy);
        fchanged = true;
    }
}

void TFigur::PosVersetzenNach(int32_t x, int32_t y)
{
    setLeft(x);
    setTop(y);
    fchanged = true;
}

void TFigur::Paint(QPainter *canvas)
{
    SetCanvas(canvas);
    Zeigen();
    if (markiert)
        ZeigeMarkierng();
    // Cleared last, so a change made while drawing does not ask for another redraw.
    fchanged = false;
}

void TFigur::ZeigeMarkierng()
{
    // A hidden drawable loses its mark here, so it does not come back marked when shown again.
    if (!fvisible) {
        markiert = false;
        return;
    }
    if (!Canvas)
        return;
    // Dotted: every other pixel black, the gaps white.
    Canvas->setPen(Zeichenstift::gemustert(0, 1, 1));
    Canvas->setBackground(Qt::white);
    Canvas->setBackgroundMode(Qt::OpaqueMode);
    Canvas->setBrush(Qt::NoBrush);
    const QPoint ecken[] = {{fleft, ftop}, {fleft + fwidth, ftop}, {fleft + fwidth, ftop + fheight},
                            {fleft, ftop + fheight}, {fleft, ftop}};
    Canvas->drawPolyline(ecken, 5);
    // Put back so that later patterned lines and text on this painter do not get the white
    // background.
    Canvas->setBackgroundMode(Qt::TransparentMode);
}

void TFigur::SchalteMarkierng(bool markierung)
{
    // While hidden, the mark can be neither set nor cleared here.
    if (markierung != markiert && fvisible) {
        markiert = markierung;
        fchanged = true;
    }
}

bool TFigur::HMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int32_t x, int32_t y)
{
    if (!fvisible || !Getroffen(x, y))
        return false;
    MausX = x;
    Mausy = y;
    MausL = true;
    return true;
}

bool TFigur::HMouseMove(Qt::KeyboardModifiers, int32_t x, int32_t y)
{
    if (!MausL || !markiert)
        return false;
    // Moves by the distance since the last event: a press at x 100 and moves to 104 and 106 shift
    // by 4, then by 2. Without updating MausX and Mausy the steps would add up wrongly.
    PosVersetzenUm(x - MausX, y - Mausy);
    MausX = x;
    Mausy = y;
    return true;
}

bool TFigur::HMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int32_t x, int32_t y)
{
    MausX = x;
    Mausy = y;
    // Read before it is cleared, to report whether the press began on this drawable. There is no
    // hit test, so a release outside also ends the drag.
    const bool warGedrueckt = MausL;
    MausL = false;
    return warGedrueckt;
}

} // namespace qvx::rt
