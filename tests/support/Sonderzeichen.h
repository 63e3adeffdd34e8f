#pragma once

// The characters beyond ASCII and the umlauts that the panel fonts draw as
// themselves, and the checks that a drawn cell shows one: the cell holds the
// glyph of the character's code as the font file holds it, and that glyph is
// the font's own code page 437 glyph of the character or, for "×" and "ø",
// one that keeps to the rows of the font's "x" and "o" and is neither.
#include "GlyphDatei.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sonderzeichen {

struct Zeichen {
    const char *name;     // for test names
    const char *text;     // UTF-8
    uint8_t code;         // the code page 437 code it is written as
    uint8_t eigenerGlyph; // the code of the font's code page 437 glyph it shows; 0: none
    char buchstabe;       // the letter whose rows it keeps; 0: none
};

inline constexpr Zeichen Tabelle[] = {
    {"pound", "£", 0x9B, 0x9C, 0},  {"times", "×", 0x9E, 0, 'x'},    {"oSlash", "ø", 0xED, 0, 'o'},
    {"micro", "µ", 0xE6, 0xE6, 0},  {"squared", "²", 0xFD, 0xFD, 0}, {"iGrave", "ì", 0x8D, 0x8D, 0},
    {"divide", "÷", 0xF6, 0xF6, 0},
};
inline const char *const Fonts[] = {"S008X016.FON", "SYS_0816.FON"};

using Glyph = GlyphBits;

inline Glyph ausDatei(const QString &pfad, uint8_t code)
{
    return glyphAusDatei(pfad, code);
}

// The pixels of colour `tinte` in the cell sx x sy at (x, y) of an image.
inline Glyph ausBild(const QImage &bild, int x, int y, int sx, int sy, QRgb tinte)
{
    Glyph g(size_t(sy), std::vector<bool>(size_t(sx), false));
    for (int r = 0; r < sy; ++r)
        for (int i = 0; i < sx; ++i)
            g[size_t(r)][size_t(i)] =
                bild.valid(x + i, y + r) && (bild.pixel(x + i, y + r) | 0xFF000000) == (tinte | 0xFF000000);
    return g;
}

// First and last row with ink; {-1, -1} for none.
inline std::pair<int, int> tintenZeilen(const Glyph &g)
{
    int erste = -1, letzte = -1;
    for (size_t r = 0; r < g.size(); ++r)
        for (bool p : g[r])
            if (p) {
                if (erste < 0)
                    erste = int(r);
                letzte = int(r);
                break;
            }
    return {erste, letzte};
}

inline std::string alsText(const Glyph &g)
{
    std::string t;
    for (const auto &zeile : g) {
        for (bool p : zeile)
            t += p ? '#' : '.';
        t += '\n';
    }
    return t;
}

// Empty when the font file's glyph at the character's code shows it; else why not.
inline std::string zeigtZeichen(const QString &fontPfad, const Zeichen &z)
{
    const Glyph g = ausDatei(fontPfad, z.code);
    if (tintenZeilen(g).first < 0)
        return std::string(z.name) + ": glyph is empty";
    if (z.eigenerGlyph && g != ausDatei(fontPfad, z.eigenerGlyph))
        return std::string(z.name) + ": not the font's code page 437 glyph\n" + alsText(g);
    if (z.buchstabe) {
        const Glyph b = ausDatei(fontPfad, uint8_t(z.buchstabe));
        const auto [oben, unten] = tintenZeilen(g);
        const auto [bOben, bUnten] = tintenZeilen(b);
        if (oben < bOben || unten > bUnten || g == b)
            return std::string(z.name) + ": leaves the rows of its letter or is the letter\n" + alsText(g);
    }
    return {};
}

// Empty when "[c]" drawn at (x, y) in `tinte` holds the file's glyphs of "[",
// the character's code and "]" cell for cell, and that glyph shows the
// character; else what differs.
inline std::string klammerGezeichnet(const QImage &bild, int x, int y, QRgb tinte, const QString &fontPfad,
                                     const Zeichen &z)
{
    const uint8_t codes[] = {'[', z.code, ']'};
    const Glyph muster = ausDatei(fontPfad, '[');
    if (muster.empty())
        return "no font " + fontPfad.toStdString();
    const int sy = int(muster.size()), sx = int(muster[0].size());
    for (int k = 0; k < 3; ++k) {
        const Glyph soll = ausDatei(fontPfad, codes[k]);
        const Glyph ist = ausBild(bild, x + k * sx, y, sx, sy, tinte);
        if (ist != soll)
            return std::string(z.name) + ": cell " + std::to_string(k) + " drawn\n" + alsText(ist) + "expected\n"
                + alsText(soll);
    }
    return zeigtZeichen(fontPfad, z);
}

} // namespace sonderzeichen
