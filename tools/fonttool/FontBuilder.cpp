/*
 * Builds the 256 glyphs of a character set in one cell size from several source fonts. For each
 * code, build() takes an override first, then leaves blanks empty, then asks glyphOf() for the
 * sources' glyph, and last draws block elements itself or reports the character as missing. The
 * sources are asked in the order of their list, so the earlier one has priority. Glyphs of another
 * size pass through fit(), and the signs in kRowsOf are also moved into the rows of their letter.
 */
#include "FontBuilder.h"

#include "CodePage.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// Box-drawing characters and block elements, which have to reach the cell's edges to join up with
// the next cell.
bool joinsNeighbours(char32_t c)
{
    return c >= 0x2500 && c <= 0x259F;
}

// The patterns repeat every 4 columns and 2 rows, counted from the cell's corner, so they run on
// across cells whose width is a multiple of 4 and whose height is even. In light shade, row 0 sets
// x = 3 and 7, which is 11.
bool shadePixel(char32_t c, int x, int y)
{
    switch (c) {
    case 0x2591: return x % 4 == (y % 2 ? 1 : 3);      // light: 11 44 11 44 ...
    case 0x2592: return (x + y) % 2 == 1;              // medium: 55 AA ...
    case 0x2593: return x % 4 != (y % 2 ? 0 : 2);      // dark: DD 77 ...
    default: return false;
    }
}

// Signs drawn in the rows of a lower-case letter.
struct RowsOf {
    char32_t sign;
    char32_t letter;
};
constexpr RowsOf kRowsOf[] = {{0x00D7, U'x'}, {0x00F8, U'o'}};

// First and last row that hold ink; {-1, -1} for an empty glyph.
std::pair<int, int> inkRows(const GlyphBitmap &glyph)
{
    int first = -1, last = -1;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (glyph.pixel(x, y)) {
                if (first < 0)
                    first = y;
                last = y;
                // One pixel is enough for the row; the search goes on with the next row.
                break;
            }
    return {first, last};
}

} // namespace

// Moves a sign by the fewest rows that bring it within the base letter's rows, then drops ink
// outside them. Both glyphs are expected in the same cell size.
GlyphBitmap FontBuilder::withinRowsOf(const GlyphBitmap &glyph, const GlyphBitmap &base)
{
    const auto [top, bottom] = inkRows(glyph);
    const auto [baseTop, baseBottom] = inkRows(base);
    // Without ink in either glyph there are no rows to go by, so the sign stays as it is.
    if (top < 0 || baseTop < 0)
        return glyph;
    int shift = 0;
    // Only a sign with no more rows than the letter is moved. A positive shift is down: rows 0 to
    // 1 against 1 to 3 give 1, rows 3 to 4 give -1. A taller sign stays in place and is cut.
    if (bottom - top <= baseBottom - baseTop) {
        if (top < baseTop)
            shift = baseTop - top;
        else if (bottom > baseBottom)
            shift = baseBottom - bottom;
    }
    GlyphBitmap out(glyph.width(), glyph.height());
    for (int y = baseTop; y <= baseBottom; ++y)
        for (int x = 0; x < glyph.width(); ++x)
            out.setPixel(x, y, glyph.pixel(x, y - shift));
    return out;
}

std::optional<GlyphBitmap> FontBuilder::glyphOf(char32_t codePoint) const
{
    const auto rows = std::find_if(std::begin(kRowsOf), std::end(kRowsOf),
                                   [&](const RowsOf &r) { return r.sign == codePoint; });
    // The letter comes from the first source that has it, and serves as the measure for the sign
    // of every source. It is null for characters outside kRowsOf.
    const GlyphBitmap *letter = rows == std::end(kRowsOf) ? nullptr : find(rows->letter);
    std::optional<GlyphBitmap> first;
    for (const SourceFont *source : m_sources) {
        const GlyphBitmap *found = source->find(codePoint);
        if (!found)
            continue;
        if (!letter)
            return fit(*found, codePoint);
        const GlyphBitmap base = fit(*letter, rows->letter);
        const GlyphBitmap kept = withinRowsOf(fit(*found, codePoint), base);
        // A sign that looks just like its letter could not be told from it, so the next source is
        // tried.
        if (!(kept == base))
            return kept;
        // The first such lookalike is kept as a last resort. If no source has the sign at all, the
        // result is empty.
        if (!first)
            first = kept;
    }
    return first;
}

