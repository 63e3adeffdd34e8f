#pragma once

#include "GlyphBitmap.h"
#include "SourceFont.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// Lays out 256 glyphs of one cell size in code page 437 order (the target
// conversion's characters at its own places), taking each
// character from the first source font that has it.
class FontBuilder {
public:
    using GlyphSet = std::array<GlyphBitmap, 256>;

    FontBuilder(int width, int height) : m_width(width), m_height(height) {}

    void addSource(const SourceFont &font) { m_sources.push_back(&font); }
    // Codes that stay blank whatever the sources hold.
    void setBlank(int code) { m_blank.at(size_t(code)) = true; }
    // A glyph given as rows of hex bytes, bit 7 of each byte leftmost.
    bool setOverride(int code, const QByteArray &hexRows);

    // The glyphs; codes no source covers are listed in `missing`.
    GlyphSet build(QStringList *missing = nullptr) const;

    // A glyph of another cell size put into this one: line-drawing and block
    // characters are stretched so that they still join their neighbours,
    // everything else is centred.
    GlyphBitmap fit(const GlyphBitmap &source, char32_t codePoint) const;
    // The block elements (halves, full block, shades) drawn for this cell.
    GlyphBitmap blockElement(char32_t codePoint) const;
    // The glyph of a sign that stands in the rows of a lower-case letter
    // ("×" in those of "x", "ø" in those of "o"), moved up or down the least
    // that puts its ink there, rows still outside left out.
    static GlyphBitmap withinRowsOf(const GlyphBitmap &glyph, const GlyphBitmap &base);

private:
    const GlyphBitmap *find(char32_t codePoint) const;
    // The glyph of the first source that has the character, fitted into the
    // cell; a sign kept in its letter's rows comes from the first source in
    // which it then still differs from the letter.
    std::optional<GlyphBitmap> glyphOf(char32_t codePoint) const;

    int m_width;
    int m_height;
    std::vector<const SourceFont *> m_sources;
    std::array<bool, 256> m_blank{};
    std::array<GlyphBitmap, 256> m_overrides;
};
