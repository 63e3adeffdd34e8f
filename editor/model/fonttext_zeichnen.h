#pragma once

#include <QString>

#include <cstdint>

class QPainter;
class tFontListe;

// Draws `text` with its top-left corner at (x, y) in the bitmap font `fontname`
// of the font list, pixel by pixel, or in the built-in 8 x 16 set when the font
// cannot be loaded. Texts meant for the terminal come converted to code page 437
// (each character's Windows-1252 byte is its glyph code). Colours are the
// system's values; a back colour of $1FFFFFFF draws no background, and with a
// loaded font neither does `transparent` nor a text equal to `vergleichstext`.
void fonttext_zeichnen(tFontListe &liste, QPainter &canvas, int16_t x, int16_t y, uint32_t vordergrund,
                       uint32_t hintergrund, bool transparent, const QString &fontname, const QString &text,
                       const QString &vergleichstext = QString());
// The same with the editor's font list.
void fonttext_zeichnen(QPainter &canvas, int16_t x, int16_t y, uint32_t vordergrund, uint32_t hintergrund,
                       bool transparent, const QString &fontname, const QString &text,
                       const QString &vergleichstext = QString());
