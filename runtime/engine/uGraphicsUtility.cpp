/*
 * Fills rectangles and polygons with bit patterns or colour gradients, and edits the alpha of
 * 32-bit images. GradientRect passes its corners to GradientPolygon, which paints the fill into an
 * image of its own, cuts it to shape with a gray mask, blends it onto the canvas and draws the
 * outline last. Fill colours carry red in the lowest byte and alpha in the highest. The alpha
 * functions work in place and may convert the image they are given to ARGB32.
 */
#include "uGraphicsUtility.h"

#include "ColorValue.h"
#include "Rounding.h"

#include <QPainter>
#include <QPolygon>

#include <array>
#include <cmath>

namespace qvx::rt {

namespace {

// The style is in the low seven bits; 0x81 selects the same style as 1.
constexpr int StilMaske = 0x7F;
constexpr int ErstesMuster = 1, LetztesMuster = 12;
// Styles 13 to 22 become the gradient numbers 0 to 9 by subtracting ErsterVerlauf.
constexpr int ErsterVerlauf = 13, LetzterVerlauf = 22;

// Rows of the bit patterns 1 to 12; bit 7 is the leftmost pixel.
constexpr uint8_t Muster[12][8] = {
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}, {0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x01},
    {0x8F, 0x1F, 0x3E, 0x7C, 0xF8, 0xF1, 0xE3, 0xC7}, {0xF8, 0x7C, 0x3E, 0x1F, 0x8F, 0xC7, 0xE3, 0xF1},
    {0x2D, 0x96, 0x4B, 0xA5, 0xD2, 0x69, 0xB4, 0x5A}, {0xEE, 0x00, 0xEE, 0xEE, 0xEE, 0x00, 0xEE, 0xEE},
    {0xBD, 0x7E, 0x7E, 0xBD, 0xDB, 0xE7, 0xE7, 0xDB}, {0x99, 0x66, 0x99, 0x66, 0x99, 0x66, 0x99, 0x66},
    {0xDF, 0xFF, 0xFD, 0xFF, 0xDF, 0xFF, 0xFD, 0xFF}, {0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF, 0xEE, 0xFF}};

bool ist32Bit(const QImage &bild)
{
    return bild.depth() == 32 && !bild.isNull();
}

// alphaSetzen takes the raw bytes as gray values, so an indexed image qualifies only when each
// index equals its gray level.
bool istGrau(const QImage &bild)
{
    return bild.format() == QImage::Format_Grayscale8 || bild.format() == QImage::Format_Alpha8
        || (bild.format() == QImage::Format_Indexed8 && bild.colorTable() == GrayPalette());
}

// The sizes must agree because alphaSetzen walks both images with the same x and y.
bool gleicheGroesse(const QImage &grau, const QImage &bild)
{
    return !grau.isNull() && istGrau(grau) && ist32Bit(bild) && grau.size() == bild.size();
}

// A 32-bit image with alpha that keeps its colours unmultiplied.
QImage leeresFarbbild(int breite, int hoehe)
{
    QImage bild(std::max(breite, 0), std::max(hoehe, 0), QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    return bild;
}

// With nurNull, a gray of 0 makes the pixel transparent and other grays leave its alpha alone, so
// a translucent fill stays translucent. Without it the gray value becomes the alpha.
void alphaSetzen(QImage &bild, const QImage &grau, bool nurNull)
{
    // Must come before the pixels are touched: in a premultiplied format the colour bytes depend
    // on the alpha, and changing the alpha alone would spoil them.
    if (bild.format() != QImage::Format_ARGB32)
        bild = bild.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bild.height(); ++y) {
        const uchar *g = grau.constScanLine(y);
        auto *zeile = reinterpret_cast<QRgb *>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            if (!nurNull)
                zeile[x] = (zeile[x] & 0x00FFFFFF) | QRgb(g[x]) << 24;
            else if (g[x] == 0)
                zeile[x] &= 0x00FFFFFF;
        }
    }
}

