#pragma once

#include "SourceFont.h"

#include <QByteArray>
#include <QString>

// Reads an uncompressed PC screen font (PSF version 1 or 2) with its Unicode table.
class PsfReader {
public:
    // False with a message when the bytes are not a PSF font with a Unicode table.
    static bool read(const QByteArray &bytes, SourceFont &font, QString *error);
};
