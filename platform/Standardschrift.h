#pragma once

#include <array>
#include <cstdint>

namespace qvx {

// The built-in 8 x 16 character set that stands in when a bitmap font cannot be
// read (editor and runtime): 256 glyphs in code page 437 order, 16 bytes each,
// one byte per row from the top, bit 7 the leftmost pixel.
extern const std::array<uint8_t, 4096> Standardschrift;

} // namespace qvx
