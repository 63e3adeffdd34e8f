/*
 * Draws text from bitmap glyphs, either aligned at a point of a canvas or fitted into a 32-bit
 * image with alpha. Both ways turn the text into one-byte glyph codes, choose a loaded font or the
 * built-in one, and write the set pixels into an off-screen image that is then drawn onto the
 * target. The alignment is shared state that setzeausrichtung changes and that stays in force for
 * later zeigetext calls; zeigetext_alpha does not use it.
 */
#include "uvideo.h"

#include "CodePage.h"
#include "ColorValue.h"
#include "Standardschrift.h"
#include "tfonts.h"
#include "uGraphicsUtility.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace qvx::rt {

// 1 centres the text on x and 2 ends it at x; any other value starts it there.
int16_t HorzAusrichtung = 0;
// 0 puts the text above y and 1 centres it on y; any other value makes y the top edge.
int16_t VertAusrichtung = 0;

namespace {

constexpr int MaxZeichen = 255;
constexpr int StandardBreite = 8, StandardHoehe = 16;
// With the built-in font the background leaves out the last glyph row.
constexpr int StandardGrundHoehe = 15;

// The glyphs a text is drawn with: a loaded font or the built-in one.
struct Glyphensatz {
    // Borrowed from Schriften and not released here; null selects the built-in glyphs and their
    // bit order.
    const tFontItem *font = nullptr;
    int sx = StandardBreite;
    int sy = StandardHoehe;

    explicit Glyphensatz(const QString &fontname)
    {
        // An empty name, no font table or a font that is not found leaves the built-in size in
        // place.
        if (!fontname.isEmpty() && Schriften)
            font = Schriften->font(Schriften->getfonthandle(fontname));
        if (font) {
            sx = font->sx;
            sy = font->sy;
        }
    }

    // Writes the set pixels of the glyphs, from (0, 0) of a 32-bit image.
    void schreiben(QImage &bild, const QByteArray &codes, QRgb farbe) const
    {
        for (int k = 0; k < codes.size(); ++k) {
            const auto code = uint8_t(codes[k]);
            const uint8_t *glyph = font ? font->glyph(code) : Standardschrift.data() + size_t(code) * StandardHoehe;
            // A code without a glyph leaves a gap, since each position is computed from k and not
            // from the glyphs drawn.
            if (!glyph)
                continue;
            const int s = font ? font->zeilenbytes() : 1;
            for (int r = 0; r < sy && r < bild.height(); ++r) {
                const uint8_t *zeile = glyph + size_t(s) * size_t(r);
                if (std::all_of(zeile, zeile + s, [](uint8_t b) { return b == 0; }))
                    continue;
                auto *ziel = reinterpret_cast<QRgb *>(bild.scanLine(r)) + k * sx;
                for (int i = 0; i < sx && k * sx + i < bild.width(); ++i) {
                    // The bit orders are opposite: a loaded font has its leftmost pixel in the
                    // lowest bit, the built-in one in the highest. Pixel 9 of a loaded font is bit
                    // 1 of the second byte.
                    const bool tinte = font ? (zeile[i >> 3] >> (i & 7)) & 1 : (zeile[0] >> (7 - i)) & 1;
                    if (tinte)
                        ziel[i] = farbe;
                }
            }
        }
    }
};

QRgb deckend(uint32_t farbe)
{
    // The result has alpha 255, so the same value is valid in both the premultiplied and the plain
    // image format.
    return ColorValue::toQColor(farbe).rgb();
}

} // namespace

void setzeausrichtung(int16_t horizontal, int16_t vertikal)
{
    HorzAusrichtung = horizontal;
    VertAusrichtung = vertikal;
}

QByteArray glyphnummern(const QString &text, Textkodierung kodierung)
{
    const QString teil = text.left(MaxZeichen);
    // The second cut keeps the limit even if the conversion yields more bytes than characters.
    return CodePage::toWindows1252(kodierung == Textkodierung::Ansi ? CodePage::ansiToOem(teil) : teil)
        .left(MaxZeichen);
}

void zeigetext(QPainter &canvas, int x, int y, uint32_t hintergrund, uint32_t vordergrund, const QString &fontname,
               const QString &text, Textkodierung kodierung)
{
    if (text.isEmpty())
        return;
    const QByteArray codes = glyphnummern(text, kodierung);
    const Glyphensatz satz(fontname);
    const int breite = int(codes.size()) * satz.sx;
    // Five built-in glyphs are 40 pixels wide, so x moves left by 20 when centred and by 40 when
    // right-aligned.
    if (HorzAusrichtung == 1)
        x -= breite / 2;
    else if (HorzAusrichtung == 2)
        x -= breite;
    if (VertAusrichtung == 0)
        y -= satz.sy;
    else if (VertAusrichtung == 1)
        y -= satz.sy / 2;
    if (hintergrund != ColorValue::None) {
        const int grund = satz.font ? satz.sy : StandardGrundHoehe;
        canvas.fillRect(QRect(x, y, breite, grund), ColorValue::toQColor(hintergrund));
    }
    // The background is already painted, so a text with no foreground colour still shows its box.
    if (vordergrund == ColorValue::None)
        return;
    QImage glyphen(breite, satz.sy, QImage::Format_ARGB32_Premultiplied);
    glyphen.fill(Qt::transparent);
    satz.schreiben(glyphen, codes, deckend(vordergrund));
    canvas.drawImage(x, y, glyphen);
}

void zeigetext_alpha(QImage &ziel, int breite, int hoehe, bool hintergrundFuellen, bool glyphenZeichnen,
                     uint32_t hintergrund, uint32_t vordergrund, const QString &fontname, const QString &text,
                     Textkodierung kodierung)
{
    // The glyph image is blended by alpha, so a target without 32 bits and an alpha channel is
    // left unchanged.
    if (text.isEmpty() || ziel.isNull() || ziel.depth() != 32 || !ziel.hasAlphaChannel())
        return;
    const QByteArray codes = glyphnummern(text, kodierung);
    const Glyphensatz satz(fontname);
    const int textbreite = int(codes.size()) * satz.sx;
    QImage bild(textbreite, satz.sy, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    if (hintergrundFuellen && hintergrund != ColorValue::None) {
        // The high byte is replaced to make the colour fully opaque: 0x000000FF becomes
        // 0xFF0000FF.
        const uint32_t grund = (hintergrund & 0x00FFFFFF) | 0xFF000000;
        // This painter ends with the block, before the glyphs are written straight into the pixels
        // of the same image.
        QPainter p(&bild);
        GradientRect(p, 1, grund, grund, 1, 1, grund, 0, 0, int16_t(textbreite), int16_t(satz.sy - 1));
    }
    if (glyphenZeichnen && vordergrund != ColorValue::None)
        satz.schreiben(bild, codes, deckend(vordergrund));
    QPainter p(&ziel);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // At the natural size the image is copied pixel for pixel; otherwise it is stretched to the
    // requested size.
    if (breite == textbreite && hoehe == satz.sy)
        p.drawImage(0, 0, bild);
    else
        p.drawImage(QRect(0, 0, breite, hoehe), bild);
}

QString ansi_zu_oem(const QString &text)
{
    return CodePage::ansiToOem(text.left(MaxZeichen));
}

QString oem_zu_ansi(const QString &text)
{
    return CodePage::oemToAnsi(text.left(MaxZeichen));
}

int farbtiefe()
{
    const QScreen *schirm = QGuiApplication::primaryScreen();
    // Without a primary screen a depth of 32 is assumed.
    return schirm ? schirm->depth() : 32;
}

} // namespace qvx::rt
