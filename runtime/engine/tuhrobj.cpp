/*
 * Holds what the clock displays have in common: reading the first fields of the record, keeping
 * the formatted text in old and drawing it. A derived class formats its text and hands it to
 * text_setzen; Zeigen and Zeichenrahmen both work from old.
 */
#include "tuhrobj.h"

#include "TFeldLeser.h"
#include "tfonts.h"
#include "uvideo.h"

namespace qvx::rt {

namespace {
constexpr int MaxFontname = 12;
}

tuhrobj::tuhrobj() = default;

void tuhrobj::anfang_lesen(TFeldLeser &leser, const char *wofuer)
{
    kopf_lesen(leser);
    stiftfarbe = uint32_t(leser.ganzzahl("text colour"));
    fuellfarbe = uint32_t(leser.ganzzahl("background colour"));
    setLeft(leser.koordinate("x"));
    setTop(leser.koordinate("y"));
    font = leser.text("font name").left(MaxFontname);
    const QSize glyphe = glyphengroesse(font, QLatin1String(wofuer));
    fonthoehe = uint8_t(glyphe.height());
    fontbreite = uint8_t(glyphe.width());
    stiftbreite = 1;
    stiftmuster = 1;
    fuellmuster = 0;
    status = uint8_t(leser.ganzzahl("status"));
}

void tuhrobj::text_setzen(const QString &text)
{
    // An unchanged text leaves the object unmarked, so frequent updates cause no needless
    // redrawing.
    if (text == old)
        return;
    old = text;
    setChanged(true);
}

QString tuhrobj::zahl(int wert, int breite, bool mitNull)
{
    QString text = QStringLiteral("%1").arg(wert, breite);
    // Only the first blank is replaced, which is enough for two places: 7 gives " 7" and then
    // "07".
    if (mitNull && text.startsWith(u' '))
        text[0] = u'0';
    return text;
}

QRect tuhrobj::Zeichenrahmen() const
{
    constexpr int Rand = 3;
    // Follows the current text: 5 characters of 8 x 16 pixels give 41 x 17, and with the margin 47
    // x 23.
    const int breite = int(old.size()) * fontbreite;
    return QRect(fleft, ftop, breite + 1, fonthoehe + 1).adjusted(-Rand, -Rand, Rand, Rand);
}

void tuhrobj::Zeigen()
{
    if (!fvisible || !Canvas)
        return;
    setzeausrichtung(0, 2);
    zeigetext(*Canvas, fleft, ftop, clNone, stiftfarbe, font, old, Textkodierung::Oem);
}

} // namespace qvx::rt
