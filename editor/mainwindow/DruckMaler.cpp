/*
 * Turns the blocks of a laid-out page into a recorded drawing. seite walks the blocks in order:
 * titles are written straight onto the page, while other blocks are painted as a bitmap in their
 * own pixels and then stretched to their millimetre rectangle. For such a block, bitmap fills the
 * ground, lets a helper draw the parts special to its kind and puts the texts on top.
 */
#include "DruckMaler.h"

#include "BilderSeite.h"
#include "Symbole.h"

#include "fonttext_zeichnen.h" // editor/model

#include "ColorValue.h" // platform
#include "Rounding.h"

#include <QPainter>

namespace {

constexpr uint32_t Schwarz = 0x000000;
const QColor Grau(240, 240, 240);

// A frame as the system's rectangles give it: right and bottom exclusive,
// filled white.
void zelle(QPainter &maler, int links, int oben, int rechts, int unten)
{
    maler.fillRect(links, oben, rechts - links, unten - oben, Qt::white);
    maler.setPen(Qt::black);
    maler.setBrush(Qt::NoBrush);
    // The outline drawn is one pixel larger than the size passed, so 1 is taken off: a cell from 0
    // to 52 ends in row 51, inside the exclusive edge.
    maler.drawRect(links, oben, rechts - links - 1, unten - oben - 1);
}

QColor grundfarbe(const DruckBlock &block)
{
    switch (block.art) {
    case DruckBlock::Projektbox:
    case DruckBlock::Terminalbox:
    case DruckBlock::Steuerungsbox:
    case DruckBlock::Textkopf:
        return Grau;
    case DruckBlock::Variablenzeile:
    case DruckBlock::Bildzeile:
    case DruckBlock::Listentext:
        return qvx::ColorValue::toQColor(block.grund);
    // The alarm box starts white too: alarmbox shades the first 640 columns only, so the rest of
    // its 900 pixels stays white.
    default:
        return Qt::white;
    }
}

} // namespace

QSize DruckMaler::seitenPixel()
{
    const auto dots = [](int mm) { return qvx::Rounding::halfEven32(mm / 25.4 * 96); };
    return {dots(Drucklayout::W), dots(Drucklayout::H)};
}

double DruckMaler::DotsPerCm()
{
    // The base is the rounded page width, 794 dots for 210 mm, or about 37.81 per centimetre, so
    // MM(210) gives exactly 794 again.
    return seitenPixel().width() / double(Drucklayout::W) * 10;
}

int DruckMaler::MM(double mm)
{
    return qvx::Rounding::halfEven32(mm * DotsPerCm() / 10);
}

QPicture DruckMaler::seite(const DruckSeite &seite)
{
    QPicture bild;
    {
        // The painter has to end before the recording is complete, hence the inner scope.
        QPainter maler(&bild);
        maler.fillRect(0, 0, MM(210) + 1, MM(297) + 1, Qt::white);
        for (const DruckBlock &block : seite.bloecke) {
            if (block.art == DruckBlock::Titel) {
                titel(maler, block);
                continue;
            }
            // versatz is added after the conversion because it already counts dots.
            const QRect ziel(MM(block.mm.x()) + block.versatz.x(), MM(block.mm.y()) + block.versatz.y(),
                             MM(block.mm.width()), MM(block.mm.height()));
            maler.drawImage(ziel, bitmap(block));
        }
    }
    bild.setBoundingRect(QRect(QPoint(0, 0), seitenPixel()));
    return bild;
}

void DruckMaler::titel(QPainter &maler, const DruckBlock &block)
{
    QFont font(QStringLiteral("Courier New"));
    // The font is sized in dots of the page, 17 for 4.5 mm; a point size would depend on the
    // resolution of the device.
    font.setPixelSize(MM(4.5));
    font.setBold(true);
    font.setItalic(true);
    maler.setFont(font);
    maler.setPen(Qt::black);
    const QPoint ort(MM(block.mm.x()), MM(block.mm.y()));
    maler.drawText(QRect(ort, QSize(MM(190), MM(8))), Qt::AlignLeft | Qt::AlignTop, block.text());
}

void DruckMaler::texte(QPainter &maler, const std::vector<DruckText> &texte)
{
    for (const DruckText &t : texte)
        fonttext_zeichnen(maler, int16_t(t.x), int16_t(t.y), Schwarz, qvx::ColorValue::None, true, t.font, t.text);
}

