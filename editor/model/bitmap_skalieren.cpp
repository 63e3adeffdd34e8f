/*
 * Resizes an image by bilinear interpolation on RGB888, 3 bytes a pixel. stelle() maps a
 * destination column or row back to a source index and a weight, and the main loop blends the four
 * neighbouring source pixels by these weights.
 */
#include "bitmap_skalieren.h"

#include "Rounding.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {
// The position in the source of a destination column or row, as the source
// index and the weight of the next one.
struct Stelle {
    int index;
    float anteil;
};

Stelle stelle(int ziel, int zielGroesse, int quellGroesse)
{
    // A single source pixel has no neighbour to blend with, and quellGroesse - 1 would be a zero
    // divisor.
    if (quellGroesse < 2)
        return {0, 0.0f};
    // From 3 source pixels to 4, schritt is 2, so destination 3 lands at 1.5: index 1, weight 0.5.
    const float schritt = float(zielGroesse) / float(quellGroesse - 1);
    const float f = float(ziel) / schritt;
    const int i = int(f);
    return {i, f - float(i)};
}
} // namespace

void bitmap_skalieren(QImage &bitmap, int32_t width, int32_t height)
{
    const QImage quelle = bitmap.convertToFormat(QImage::Format_RGB888);
    if (width < 1 || height < 1 || quelle.isNull()) {
        bitmap = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB888);
        return;
    }
    const int qb = quelle.width();
    const int qh = quelle.height();
    QImage ziel(width, height, QImage::Format_RGB888);
    // The columns are the same in every row.
    std::vector<Stelle> spaltenStellen(size_t(width), Stelle{});
    for (int x = 0; x < width; ++x)
        spaltenStellen[size_t(x)] = stelle(x, width, qb);
    for (int y = 0; y < height; ++y) {
        const Stelle sy = stelle(y, height, qh);
        // The limit repeats the last row where index + 1 would leave the image, as in a source one
        // row high.
        const int zeilen[2] = {std::min(sy.index, qh - 1), std::min(sy.index + 1, qh - 1)};
        const float gy[2] = {1.0f - sy.anteil, sy.anteil};
        uchar *zpixel = ziel.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const Stelle sx = spaltenStellen[size_t(x)];
            const int spalten[2] = {std::min(sx.index, qb - 1), std::min(sx.index + 1, qb - 1)};
            const float gx[2] = {1.0f - sx.anteil, sx.anteil};
            std::array<float, 3> summe{};
            for (int j = 0; j < 2; ++j) {
                // Rows are fetched by scan line because QImage pads them to 4 bytes; offsets hold
                // only within a row.
                const uchar *qzeile = quelle.constScanLine(zeilen[j]);
                for (int i = 0; i < 2; ++i) {
                    const uchar *p = qzeile + 3 * spalten[i];
                    const float gewicht = gx[i] * gy[j];
                    for (int k = 0; k < 3; ++k)
                        summe[size_t(k)] += float(p[k]) * gewicht;
                }
            }
            // Clamping comes before the cast, since uchar would wrap 256 to 0.
            for (int k = 0; k < 3; ++k)
                zpixel[3 * x + k] = uchar(std::clamp<int64_t>(qvx::Rounding::halfEven(summe[size_t(k)]), 0, 255));
        }
    }
    bitmap = ziel;
}