// Colour ramp: C[0] = c1, C[k] = c1 + Round((k - 1) * (c2 - c1) / 255).
std::array<QColor, 256> farbrampe(uint32_t farbe1, uint32_t farbe2)
{
    auto kanal = [](uint32_t wert, int schieben) { return int((wert >> schieben) & 0xFF); };
    std::array<QColor, 256> rampe;
    for (int k = 0; k < 256; ++k) {
        // Steps 0 and 1 are both the first colour, and the last step stops just short of the
        // second: a channel running from 0 to 255 ends at 254.
        const int schritt = std::max(k - 1, 0);
        int w[4];
        for (int i = 0; i < 4; ++i) {
            const int a = kanal(farbe1, 8 * i), b = kanal(farbe2, 8 * i);
            w[i] = a + int(Rounding::halfEven(double(schritt) * (b - a) / 255.0));
        }
        rampe[size_t(k)] = QColor(w[0], w[1], w[2], w[3]);
    }
    return rampe;
}

// Steps are single-precision values, as the bands were always laid out.
double schritt(double zaehler, double nenner)
{
    return double(float(zaehler / nenner));
}

int trunc(double wert)
{
    return int(std::trunc(wert));
}

void band(QPainter &p, const QColor &farbe, std::initializer_list<QPoint> ecken)
{
    p.setBrush(farbe);
    p.drawPolygon(QPolygon(QList<QPoint>(ecken)));
}

void streifen(QPainter &p, const std::array<QColor, 256> &c, int verlauf, int w, int h)
{
    const double sx = schritt(w, 255), sy = schritt(h, 255);
    // The extra 1 closes the joints between bands. A width of 510 gives a step of 2 and bands of 3
    // pixels; a width of 100 gives bands of 1 pixel, where several steps share a column and the
    // last one stays.
    const int bw = trunc(1 + sx), bh = trunc(1 + sy);
    for (int k = 0; k < 256; ++k) {
        const QColor &f = c[size_t(k)];
        switch (verlauf) {
        case 0: p.fillRect(QRect(k == 0 ? 0 : trunc((k - 1) * sx), 0, bw, h), f); break;
        case 1: p.fillRect(QRect(0, k == 0 ? 0 : trunc((k - 1) * sy), w, bh), f); break;
        // Cases 4 to 7 draw L-shaped bands whose corner wanders across the rectangle with k. Here
        // it starts at the bottom right and ends at the top left, with the arms reaching to the
        // left and top edges.
        case 4: {
            const int cx = trunc((255 - k) * sx), cy = trunc((255 - k) * sy);
            band(p, f, {{0, cy}, {cx, cy}, {cx, 0}, {cx + bw, 0}, {cx + bw, cy + bh}, {0, cy + bh}});
            break;
        }
        // The corner goes from the bottom left to the top right, with the arms to the top and
        // right edges.
        case 5: {
            const int cx = trunc(k * sx), cy = trunc((255 - k) * sy);
            band(p, f, {{cx + bw, 0}, {cx + bw, cy}, {w, cy}, {w, cy + bh}, {cx, cy + bh}, {cx, 0}});
            break;
        }
        // The corner goes from the top right to the bottom left, with the arms to the left and
        // bottom edges.
        case 6: {
            const int cx = trunc((255 - k) * sx), cy = trunc(k * sy);
            band(p, f, {{cx, h}, {cx, cy + bh}, {0, cy + bh}, {0, cy}, {cx + bw, cy}, {cx + bw, h}});
            break;
        }
        // Only gradient 7 arrives here, as GradientFill sends the others elsewhere. The corner
        // goes from the top left to the bottom right.
        default: {
            const int cx = trunc(k * sx), cy = trunc(k * sy);
            band(p, f, {{w, cy + bh}, {cx + bw, cy + bh}, {cx + bw, h}, {cx, h}, {cx, cy}, {w, cy}});
            break;
        }
        }
    }
}