QImage DruckMaler::bitmap(const DruckBlock &block)
{
    if (block.art == DruckBlock::Bildabbild)
        return bildabbild(block);
    QImage bild(block.pixel, QImage::Format_RGB32);
    bild.fill(grundfarbe(block));
    QPainter maler(&bild);
    switch (block.art) {
    case DruckBlock::Seitenkopf:
        seitenkopf(maler, bild);
        break;
    case DruckBlock::Projektbox:
    case DruckBlock::Terminalbox:
    case DruckBlock::Steuerungsbox:
        box(maler, bild);
        break;
    case DruckBlock::Alarmbox:
        alarmbox(maler, block);
        break;
    case DruckBlock::Textkopf:
        textkopf(maler, bild);
        break;
    default:
        break;
    }
    // Texts come last, since the helpers fill areas that would otherwise cover them, such as the
    // band of the text head.
    texte(maler, block.texte);
    return bild;
}

void DruckMaler::seitenkopf(QPainter &maler, const QImage &bild)
{
    const QPixmap logo = Symbole::bild(QStringLiteral("logo")).pixmap(QSize(106, 32));
    maler.drawPixmap(bild.width() - logo.width(), 0, logo);
    maler.fillRect(0, 34, bild.width(), MM(0.5), Qt::black);
}

void DruckMaler::box(QPainter &maler, const QImage &bild)
{
    maler.setPen(Qt::white);
    maler.drawRect(0, 0, bild.width() - 1, bild.height() - 1);
}

void DruckMaler::textkopf(QPainter &maler, const QImage &bild)
{
    maler.fillRect(0, 0, bild.width(), 40, QColor(160, 160, 160));
}

void DruckMaler::alarmbox(QPainter &maler, const DruckBlock &block)
{
    const int cx = block.cx;
    maler.fillRect(0, 0, 640, 80, qvx::ColorValue::toQColor(block.grund));
    // Neighbouring cells overlap by one pixel to share a border: with cx 541 this one ends in
    // column 790, where the next begins.
    zelle(maler, 249, 0, 250 + cx, 52);
    zelle(maler, 249 + cx, 0, 302 + cx, 13);
    zelle(maler, 249 + cx, 12, 302 + cx, 25);
    zelle(maler, 249 + cx, 24, 276 + cx, 52);
    zelle(maler, 275 + cx, 24, 302 + cx, 52);
    // The boxes stand 32 pixels apart, four characters of the 8-pixel heading, so each sits under
    // its word. Bit i crosses box i: alarmtyp 5 marks the first and the third.
    const int spalten[] = {82, 114, 146, 178};
    for (int i = 0; i < 4; ++i) {
        zelle(maler, spalten[i], 23, spalten[i] + 16, 39);
        if (block.alarmtyp & (1 << i)) {
            maler.drawLine(spalten[i], 23, spalten[i] + 15, 38);
            maler.drawLine(spalten[i] + 15, 23, spalten[i], 38);
        }
    }
    if (cx <= 0)
        return;
    QImage text(cx, 51, QImage::Format_RGB32);
    text.fill(Qt::white);
    {
        QPainter textmaler(&text);
        textmaler.setPen(Qt::black);
        textmaler.drawRect(0, 0, cx - 1, 50);
        texte(textmaler, block.alarmzeilen);
    }
    // The copy leaves off the frame's left and top edge, so a text at (1, 2) in the area lands at
    // (251, 3) in the box.
    maler.drawImage(QPoint(251, 2), text.copy(1, 1, cx, 50));
}

QImage DruckMaler::bildabbild(const DruckBlock &block)
{
    // A 240 by 64 display fills only the top 66 rows, border included, of a 242 by 182 bitmap; the
    // rest stays white, so stretching does not distort the strip into a full screen.
    const bool streifen = block.bildgroesse.width() == 240;
    QImage gerahmt(block.pixel, QImage::Format_RGB32);
    gerahmt.fill(streifen ? Qt::white : Qt::black);
    QPainter maler(&gerahmt);
    if (streifen)
        maler.fillRect(0, 0, 242, 66, Qt::black);
    if (block.bild)
        maler.drawImage(1, 1, BilderSeite::bild_zeichnen(*block.bild, block.bildgroesse));
    return gerahmt;
}
