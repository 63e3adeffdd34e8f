#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>

class QPainter;

// The bitmap-font text painters. Every text is drawn glyph by glyph in a
// ".FON" font of the font table `Schriften`, or in the built-in 8 x 16 font
// when the font is not loaded. Glyphs are indexed by code page 437 codes:
// an ANSI text is converted once, at drawing; a text that the target files
// already carry in code page 437 is drawn as it stands.
namespace qvx::rt {

// How a text reaches the painter.
enum class Textkodierung {
    Ansi, // Windows-1252: converted to code page 437 for drawing
    Oem,  // already code page 437 (alarm and text-list texts, date and time separators)
};

// 0: x is the left edge of the text, 1 its centre, 2 its right edge.
extern int16_t HorzAusrichtung;
// 0: y is the bottom edge of the text, 1 its centre, 2 its top edge.
extern int16_t VertAusrichtung;
void setzeausrichtung(int16_t horizontal, int16_t vertikal);

// The glyph numbers of a text (at most 255 characters); an ANSI text is
// converted as the editor converts it (look-alikes for what code page 437 lacks).
QByteArray glyphnummern(const QString &text, Textkodierung kodierung = Textkodierung::Ansi);

// Draws the text at (x, y) as the alignment says. A background colour other
// than clNone fills the glyph cells first; a foreground of clNone draws the
// background only.
void zeigetext(QPainter &canvas, int x, int y, uint32_t hintergrund, uint32_t vordergrund, const QString &fontname,
               const QString &text, Textkodierung kodierung = Textkodierung::Ansi);
// Renders the text from the top-left corner of a 32-bit image with alpha:
// the glyph cells filled with the background when `hintergrundFuellen`, the
// glyphs in the foreground when `glyphenZeichnen`, the rest left as it is;
// the rendering is stretched to breite x hoehe when that differs.
void zeigetext_alpha(QImage &ziel, int breite, int hoehe, bool hintergrundFuellen, bool glyphenZeichnen,
                     uint32_t hintergrund, uint32_t vordergrund, const QString &fontname, const QString &text,
                     Textkodierung kodierung = Textkodierung::Ansi);

// Windows-1252 to code page 437 and back, character by character.
QString ansi_zu_oem(const QString &text);
QString oem_zu_ansi(const QString &text);

// Bits per pixel of the screen (32 without one).
int farbtiefe();

} // namespace qvx::rt
