#pragma once

#include "SourceFont.h"

#include <QByteArray>
#include <QString>

// Reads a character-cell BDF font (as pcf2bdf writes the X11 fonts).
class BdfReader {
public:
    // False with a message when the text is not a usable BDF font.
    static bool read(const QByteArray &text, SourceFont &font, QString *error);
};
