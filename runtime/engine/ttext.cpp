/*
 * Loads a static text with its font and colours, renders it once into a transparent image and from
 * then on only blends that image onto the canvas. laden derives the size from the glyphs and
 * discards the cached image; the next visible Zeigen builds it again.
 */
#include "ttext.h"

#include "TFeldLeser.h"
#include "tfonts.h"
#include "uvideo.h"

#include <QPainter>

namespace qvx::rt {

namespace {
constexpr int MaxZeichen = 255;
constexpr int16_t Links = 0, Oben = 2;
} // namespace

ttext::ttext()
{
    setName(QStringLiteral("TText"));
}

bool ttext::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    kopf_lesen(leser);
    stift_lesen(leser, true);
    fuellung_lesen(leser);
    punkt.setX(leser.koordinate("x"));
    punkt.setY(leser.koordinate("y"));
    Zeichenkette = leser.text("text").left(MaxZeichen);
    font = leser.text("font name");
    const QSize glyphe = glyphengroesse(font, QStringLiteral("the text \"%1\"").arg(Zeichenkette));
    fonthoehe = uint8_t(glyphe.height());
    fontbreite = uint8_t(glyphe.width());
    setLeft(punkt.x());
    setTop(punkt.y());
    // Counts glyph numbers and not bytes of the record: 12 glyphs of 8 pixels give a width of 96.
    setWidth(int32_t(glyphnummern(Zeichenkette).size()) * fontbreite);
    setHeight(fonthoehe);
    fCashBMP = QImage();
    fcashed = false;
    return geladen(leser);
}

void ttext::Zeigen()
{
    if (!fvisible || !Canvas || fwidth <= 0 || fheight <= 0)
        return;
    // Text, font and colours enter the image only here, so whoever changes them later must clear
    // fcashed to see the change.
    if (!fcashed) {
        fCashBMP = QImage(fwidth, fheight, QImage::Format_ARGB32_Premultiplied);
        fCashBMP.fill(Qt::transparent);
        setzeausrichtung(Links, Oben);
        zeigetext_alpha(fCashBMP, fwidth, fheight, fuellmuster != 0 && fuellfarbe != clNone, stiftfarbe != clNone,
                        fuellfarbe, stiftfarbe, font, Zeichenkette);
        fcashed = true;
    }
    Canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
    Canvas->drawImage(fleft, ftop, fCashBMP);
}

} // namespace qvx::rt
