/*
 * Paints the alarm preview with a QPainter. zeichnen() draws the background and the box borders,
 * then the image that textbild() builds, which in turn takes its line length from
 * zeichenProZeile(). The terminal width less 99 sizes both the text box and the image, so the two
 * must change together.
 */
#include "AlarmVorschau.h"

#include "fonttext_zeichnen.h"
#include "qvxtypes.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int OhneTerminalZeichen = 67;
constexpr int MaxTextLaenge = 255;
constexpr uint32_t Weiss = 0x00FFFFFF;
constexpr uint32_t KeineFarbe = 0x1FFFFFFF;
const QColor Dunkelblau(0x00, 0x00, 0x80);

// A rectangle as the canvas draws it: right and bottom edges excluded.
void rechteck(QPainter &painter, int x1, int y1, int x2, int y2)
{
    // QRect counts both corners as inside, and drawRect() with a one-pixel pen paints one pixel
    // further: x2 = 20 gives a rectangle up to 18 and a border at 19.
    painter.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
}

} // namespace

int AlarmVorschau::zeichenProZeile() const
{
    if (!mitTerminal)
        return OhneTerminalZeichen;
    // 640 pixels and 8-pixel glyphs give 540 / 8 = 67. A glyph width of 0 must not divide, and a
    // result of 0 would keep textbild() from advancing through the text.
    return std::max(1, (aufloesungX - 100) / std::max(1, glyphBreite));
}

QImage AlarmVorschau::textbild() const
{
    QImage bild(std::max(aufloesungX - 99, 1), TextHoehe, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QPainter painter(&bild);
    const QString oem = ansi_nach_oem(text).left(MaxTextLaenge);
    const int sy = glyphHoehe > 0 ? glyphHoehe : 16;
    const int c = zeichenProZeile();
    int k = 0;
    do {
        // Rows overlap by one pixel: a glyph height of 16 starts them at 2, 17, 32 and 47, the
        // last cut off by the image's edge.
        fonttext_zeichnen(painter, 1, int16_t(2 + k * (sy - 1)), Weiss, KeineFarbe, true, font, oem.mid(k * c, c));
        ++k;
    } while (k * c < oem.size() && 2 + k * (sy - 1) < TextHoehe);
    return bild;
}

void AlarmVorschau::zeichnen(QPainter &painter, const QRect &flaeche) const
{
    painter.setPen(Qt::black);
    painter.setBrush(Dunkelblau);
    rechteck(painter, flaeche.left(), flaeche.top(), flaeche.width(), flaeche.height());
    const int a = aufloesungX - 99;
    painter.setPen(Qt::white);
    painter.setBrush(Qt::black);
    rechteck(painter, X0 - 1, Y0 - 1, X0 + a, Y0 + 51);
    rechteck(painter, X0 + a - 1, Y0 - 1, X0 + a + 52, Y0 + 12);
    rechteck(painter, X0 + a - 1, Y0 + 11, X0 + a + 52, Y0 + 24);
    rechteck(painter, X0 + a - 1, Y0 + 23, X0 + a + 26, Y0 + 51);
    rechteck(painter, X0 + a + 25, Y0 + 23, X0 + a + 52, Y0 + 51);
    const QString achsenFont = QStringLiteral("3_______.fon");
    fonttext_zeichnen(painter, int16_t(X0 + a + 2), int16_t(Y0 + 2), Weiss, KeineFarbe, true, achsenFont,
                      QStringLiteral("TT.MM.JJ"));
    fonttext_zeichnen(painter, int16_t(X0 + a + 2), int16_t(Y0 + 14), Weiss, KeineFarbe, true, achsenFont,
                      QStringLiteral("HH:MM:SS"));
    painter.drawImage(X0, Y0, textbild());
}
