#pragma once

// One glyph of a ".FON" font file as the file holds it.
#include "tDymFile.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// ink[row][column]
using GlyphBits = std::vector<std::vector<bool>>;

// Glyph `code` of the font file at `pfad` (bit 0 of a row's first byte is its
// leftmost pixel); empty when the file cannot be read.
inline GlyphBits glyphAusDatei(const QString &pfad, uint8_t code)
{
    tDymFile datei;
    if (datei.oeffnen(pfad) != tDymFile::Ok)
        return {};
    std::array<uint8_t, 4> groesse{};
    datei.satzgroesse_setzen(2, 4);
    datei.satznr_setzen(2, 0);
    datei.satz_lesen(2, groesse);
    const int sx = groesse[0] | groesse[1] << 8, sy = groesse[2] | groesse[3] << 8;
    std::vector<uint8_t> satz(datei.satzgroesse(3));
    datei.satznr_setzen(3, code);
    datei.satz_lesen(3, satz);
    const int s = (sx + 7) / 8;
    GlyphBits g(size_t(sy), std::vector<bool>(size_t(sx), false));
    for (int r = 0; r < sy && size_t(s * r + s) <= satz.size(); ++r)
        for (int i = 0; i < sx; ++i)
            g[size_t(r)][size_t(i)] = (satz[size_t(s * r + i / 8)] >> (i % 8)) & 1;
    return g;
}
