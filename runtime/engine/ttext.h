#pragma once

#include "TzObj.h"

#include <QImage>

namespace qvx::rt {

// A static text ("-(OText;") in a bitmap font, placed by its top-left
// corner. It is rendered once into a cache image with alpha and afterwards
// only blended: the glyphs in the pen colour, the cells in the fill colour
// when the fill pattern is not 0 (otherwise the picture shows between the
// glyph pixels). A font that is not loaded is reported and the built-in
// 8 x 16 font takes its place, sizes included.
class ttext : public TzObj {
public:
    static constexpr uint8_t Kennung = 5;

    ttext();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    void Zeigen() override;

    bool fcashed = false;
    QImage fCashBMP;
    QPoint punkt;
    QString font = QStringLiteral("SYST_008.FON");
    QString Zeichenkette;  // Windows-1252 text, at most 255 characters
    uint8_t fonthoehe = 8;
    uint8_t fontbreite = 8;
};

} // namespace qvx::rt