void diagonalen(QPainter &p, const std::array<QColor, 256> &c, int verlauf, int w, int h)
{
    // Each half of the ramp has 128 bands, so dividing by 127 lets the last one, i = 127, reach
    // the far edge.
    const double sx = schritt(w, 127), sy = schritt(h, 127);
    const int bw = trunc(1 + sx), bh = trunc(1 + sy);
    for (int k = 0; k < 256; ++k) {
        const int i = k % 128;
        const int cx = trunc(i * sx);
        const QColor &f = c[size_t(k)];
        // Gradient 2 runs from the bottom left to the top right, gradient 3 from the top left to
        // the bottom right. Steps 0 to 127 fill the triangle up to the diagonal and steps 128 to
        // 255 the one behind it.
        if (verlauf == 2) {
            const int cy = trunc((127 - i) * sy);
            if (k < 128)
                band(p, f, {{cx, h}, {cx + bw, h}, {0, cy}, {0, cy + bh}});
            else
                band(p, f, {{w, cy + bh}, {w, cy}, {cx + bw, 0}, {cx, 0}});
        } else {
            const int cy = trunc(i * sy);
            if (k < 128)
                band(p, f, {{cx, 0}, {cx + bw, 0}, {0, cy + bh}, {0, cy}});
            else
                band(p, f, {{w, cy}, {w, cy + bh}, {cx + bw, h}, {cx, h}});
        }
    }
}

void ellipsen(QPainter &p, const std::array<QColor, 256> &c, int w, int h)
{
    QColor grund = c[0];
    // The area outside the ellipses stays fully transparent.
    grund.setAlpha(0);
    p.fillRect(QRect(0, 0, w, h), grund);
    const int n = w / 2 - 2;
    // Widths up to 9 leave n at 2 or less and get no ellipse.
    if (w == 0 || n <= 2)
        return;
    const double indexSchritt = schritt(255, n);
    // Goes from the outermost ellipse inwards, so each smaller one paints over the middle of the
    // last. For a width of 100, n is 48 and j runs from 2 to 47, with ramp entries 10 to 249.
    for (int j = 2; j <= n - 1; ++j) {
        const int a = j == 2 ? 1 : j - 1;
        // Scales the vertical inset by height over width, so the ellipses shrink in proportion.
        const int b = j == 2 ? 1 : trunc((j - 1) * schritt(h, w));
        p.setBrush(c[size_t(std::clamp(trunc(j * indexSchritt), 0, 255))]);
        p.drawEllipse(QRect(QPoint(a, b), QPoint(w - a, h - b)));
    }
}

// Draws a fan of lines between the centre and the points of the edge. The ramp index grows with
// the distance along the edge from the top left corner, both ways round, so the two ways meet at
// the bottom right in the same colour. With 100 x 100, the top right and bottom left corners both
// use entry 127.
void linien(QPainter &p, const std::array<QColor, 256> &c, int w, int h)
{
    if (w + h == 0)
        return;
    const double f = schritt(255, w + h);
    const int mx = w / 2, my = h / 2;
    auto linie = [&](int index, QPoint von, QPoint bis) {
        QPen stift(c[size_t(std::clamp(index, 0, 255))], 1);
        stift.setCapStyle(Qt::FlatCap);
        p.setPen(stift);
        p.drawLine(von, bis);
    };
    for (int x = 0; x <= w; ++x) {
        linie(trunc(x * f), {x, 0}, {mx, my});
        linie(trunc((x + h) * f), {mx, my}, {x, h});
    }
    for (int y = 0; y <= h; ++y) {
        linie(trunc((y + w) * f), {w, y}, {mx, my});
        linie(trunc(y * f), {mx, my}, {-1, y});
    }
}

Qt::PenStyle stiftArt(int code)
{
    switch (code) {
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashLine;
    // Code 1 and unknown codes give a solid line.
    default: return Qt::SolidLine;
    }
}

} // namespace

