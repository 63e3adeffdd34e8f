#pragma once

#include <QImage>
#include <array>
#include <cstdint>

// The fill patterns 0 to 11: 8 x 8 masks, one byte per row from the top,
// bit 7 the leftmost pixel. Pattern 0 means no fill, 1 is solid.
namespace Fuellmuster {

constexpr int Anzahl = 12;
// The most tiles kept; the one used longest ago goes first.
constexpr int Vorrat = 64;

// The rows of a pattern; an empty mask for numbers outside 0 to 11.
const std::array<uint8_t, 8> &maske(int muster);
// The coloured tile: set bits in `farbe`, clear bits in `grund` ($00BBGGRR).
// Each pattern and colour pair is built once and then kept.
QImage kachel(int muster, uint32_t farbe, uint32_t grund = 0);
// The same tile, built afresh.
QImage bauen(int muster, uint32_t farbe, uint32_t grund = 0);
// The tile repeated to Flaechenseite x Flaechenseite pixels: a brush of it,
// aligned to the origin, fills the same pixels in far fewer steps. Kept as
// the tiles are.
constexpr int Flaechenseite = 64;
QImage flaeche(int muster, uint32_t farbe, uint32_t grund = 0);

} // namespace Fuellmuster
