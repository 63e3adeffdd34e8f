#pragma once

#include "FontBuilder.h"

#include <QByteArray>
#include <QString>

// Writes an 8 x 16 glyph set as the C++ source of the built-in character set:
// 16 bytes per glyph, one per row, bit 7 the leftmost pixel.
class CppTableWriter {
public:
    static QByteArray source(const FontBuilder::GlyphSet &glyphs, const QByteArray &comment);
    static bool write(const QString &path, const FontBuilder::GlyphSet &glyphs, const QByteArray &comment,
                      QString *error);
};