QRgb farbeZuPixel(uint32_t farbe)
{
    // Swaps red and blue into Qt's order and keeps the alpha: 0xFF0000FF is opaque red, 0x000000FF
    // is red with alpha 0.
    return qRgba(int(farbe & 0xFF), int((farbe >> 8) & 0xFF), int((farbe >> 16) & 0xFF), int(farbe >> 24));
}

void GradientRect(QPainter &canvas, uint8_t fuellstil, uint32_t farbe1, uint32_t farbe2, uint8_t stiftstil,
                  int stiftbreite, uint32_t stiftfarbe, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    const tPunktArray ecken = {{double(x1), double(y1)}, {double(x2), double(y1)}, {double(x2), double(y2)},
                               {double(x1), double(y2)}};
    GradientPolygon(canvas, ecken, fuellstil, farbe1, farbe2, stiftstil, stiftbreite, stiftfarbe, true);
}

void GradientPolygon(QPainter &canvas, const tPunktArray &ecken, uint8_t fuellstil, uint32_t farbe1, uint32_t farbe2,
                     uint8_t stiftstil, int stiftbreite, uint32_t stiftfarbe, bool umriss)
{
    if (ecken.empty())
        return;
    QPolygon polygon;
    for (const TPunkt &e : ecken)
        polygon << QPoint(Rounding::halfEven32(e.x), Rounding::halfEven32(e.y));
    const QRect rahmen = polygon.boundingRect();
    // The bounding rectangle of integer points includes its last pixel: x from 10 to 30 has width
    // 21, so w is 20. The images below get w + 1 columns to hold that last one, while the fill
    // covers w.
    const int w = rahmen.width() - 1, h = rahmen.height() - 1;
    // Mask and colour image start at 0, so the polygon is moved there; the drawing puts the image
    // back at the top left of the bounds.
    const QPolygon verschoben = polygon.translated(-rahmen.topLeft());
    const int stil = fuellstil & StilMaske;
    if (stil >= ErstesMuster && stil <= LetzterVerlauf) {
        QImage maske(w + 1, h + 1, QImage::Format_Grayscale8);
        maske.fill(0);
        {
            // This painter and the one for the gradient end with their blocks, before MaskAlpha
            // works on the images.
            QPainter p(&maske);
            // The mask also covers the pen's width, as far as the image reaches.
            p.setPen(QPen(Qt::white, stiftbreite));
            p.setBrush(Qt::white);
            p.drawPolygon(verschoben);
        }
        QImage farbbild = leeresFarbbild(w + 1, h + 1);
        if (stil <= LetztesMuster) {
            PatternFill(farbbild, stil, farbe1, farbe2, QRect(0, 0, w, h));
        } else {
            QPainter p(&farbbild);
            GradientFill(p, stil - ErsterVerlauf, farbe1, farbe2, QRect(0, 0, w, h));
        }
        MaskAlpha(maske, farbbild);
        canvas.save();
        canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
        canvas.drawImage(rahmen.topLeft(), farbbild);
        canvas.restore();
    }
    // Qt draws a pen of width 0 as a line of one pixel, so the width is tested here to get no
    // outline at all.
    if (umriss && (stiftstil & StilMaske) != 0 && stiftbreite != 0) {
        canvas.save();
        // The highest byte is cut off, so only the colour of the pen value is used.
        QPen stift(ColorValue::toQColor(stiftfarbe & 0x00FFFFFF), stiftbreite, stiftArt(stiftstil & StilMaske));
        canvas.setPen(stift);
        canvas.setBrush(Qt::NoBrush);
        canvas.drawPolygon(polygon);
        canvas.restore();
    }
}

