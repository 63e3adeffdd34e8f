/*
 * Stores a glyph as one byte per pixel; reads outside the grid give unset and writes there are
 * dropped, so callers can shift ink past the edges without checking bounds.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One glyph as a plain grid of pixels, row by row from the top.
class GlyphBitmap {
public:
    GlyphBitmap() = default;
    GlyphBitmap(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width * height), 0) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }
    bool pixel(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && m_pixels[size_t(y * m_width + x)] != 0;
    }
    void setPixel(int x, int y, bool on = true)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_pixels[size_t(y * m_width + x)] = on ? 1 : 0;
    }
    // Sizes count too: a blank 8x16 glyph and a blank 16x8 one differ.
    bool operator==(const GlyphBitmap &) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};
