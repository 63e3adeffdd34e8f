/*
 * Turns BDF text into a SourceFont whose glyphs all have the same cell size. The text is read line
 * by line in one pass: header lines set the font's metrics, ENCODING and BBX are remembered, and
 * BITMAP uses all of them to place the glyph in its cell. The metrics therefore have to come
 * before the first BITMAP.
 */
#include "BdfReader.h"

#include <QList>

namespace {

struct BdfState {
    // -1 means that the font has not given the value; the bounding box then supplies it at the
    // first BITMAP.
    int ascent = -1;
    int descent = -1;
    int boxHeight = 0;
    int boxY = 0;
};

// Runs of blanks and a trailing carriage return vanish. An empty line still gives one empty field,
// so first() is valid on the result.
QList<QByteArray> fields(const QByteArray &line)
{
    return line.simplified().split(' ');
}

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// One glyph: BBX w h xoff yoff, then BITMAP and h rows of hex bytes, MSB leftmost.
GlyphBitmap placeGlyph(const SourceFont &font, int ascent, const QList<QByteArray> &bbx, const QList<QByteArray> &rows)
{
    GlyphBitmap cell(font.cellWidth, font.cellHeight);
    const int w = bbx.value(1).toInt(), h = bbx.value(2).toInt();
    const int xoff = bbx.value(3).toInt(), yoff = bbx.value(4).toInt();
    // The baseline lies below the first ascent rows. With ascent 3, a box 4 high at offset -1
    // starts at row 3 - (-1 + 4) = 0.
    const int top = ascent - (yoff + h);
    for (int j = 0; j < h && j < rows.size(); ++j) {
        const QByteArray bytes = QByteArray::fromHex(rows[j]);
        for (int i = 0; i < w; ++i) {
            // Pixel 9, for example, is in byte 1 under mask 40. Bytes missing from a short row
            // leave its pixels blank.
            const int byte = i / 8;
            if (byte < bytes.size() && (uint8_t(bytes[byte]) & (0x80 >> (i % 8))))
                cell.setPixel(xoff + i, top + j);
        }
    }
    return cell;
}

} // namespace

bool BdfReader::read(const QByteArray &text, SourceFont &font, QString *error)
{
    // Clears the caller's font before any check, so its old content is lost on failure too.
    font = SourceFont();
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || !lines.first().startsWith("STARTFONT"))
        return fail(error, QStringLiteral("not a BDF font"));
    BdfState state;
    // -1 means that no usable code is waiting; a glyph with a negative ENCODING is skipped in the
    // same way.
    long encoding = -1;
    QList<QByteArray> bbx;
    for (int n = 0; n < lines.size(); ++n) {
        const QList<QByteArray> f = fields(lines[n]);
        const QByteArray &key = f.first();
        if (key == "FONT" && f.size() > 1)
            font.name = QString::fromLatin1(f[1]);
        else if (key == "FONTBOUNDINGBOX" && f.size() >= 5) {
            font.cellWidth = f[1].toInt();
            state.boxHeight = f[2].toInt();
            state.boxY = f[4].toInt();
        } else if (key == "FONT_ASCENT" && f.size() > 1)
            state.ascent = f[1].toInt();
        else if (key == "FONT_DESCENT" && f.size() > 1)
            state.descent = f[1].toInt();
        else if (key == "ENCODING" && f.size() > 1)
            encoding = f[1].toLong();
        else if (key == "BBX")
            bbx = f;
        else if (key == "BITMAP") {
            // A box 4 high at offset -1 gives ascent 4 - 1 = 3 and, below, descent 1.
            if (state.ascent < 0)
                state.ascent = state.boxHeight + state.boxY;
            if (state.descent < 0)
                state.descent = -state.boxY;
            font.cellHeight = state.ascent + state.descent;
            QList<QByteArray> rows;
            // Moves n past the rows so that hex data is not taken for keywords; the bound ends a
            // text that lacks ENDCHAR.
            while (n + 1 < lines.size() && !lines[n + 1].startsWith("ENDCHAR"))
                rows.append(lines[++n].trimmed());
            if (encoding >= 0 && bbx.size() >= 5)
                font.glyphs[char32_t(encoding)] = placeGlyph(font, state.ascent, bbx, rows);
            // Keeps a following glyph without ENCODING from replacing this one.
            encoding = -1;
        }
    }
    if (font.cellWidth <= 0 || font.cellHeight <= 0 || font.glyphs.empty())
        return fail(error, QStringLiteral("BDF font without cell size or glyphs"));
    return true;
}
