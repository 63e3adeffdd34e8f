/*
 * Turns the raw bytes of a PSF font into a SourceFont keyed by code point. read() has readLayout()
 * reduce either header version to one Layout, checks its sizes against the file length, and only
 * then lets unicodeTable() and glyphAt() compute offsets from it. The Unicode table lies directly
 * behind the glyph bitmaps, so its start follows from glyph count times glyph size.
 */
#include "PsfReader.h"

#include <QList>
#include <QtEndian>

#include <vector>

namespace {

constexpr uint32_t Psf2Magic = 0x864AB572;
constexpr uint32_t Psf2HasUnicode = 1;

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

struct Layout {
    int glyphCount = 0;
    int bytesPerGlyph = 0;
    int width = 0;
    int height = 0;
    qsizetype glyphStart = 0;
    bool version2 = false;
};

bool readLayout(const QByteArray &bytes, Layout &layout)
{
    const auto *d = reinterpret_cast<const uchar *>(bytes.constData());
    if (bytes.size() >= 32 && qFromLittleEndian<uint32_t>(d) == Psf2Magic) {
        if (!(qFromLittleEndian<uint32_t>(d + 12) & Psf2HasUnicode))
            return false;
        // The header stores height at 24 before width at 28, while Layout takes width first, hence
        // the swapped offsets.
        layout = {int(qFromLittleEndian<uint32_t>(d + 16)), int(qFromLittleEndian<uint32_t>(d + 20)),
                  int(qFromLittleEndian<uint32_t>(d + 28)), int(qFromLittleEndian<uint32_t>(d + 24)),
                  qFromLittleEndian<uint32_t>(d + 8), true};
        return true;
    }
    if (bytes.size() >= 4 && d[0] == 0x36 && d[1] == 0x04 && (d[2] & 0x06)) {
        // Version 1 glyphs are 8 pixels wide with one byte per row, so the single size byte serves
        // as both bytes per glyph and height.
        layout = {(d[2] & 1) ? 512 : 256, d[3], 8, d[3], 4, false};
        return true;
    }
    return false;
}

GlyphBitmap glyphAt(const QByteArray &bytes, const Layout &layout, int index)
{
    GlyphBitmap glyph(layout.width, layout.height);
    const int rowBytes = (layout.width + 7) / 8;
    const qsizetype base = layout.glyphStart + qsizetype(index) * layout.bytesPerGlyph;
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x) {
            // In a glyph 12 pixels wide a row takes 2 bytes; x = 9 reads the second byte with mask
            // 0x40.
            const uchar b = uchar(bytes[base + y * rowBytes + x / 8]);
            glyph.setPixel(x, y, b & (0x80 >> (x % 8)));
        }
    return glyph;
}

// The code points of each glyph; sequences (after a separator) are skipped.
std::vector<std::vector<char32_t>> unicodeTable(const QByteArray &bytes, const Layout &layout)
{
    std::vector<std::vector<char32_t>> table(size_t(layout.glyphCount));
    qsizetype pos = layout.glyphStart + qsizetype(layout.glyphCount) * layout.bytesPerGlyph;
    for (int g = 0; g < layout.glyphCount && pos < bytes.size(); ++g) {
        bool sequence = false;
        if (layout.version2) {
            // 0xFF and 0xFE cannot occur in UTF-8 text, so the raw bytes can be split at them
            // before decoding.
            const qsizetype end = bytes.indexOf(char(0xFF), pos);
            const QByteArray entry = bytes.mid(pos, (end < 0 ? bytes.size() : end) - pos);
            pos = end < 0 ? bytes.size() : end + 1;
            const QByteArray singles = entry.left(entry.indexOf(char(0xFE)) < 0 ? entry.size() : entry.indexOf(char(0xFE)));
            for (char32_t c : QString::fromUtf8(singles).toUcs4())
                table[size_t(g)].push_back(c);
            continue;
        }
        while (pos + 1 < bytes.size()) {
            const uint16_t u = qFromLittleEndian<uint16_t>(bytes.constData() + pos);
            pos += 2;
            if (u == 0xFFFF)
                break;
            // The flag holds until 0xFFFF ends the glyph's entry, so code points after the first
            // separator are dropped.
            if (u == 0xFFFE)
                sequence = true;
            else if (!sequence)
                table[size_t(g)].push_back(u);
        }
    }
    return table;
}

} // namespace

bool PsfReader::read(const QByteArray &bytes, SourceFont &font, QString *error)
{
    font = SourceFont();
    Layout layout;
    if (!readLayout(bytes, layout))
        return fail(error, QStringLiteral("not a PSF font with a Unicode table"));
    const int rowBytes = (layout.width + 7) / 8;
    // An 8x16 version 1 font with 256 glyphs needs at least 4 + 256 * 16 = 4100 bytes to pass.
    if (layout.width <= 0 || layout.height <= 0 || layout.glyphCount <= 0 || layout.bytesPerGlyph < rowBytes * layout.height
        || layout.glyphStart + qsizetype(layout.glyphCount) * layout.bytesPerGlyph > bytes.size())
        return fail(error, QStringLiteral("PSF font cut off or with impossible sizes"));
    font.cellWidth = layout.width;
    font.cellHeight = layout.height;
    const auto table = unicodeTable(bytes, layout);
    // When two glyphs claim one code point, the lower glyph index keeps it.
    for (int g = 0; g < layout.glyphCount; ++g)
        for (char32_t c : table[size_t(g)])
            if (!font.glyphs.count(c))
                font.glyphs[c] = glyphAt(bytes, layout, g);
    if (font.glyphs.empty())
        return fail(error, QStringLiteral("PSF font maps no character"));
    return true;
}
