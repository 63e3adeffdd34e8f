/*
 * Translates a pen, a brush and integer coordinates into QPainter calls. Callers set the public
 * Pen and Brush directly, and LineTo, Polygon, Rectangle and Ellipse bring the painter up to date
 * through apply before they draw. qpen and qbrush keep the last converted objects and compare
 * fields to decide whether to convert again. MoveTo and LineTo share m_pos, so a chain of lines is
 * one MoveTo followed by LineTo calls.
 */
#include "TCanvas.h"

#include "ColorValue.h" // platform

#include <QPainter>

using qvx::ColorValue::None;
using qvx::ColorValue::toQColor;

namespace {

// Dash lengths in pixels of the thin dotted and dashed pens.
QList<qreal> dashes(TCanvas::TPenStyle style)
{
    // Qt counts dash lengths in pen widths, so they equal pixels only at width 1; pen() uses them
    // for no wider pen.
    switch (style) {
    case TCanvas::psDash: return {18, 6};
    case TCanvas::psDot: return {3, 3};
    case TCanvas::psDashDot: return {9, 6, 3, 6};
    case TCanvas::psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

QPainter::CompositionMode mode(TCanvas::TPenMode m)
{
    switch (m) {
    case TCanvas::pmXor: return QPainter::RasterOp_SourceXorDestination;
    case TCanvas::pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

QPen pen(const TCanvas::TPen &p)
{
    if (p.Style == TCanvas::psClear || p.Color == None)
        return Qt::NoPen;
    QPen result(toQColor(p.Color));
    result.setWidth(p.Width <= 1 ? 1 : p.Width);
    // A flat cap does not cover the end point, which is how a thin line loses its last pixel.
    result.setCapStyle(Qt::FlatCap);
    result.setJoinStyle(Qt::MiterJoin);
    const QList<qreal> d = dashes(p.Style);
    if (!d.isEmpty() && p.Width <= 1)
        result.setDashPattern(d);
    return result;
}

QBrush brush(const TCanvas::TBrush &b)
{
    if (!b.Bitmap.isNull())
        return QBrush(b.Bitmap);
    if (b.Style == TCanvas::bsClear || b.Color == None)
        return Qt::NoBrush;
    // Indexed by TBrushStyle, so the order has to follow that enum.
    static constexpr Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,       Qt::HorPattern,
                                                Qt::VerPattern,   Qt::FDiagPattern,  Qt::BDiagPattern,
                                                Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(toQColor(b.Color), styles[b.Style]);
}

// The rectangle from (x1, y1) to (x2, y2) without its right and bottom edge.
QRect innen(int x1, int y1, int x2, int y2)
{
    // A QRect made from two corner points includes both, hence the - 1: from 10 to 20 it spans
    // columns 10 to 19. Corners given in reverse are put in order first.
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

} // namespace

TCanvas::TCanvas(QPainter &painter) : m_painter(painter)
{
}

const QPen &TCanvas::qpen()
{
    // Mode is not compared, since apply hands it to the painter separately. The width of -1 that
    // m_penFuer starts with makes the first call convert the default pen.
    if (Pen.Color != m_penFuer.Color || Pen.Width != m_penFuer.Width || Pen.Style != m_penFuer.Style) {
        m_pen = pen(Pen);
        m_penFuer = Pen;
    }
    return m_pen;
}

const QBrush &TCanvas::qbrush()
{
    // The cache key stands for the tile's content, so a new tile is noticed without comparing
    // pixels. No tile counts as 0, which differs from the initial -1 and so forces the first
    // conversion.
    const qint64 bitmap = Brush.Bitmap.isNull() ? 0 : Brush.Bitmap.cacheKey();
    if (bitmap != m_bitmapFuer || Brush.Color != m_brushFuer.Color || Brush.Style != m_brushFuer.Style) {
        m_brush = brush(Brush);
        m_brushFuer.Color = Brush.Color;
        m_brushFuer.Style = Brush.Style;
        m_bitmapFuer = bitmap;
    }
    return m_brush;
}

void TCanvas::apply()
{
    // Everything is set again on each call, because Pixel and users of painter() change the same
    // QPainter.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setCompositionMode(mode(Pen.Mode));
    m_painter.setPen(qpen());
    m_painter.setBrush(qbrush());
    m_painter.setBrushOrigin(0, 0);
}

void TCanvas::MoveTo(int x, int y)
{
    m_pos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    apply();
    // A line from a point to itself has nothing left once its end pixel is taken away.
    if (QPoint(x, y) != m_pos)
        m_painter.drawLine(m_pos, QPoint(x, y));
    m_pos = QPoint(x, y);
}

void TCanvas::Polygon(const pointarray &points)
{
    if (points.empty())
        return;
    apply();
    m_painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 || y1 == y2)
        return;
    apply();
    // With a pen the outline ends on the last column and row inside; without
    // one the fill leaves them out as well.
    m_painter.drawRect(innen(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 || y1 == y2)
        return;
    apply();
    // An outline reaches one pixel beyond the size Qt is given: from 0 to 10 innen is 10 wide, 9
    // is passed on, and columns 0 to 9 are covered.
    m_painter.drawEllipse(innen(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
}

void TCanvas::Pixel(int x, int y)
{
    if (Pen.Color == None)
        return;
    // Bypasses apply and leaves m_pen alone; the next apply puts the regular pen back. Width and
    // style of Pen have no effect here.
    m_painter.setCompositionMode(mode(Pen.Mode));
    m_painter.setPen(QPen(toQColor(Pen.Color), 1));
    m_painter.drawPoint(x, y);
}
