/*
 * Draws text pixel by pixel from glyph bitmaps. The text is first turned into one byte per
 * character, then the background is filled, and last the set bits are drawn in the foreground
 * colour, either from the chosen font or from the built-in set. The two sets order the bits in a
 * byte in opposite directions, so each has its own loop.
 */
#include "fonttext_zeichnen.h"

#include "CodePage.h"
#include "ColorValue.h"
#include "Standardschrift.h"
#include "tFontListe.h"

#include <QPainter>

namespace {

constexpr int MaxZeichen = 255;

void pixel(QPainter &canvas, int x, int y, const QColor &farbe)
{
    canvas.fillRect(x, y, 1, 1, farbe);
}

// Needs a font already selected in the list, since aktuell() is dereferenced unchecked.
void mitFont(const tFontListe &liste, QPainter &canvas, int x, int y, const QColor &farbe, const QByteArray &zeichen)
{
    const tfnttyp &font = *liste.aktuell();
    // Each glyph row starts on a new byte: a width of 8 takes 1 byte, a width of 12 takes (12 + 7)
    // / 8 = 2.
    const int zeilenBytes = (font.sx + 7) / 8;
    for (qsizetype i = 0; i < zeichen.size(); ++i) {
        const auto glyph = font.glyph(uchar(zeichen[i]));
        const int links = x + int(i) * font.sx;
        for (int r = 0; r < font.sy; ++r)
            for (int b = 0; b < zeilenBytes; ++b) {
                const uint8_t byte = glyph[size_t(r * zeilenBytes + b)];
                // Bit 0 is the leftmost pixel; padding bits beyond the glyph width stay unused.
                for (int bit = 0; byte != 0 && bit < 8 && b * 8 + bit < font.sx; ++bit)
                    if (byte & (1 << bit))
                        pixel(canvas, links + b * 8 + bit, y + r, farbe);
            }
    }
}

void eingebaut(QPainter &canvas, int x, int y, const QColor &farbe, const QByteArray &zeichen)
{
    for (qsizetype i = 0; i < zeichen.size(); ++i) {
        // Glyphs lie one after another with 16 bytes each, one per row, so "A" (65) starts at byte
        // 1040.
        const size_t anfang = size_t(uchar(zeichen[i])) * 16;
        for (int r = 0; r < 16; ++r) {
            // Here the highest bit is the leftmost pixel, the reverse of the loaded fonts.
            const uint8_t byte = qvx::Standardschrift[anfang + size_t(r)];
            for (int bit = 0; byte != 0 && bit < 8; ++bit)
                if (byte & (0x80 >> bit))
                    pixel(canvas, x + 8 * int(i) + bit, y + r, farbe);
        }
    }
}

} // namespace

void fonttext_zeichnen(tFontListe &liste, QPainter &canvas, int16_t x, int16_t y, uint32_t vordergrund,
                       uint32_t hintergrund, bool transparent, const QString &fontname, const QString &text,
                       const QString &vergleichstext)
{
    // Converted before counting, so that n is the number of glyphs and the background is exactly
    // as wide as the text drawn.
    const QByteArray zeichen = qvx::CodePage::toWindows1252(text).left(MaxZeichen);
    bool font = !fontname.isEmpty() && (liste.fontwahl(fontname) || liste.fontwahl(fontname));
    const bool hintergrundZeichnen = hintergrund != qvx::ColorValue::None;
    const int n = int(zeichen.size());
    if (font) {
        const int sx = liste.getsx(), sy = liste.getsy();
        if (hintergrundZeichnen && !transparent && (vergleichstext.isEmpty() || vergleichstext != text))
            canvas.fillRect(x, y, n * sx, sy, qvx::ColorValue::toQColor(hintergrund));
    } else if (hintergrundZeichnen) {
        // The built-in set leaves the last of its 16 rows without background, as the terminal does.
        canvas.fillRect(x, y, n * 8, 15, qvx::ColorValue::toQColor(hintergrund));
    }
    // Checked only after the background is filled, so a text without foreground colour still
    // paints its background.
    if (vordergrund == qvx::ColorValue::None)
        return;
    const QColor farbe = qvx::ColorValue::toQColor(vordergrund);
    if (font)
        mitFont(liste, canvas, x, y, farbe, zeichen);
    else
        eingebaut(canvas, x, y, farbe, zeichen);
}

void fonttext_zeichnen(QPainter &canvas, int16_t x, int16_t y, uint32_t vordergrund, uint32_t hintergrund,
                       bool transparent, const QString &fontname, const QString &text, const QString &vergleichstext)
{
    fonttext_zeichnen(FontListe(), canvas, x, y, vordergrund, hintergrund, transparent, fontname, text,
                      vergleichstext);
}
