#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace qvx::rt {

// One loaded bitmap font. Glyph n (code page 437 code n) is `sy` rows of
// ceil(sx / 8) bytes, top row first; pixel k of a row is bit k mod 8 of byte
// k div 8, bit 0 the least significant; a set bit is ink.
struct tFontItem {
    static constexpr int MaxBreite = 64;
    static constexpr int MaxHoehe = 255;

    QString name;      // the file name upper-cased, at most 12 characters
    int16_t sx = 0;    // glyph width in pixels
    int16_t sy = 0;    // glyph height in rows
    uint16_t size = 0; // record size of the glyph channel in the file
    int glyphanzahl = 0;       // glyphs 0 .. glyphanzahl - 1 are present
    std::vector<uint8_t> data; // 256 glyphs of zeilenbytes() * sy bytes

    int zeilenbytes() const { return (sx + 7) / 8; }
    // The glyph's bytes, or nullptr when the font lacks it.
    const uint8_t *glyph(uint8_t code) const;
};

// The table of the bitmap fonts found in the project folder; the index of
// an entry is its font handle. A font file that cannot be read or whose
// sizes do not fit is left out and reported; its texts use the built-in font.
class tfonts {
public:
    // Loads every "*.fon" of the runtime's project folder.
    tfonts();
    // Loads every "*.fon" of the folder.
    explicit tfonts(const QString &ordner);

    // Index of the first font named like `fontname` (any case); -1 when none.
    int getfonthandle(const QString &fontname) const;
    // Glyph width and height of a font; -1 for a handle that is none.
    int16_t getfontx(int fonthandle) const;
    int16_t getfonty(int fonthandle) const;
    // The font of a handle, or nullptr.
    const tFontItem *font(int fonthandle) const;

    std::vector<tFontItem> fonts;
    // What the last load reported (files skipped or unusable), for the
    // start-up's report, which does not exist yet when the fonts are read.
    QStringList probleme;

private:
    void laden(const QString &ordner);
};

// The font table of the run, created at start-up; none means every text is
// drawn in the built-in font.
extern tfonts *Schriften;

// Glyph width and height of a font of the run's table; the built-in font's
// 8 x 16 when it is not loaded, which is reported for `wofuer` (what is drawn
// in it) unless that is empty.
QSize glyphengroesse(const QString &fontname, const QString &wofuer = QString());

} // namespace qvx::rt