const GlyphBitmap *FontBuilder::find(char32_t codePoint) const
{
    for (const SourceFont *source : m_sources)
        if (const GlyphBitmap *found = source->find(codePoint))
            return found;
    return nullptr;
}

// Takes the rows as hex with the highest bit leftmost, the reverse of the order in font files. The
// size must match exactly: an 8 x 16 cell needs 16 bytes, or 32 hex digits. A refused call leaves
// the earlier override in place.
bool FontBuilder::setOverride(int code, const QByteArray &hexRows)
{
    const QByteArray rows = QByteArray::fromHex(hexRows);
    const int rowBytes = (m_width + 7) / 8;
    if (code < 0 || code > 255 || rows.size() != rowBytes * m_height)
        return false;
    GlyphBitmap glyph(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            glyph.setPixel(x, y, uchar(rows[y * rowBytes + x / 8]) & (0x80 >> (x % 8)));
    m_overrides[size_t(code)] = glyph;
    return true;
}

GlyphBitmap FontBuilder::fit(const GlyphBitmap &source, char32_t codePoint) const
{
    if (source.width() == m_width && source.height() == m_height)
        return source;
    GlyphBitmap cell(m_width, m_height);
    const bool stretch = joinsNeighbours(codePoint);
    // Centres the glyph: 4 columns in 8 give dx = 2. For a larger source the offset is negative
    // and the edges are cut: 10 columns in 8 give -1, so one is lost on each side.
    const int dx = (m_width - source.width()) / 2, dy = (m_height - source.height()) / 2;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            // Stretching repeats or skips source pixels: from 4 to 8 columns, columns 0 to 7 read
            // 0 0 1 1 2 2 3 3. Centring reads outside the source near the edges and relies on
            // pixel() giving false there.
            const bool on = stretch ? source.pixel(x * source.width() / m_width, y * source.height() / m_height)
                                    : source.pixel(x - dx, y - dy);
            cell.setPixel(x, y, on);
        }
    return cell;
}

GlyphBitmap FontBuilder::blockElement(char32_t c) const
{
    GlyphBitmap cell(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            bool on = false;
            switch (c) {
            // Opposite halves share one limit, so they neither overlap nor leave a gap: at height
            // 5 the upper half has 2 rows and the lower 3.
            case 0x2580: on = y < m_height / 2; break;
            case 0x2584: on = y >= m_height / 2; break;
            case 0x2588: on = true; break;
            case 0x258C: on = x < m_width / 2; break;
            case 0x2590: on = x >= m_width / 2; break;
            default: on = shadePixel(c, x, y); break;
            }
            cell.setPixel(x, y, on);
        }
    return cell;
}

FontBuilder::GlyphSet FontBuilder::build(QStringList *missing) const
{
    GlyphSet glyphs;
    for (int code = 0; code < 256; ++code) {
        GlyphBitmap &out = glyphs[size_t(code)];
        // Sets the cell size first, so that codes left blank or missing still hold a full-size
        // glyph.
        out = GlyphBitmap(m_width, m_height);
        if (!m_overrides[size_t(code)].isEmpty()) {
            out = m_overrides[size_t(code)];
            continue;
        }
        const char32_t c = qvx::CodePage::glyphCharacter(uchar(code)).unicode();
        // These stay empty on purpose and are not reported as missing.
        if (m_blank[size_t(code)] || c == 0 || c == 0x20 || c == 0xA0)
            continue;
        // A source's own block element goes before the drawn one.
        if (const std::optional<GlyphBitmap> found = glyphOf(c))
            out = *found;
        else if (c == 0x2580 || c == 0x2584 || c == 0x2588 || c == 0x258C || c == 0x2590 || (c >= 0x2591 && c <= 0x2593))
            out = blockElement(c);
        else if (missing)
            missing->append(QStringLiteral("%1 U+%2").arg(code, 2, 16, QLatin1Char('0')).arg(uint(c), 4, 16, QLatin1Char('0')));
    }
    return glyphs;
}