void GradientFill(QPainter &canvas, int verlauf, uint32_t farbe1, uint32_t farbe2, const QRect &rechteck)
{
    const int w = rechteck.width(), h = rechteck.height();
    if (w <= 0 || h <= 0 || verlauf < 0 || verlauf > 9)
        return;
    QImage bild = leeresFarbbild(w, h);
    const std::array<QColor, 256> c = farbrampe(farbe1, farbe2);
    {
        QPainter p(&bild);
        // Overlapping bands replace each other; blending them would add up the alpha of
        // translucent colours and show the joints.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setPen(Qt::NoPen);
        if (verlauf == 2 || verlauf == 3)
            diagonalen(p, c, verlauf, w, h);
        else if (verlauf == 8)
            ellipsen(p, c, w, h);
        else if (verlauf == 9)
            linien(p, c, w, h);
        else
            streifen(p, c, verlauf, w, h);
    }
    canvas.save();
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    canvas.drawImage(rechteck.topLeft(), bild);
    canvas.restore();
}

void PatternFill(QImage &bild, int muster, uint32_t farbe1, uint32_t farbe2, const QRect &rechteck)
{
    if (muster < ErstesMuster || muster > LetztesMuster || !ist32Bit(bild) || bild.width() == 0 || bild.height() == 0
        || rechteck.width() <= 0 || rechteck.height() <= 0)
        return;
    QImage fuellung(rechteck.size(), QImage::Format_ARGB32);
    const QRgb gesetzt = farbeZuPixel(farbe1), frei = farbeZuPixel(farbe2);
    const uint8_t *zeilen = Muster[muster - 1];
    for (int y = 0; y < fuellung.height(); ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(fuellung.scanLine(y));
        for (int x = 0; x < fuellung.width(); ++x)
            zeile[x] = (zeilen[y % 8] >> (7 - x % 8)) & 1 ? gesetzt : frei;
    }
    // Blends with the default mode, so translucent pattern colours mix with what the image already
    // holds.
    QPainter p(&bild);
    p.drawImage(rechteck.topLeft(), fuellung);
}

void ClearAlpha(QImage &bild)
{
    SetAlphaChannel(bild, 0);
}

void SetAlphaChannel(QImage &bild, uint8_t wert)
{
    if (bild.isNull() || bild.width() == 0 || bild.height() == 0)
        return;
    if (bild.format() != QImage::Format_ARGB32)
        bild = bild.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bild.height(); ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            zeile[x] = (zeile[x] & 0x00FFFFFF) | QRgb(wert) << 24;
    }
}

// Does nothing unless the gray image is 8-bit gray, the other has 32 bits and both have the same
// size; the caller gets no sign of it.
void AlphaFromGray(const QImage &grau, QImage &bild)
{
    if (gleicheGroesse(grau, bild))
        alphaSetzen(bild, grau, false);
}

void MaskAlpha(const QImage &maske, QImage &bild)
{
    if (gleicheGroesse(maske, bild))
        alphaSetzen(bild, maske, true);
}

QImage FarbeTransparent(const QImage &bild, uint32_t farbe)
{
    // Without a transparent colour the result is an opaque copy, as RGB32 drops the alpha.
    if (farbe == ColorValue::None || bild.isNull())
        return bild.convertToFormat(QImage::Format_RGB32);
    QImage quelle = bild.convertToFormat(QImage::Format_ARGB32);
    const QRgb aus = ColorValue::toQColor(farbe).rgb();
    for (int y = 0; y < quelle.height(); ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(quelle.scanLine(y));
        for (int x = 0; x < quelle.width(); ++x) {
            // The pixel's own alpha is ignored in the comparison, since rgb() delivers an opaque
            // value. The match has to be exact; a neighbouring shade stays.
            if ((zeile[x] | 0xFF000000u) == aus)
                zeile[x] = 0;
        }
    }
    return quelle.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Entry i is the gray of level i, so an index can be read directly as a gray value, which istGrau
// relies on.
QList<QRgb> GrayPalette()
{
    QList<QRgb> palette;
    palette.reserve(256);
    for (int i = 0; i < 256; ++i)
        palette << qRgb(i, i, i);
    return palette;
}

} // namespace qvx::rt
