#pragma once

#include "tGrundObjekt.h"

#include <QString>
#include <cstdint>

// One bitmap font of the installation as the workspace lists it.
class tZeichensatz : public tGrundObjekt {
public:
    tZeichensatz();

    QString FontName;      // "<short name> - <long name>"
    uint16_t FontIndex = 0;
    uint16_t sizex = 0;    // character width, pixels
    uint16_t sizey = 0;    // character height, pixels
    QString filename;      // file name without folder, as listed
    uint32_t filesize = 0;

    // The display name of a font: the short name, " - ", cut to 11
    // characters, then the long name, cut to 41 characters in all.
    static QString anzeigename(const QString &kurzname, const QString &langname);
    // The character width previews compute with: 8 where the width is 0.
    uint16_t vorschauBreite() const;
};
