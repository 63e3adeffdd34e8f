/*
 * Checks the built-in 8 x 16 font table: a few glyphs row by row, then which of the 256 codes have
 * no pixel set.
 */
#include "Standardschrift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Each code owns 16 consecutive bytes, one per row: 0x41 starts at byte 16 * 65 = 1040.
std::vector<uint8_t> glyph(int code)
{
    const auto begin = qvx::Standardschrift.begin() + 16 * code;
    return {begin, begin + 16};
}

bool empty(int code)
{
    const auto rows = glyph(code);
    return std::all_of(rows.begin(), rows.end(), [](uint8_t row) { return row == 0; });
}

TEST(StandardschriftTest, DocumentedRowsHold)
{
    EXPECT_EQ(glyph(0x41), (std::vector<uint8_t>{0, 0, 0x38, 0x6C, 0xC6, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0, 0, 0, 0}));
    EXPECT_EQ(glyph(0x61), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0x78, 0x0C, 0x7C, 0xCC, 0xCC, 0xDC, 0x76, 0, 0, 0, 0}));
    EXPECT_EQ(glyph(0x84), (std::vector<uint8_t>{0, 0, 0xCC, 0, 0, 0x78, 0x0C, 0x7C, 0xCC, 0xCC, 0xDC, 0x76, 0, 0, 0, 0}));
    EXPECT_EQ(glyph(0xDB), std::vector<uint8_t>(16, 0xFF));
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(glyph(0xB0)[row], row % 2 ? 0x44 : 0x11) << row;
}

TEST(StandardschriftTest, ControlCodesAreBlankButTheArrows)
{
    for (int code = 0; code < 256; ++code) {
        // The gap from 0x18 to 0x1B is the arrows, which must have pixels; 0x20 is the space.
        const bool blank = code <= 0x17 || (code >= 0x1C && code <= 0x20) || code == 0xFF;
        EXPECT_EQ(empty(code), blank) << "code " << code;
    }
}

} // namespace
