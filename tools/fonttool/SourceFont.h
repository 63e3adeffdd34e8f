#pragma once

#include "GlyphBitmap.h"

#include <QString>

#include <map>

// A character-cell font read from a source file: every glyph is already placed
// in the font's cell, keyed by its Unicode code point.
class SourceFont {
public:
    QString name;
    int cellWidth = 0;
    int cellHeight = 0;
    std::map<char32_t, GlyphBitmap> glyphs;

    const GlyphBitmap *find(char32_t codePoint) const
    {
        const auto it = glyphs.find(codePoint);
        return it == glyphs.end() ? nullptr : &it->second;
    }
};
