#pragma once

#include <QImage>
#include <array>
#include <cstdint>

// The fill patterns 0 to 11: 8 x 8 masks, one byte per row from the top,
// bit 7 the leftmost pixel. Pattern 0 means no fill, 1 is solid.
namespace Fuellmuster {

constexpr int Anzahl = 12;

// The rows of a pattern; an empty mask for numbers outside 0 to 11.
const std::array<uint8_t, 8> &maske(int muster);
// The coloured tile: set bits in `farbe` ($00BBGGRR), clear bits black.
QImage kachel(int muster, uint32_t farbe);

} // namespace Fuellmuster
