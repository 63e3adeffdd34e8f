#pragma once

#include "FontBuilder.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Writes a bitmap font as a channel file: channel 0 the long name, 1 the short
// name, 2 the glyph size, 3 the 256 glyphs (rows of ceil(width / 8) bytes,
// bit 0 the leftmost pixel). A comment between header and channels names the tool.
class FonFileWriter {
public:
    FonFileWriter(int width, int height) : m_width(width), m_height(height) {}

    QList<QByteArray> glyphRecords(const FontBuilder::GlyphSet &glyphs) const;
    bool write(const QString &path, const FontBuilder::GlyphSet &glyphs, const QString &shortName,
               const QString &longName, const QByteArray &comment, QString *error) const;
    // Reads the written file back through the channel-file reader and compares.
    bool verify(const QString &path, const FontBuilder::GlyphSet &glyphs, QString *error) const;

    static QByteArray shortString(const QString &text, int maxLength);

private:
    int m_width;
    int m_height;
};
