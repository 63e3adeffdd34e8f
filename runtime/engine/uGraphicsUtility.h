#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <vector>

class QPainter;

// Pattern and gradient fills of rectangles and polygons, composed off-screen
// with per-pixel alpha and blended onto the canvas, and the small alpha
// operations on 32-bit images.
//
// A colour with opacity is the system's colour value ($00BBGGRR) with the
// opacity (0 transparent .. 255 opaque) in its high byte. Fill styles (bit 7
// ignored): 1 to 12 the bit patterns, 13 to 22 the gradients 0 to 9, others
// no fill. Pen style codes (bit 7 ignored): 0 no outline, 2 dotted,
// 3 dash-dot, 4 dashed, any other solid.
namespace qvx::rt {

struct TPunkt {
    double x = 0;
    double y = 0;
};
using tPunktArray = std::vector<TPunkt>;

// The 32-bit pixel (alpha, red, green, blue) of a colour with opacity.
QRgb farbeZuPixel(uint32_t farbeMitDeckung);

void GradientRect(QPainter &canvas, uint8_t fuellstil, uint32_t farbe1, uint32_t farbe2, uint8_t stiftstil,
                  int stiftbreite, uint32_t stiftfarbe, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void GradientPolygon(QPainter &canvas, const tPunktArray &ecken, uint8_t fuellstil, uint32_t farbe1, uint32_t farbe2,
                     uint8_t stiftstil, int stiftbreite, uint32_t stiftfarbe, bool umriss);
// Gradient 0..9 into the rectangle of the canvas.
void GradientFill(QPainter &canvas, int verlauf, uint32_t farbe1, uint32_t farbe2, const QRect &rechteck);
// Bit pattern 1..12 into the rectangle of a 32-bit image, anchored at its
// top-left corner: a set bit takes colour 1, a clear bit colour 2.
void PatternFill(QImage &bild, int muster, uint32_t farbe1, uint32_t farbe2, const QRect &rechteck);

// Every alpha byte 0 (transparent).
void ClearAlpha(QImage &bild);
// The image becomes 32 bits per pixel with alpha, every alpha byte `wert`.
void SetAlphaChannel(QImage &bild, uint8_t wert);
// Alpha of the 32-bit image := the grey level of the grey image (8 bits per
// pixel) at the same place; both the same non-zero size.
void AlphaFromGray(const QImage &grau, QImage &bild);
// Alpha := 0 wherever the grey mask is 0; other pixels unchanged.
void MaskAlpha(const QImage &maske, QImage &bild);
// A bitmap drawn with a fixed transparent colour: 32 bits per pixel with
// alpha, every pixel of `farbe` ($00BBGGRR) transparent; with no colour
// (the system's "none") the image stays opaque.
QImage FarbeTransparent(const QImage &bild, uint32_t farbe);
// The 256 grey levels as a colour table.
QList<QRgb> GrayPalette();

} // namespace qvx::rt
