#pragma once

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

// Integer points handed to the canvas.
using pointarray = std::vector<QPoint>;

// The drawing surface of the objects: a pen, a brush and a font over a
// QPainter, drawing as the editor's canvas always has. Lines leave out their
// end pixel, rectangles and ellipses their right and bottom edge; a pen or
// brush whose colour is none ($1FFFFFFF) draws nothing; the pen mode
// (copy, exclusive-or, not-exclusive-or) applies to everything drawn.
// Dotted and dashed pens wider than 1 draw solid. Colours are $00BBGGRR.
class TCanvas {
public:
    enum TPenMode : uint8_t { pmCopy, pmXor, pmNotXor };
    enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
    enum TBrushStyle : uint8_t {
        bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
    };

    struct TPen {
        uint32_t Color = 0;
        int Width = 1;
        TPenStyle Style = psSolid;
        TPenMode Mode = pmCopy;
    };
    // A brush with a Bitmap (an 8 x 8 tile) fills with the tile, aligned to
    // the surface's origin, whatever Style and Color say.
    struct TBrush {
        uint32_t Color = 0xFFFFFF;
        TBrushStyle Style = bsSolid;
        QImage Bitmap;
    };
    struct TFont {
        uint32_t Color = 0;
        QString Name;
        int Size = 8;
    };

    explicit TCanvas(QPainter &painter);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void MoveTo(int x, int y);
    // A line from the pen position to (x, y) without its end pixel; the pen
    // position becomes (x, y).
    void LineTo(int x, int y);
    // The closed outline of the points, filled with the brush.
    void Polygon(const pointarray &points);
    // The rectangle from (x1, y1) to (x2, y2), right and bottom edge excluded.
    void Rectangle(int x1, int y1, int x2, int y2);
    // The ellipse inside that rectangle.
    void Ellipse(int x1, int y1, int x2, int y2);
    // One pixel in the pen's colour, combined by the pen mode.
    void Pixel(int x, int y);

    QPainter &painter() { return m_painter; }

private:
    void apply();
    // The painter's pen and brush for Pen and Brush, made again only when
    // they changed, so the painter keeps its set-up for an unchanged brush.
    const QPen &qpen();
    const QBrush &qbrush();

    QPainter &m_painter;
    QPoint m_pos;
    TPen m_penFuer{0, -1};
    QPen m_pen;
    TBrush m_brushFuer{0, bsClear, {}};
    qint64 m_bitmapFuer = -1;
    QBrush m_brush;
};
