/*
 * Draws the parts of the user panel with a painter supplied by the caller: icon, box and text,
 * plus the font sizes and widths needed to lay them out. Drawing functions save and restore the
 * painter, so its state is unchanged afterwards. Font metrics need a QGuiApplication; without one
 * the measuring functions fall back to plain estimates and no text is drawn.
 */
#include "BenutzerZeichnung.h"

#include "ColorValue.h" // platform

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

namespace BenutzerZeichnung {

namespace {
constexpr int Seite = 32;
constexpr uint32_t Koerper = 0x804000; // $00BBGGRR: dark blue

QImage symbolBauen()
{
    QImage bild(Seite, Seite, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(qvx::ColorValue::toQColor(Koerper));
    p.drawEllipse(QRect(10, 2, 12, 12));
    // Angles count in sixteenths of a degree, so this is the upper half of the ellipse; its flat
    // side lies at about 31, the lower edge of the picture.
    p.drawChord(QRect(3, 16, 26, 30), 0, 180 * 16);
    return bild;
}

bool mitSchrift()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}
} // namespace

const QImage &symbol()
{
    // Built at the first call and then shared by all callers.
    static const QImage bild = symbolBauen();
    return bild;
}

void symbolZeichnen(QPainter &p, int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(QRect(x1, y1, x2 - x1, y2 - y1), symbol());
    p.restore();
}

void rundKasten(QPainter &p, int x1, int y1, int x2, int y2, uint32_t fuellung, uint32_t rand, int ecke)
{
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(fuellung == qvx::ColorValue::None ? QBrush(Qt::NoBrush) : QBrush(qvx::ColorValue::toQColor(fuellung)));
    if (rand == qvx::ColorValue::None)
        p.setPen(Qt::NoPen);
    else
        p.setPen(QPen(qvx::ColorValue::toQColor(rand), 0));
    // Without an outline the fill covers the whole box.
    const int weg = rand == qvx::ColorValue::None ? 0 : 1;
    // An outline one pixel wide is drawn one pixel beyond the rectangle's width and height. From
    // 10 to 20 the rectangle is therefore 9 wide, and the outline ends at pixel 19.
    const QRect r(x1, y1, x2 - x1 - weg, y2 - y1 - weg);
    if (ecke > 1)
        p.drawRoundedRect(r, ecke / 2.0, ecke / 2.0, Qt::AbsoluteSize);
    else
        p.drawRect(r);
    p.restore();
}

QFont schrift(const QString &name, int hoehe)
{
    QFont f(name);
    f.setPixelSize(std::max(1, hoehe));
    f.setStyleStrategy(QFont::NoAntialias);
    if (!mitSchrift())
        return f;
    // The height is that of the whole cell, ascent and descent.
    const int zelle = QFontMetrics(f).height();
    // Scaled down by the ratio of wanted to measured height: for 20 wanted and 25 measured the
    // size becomes 20 * 20 / 25 = 16. A font that is already low enough is not enlarged.
    if (zelle > hoehe)
        f.setPixelSize(std::max(1, hoehe * hoehe / zelle));
    return f;
}

QFont passendeSchrift(const QString &name, int hoehe, const QString &text, int breite)
{
    constexpr int Kleinste = 6;
    QFont f = schrift(name, hoehe);
    if (!mitSchrift() || breite <= 0)
        return f;
    // Text 100 wide in a space of 80 takes a 20 pixel font to 16, then it is measured again, as
    // widths do not shrink evenly. Each round takes off at least one pixel, so the loop ends.
    for (int noetig = QFontMetrics(f).horizontalAdvance(text); noetig > breite && f.pixelSize() > Kleinste;
         noetig = QFontMetrics(f).horizontalAdvance(text))
        f.setPixelSize(std::max(Kleinste, std::min(f.pixelSize() - 1, f.pixelSize() * breite / noetig)));
    return f;
}

int mittig(const QFont &schrift, int hoehe)
{
    return mitSchrift() ? std::max(0, (hoehe - QFontMetrics(schrift).height()) / 2) : 0;
}

int ebenenBreite(const QString &schriftname, int hoehe, int stellen)
{
    if (!mitSchrift())
        return 2 + stellen * std::max(1, hoehe / 2);
    return 2 + stellen * QFontMetrics(schrift(schriftname, hoehe)).horizontalAdvance(u'0');
}

void text(QPainter &p, const QString &text, const QFont &schrift, uint32_t farbe, int x, int y, int w, int h)
{
    if (farbe == qvx::ColorValue::None || !mitSchrift())
        return;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The clip is intersected with the caller's, so text cannot leave an area already set.
    if (w > 0)
        p.setClipRect(QRect(x, y, w, h), Qt::IntersectClip);
    p.setFont(schrift);
    p.setPen(qvx::ColorValue::toQColor(farbe));
    // `y` is the top of the line, but drawText expects the baseline, so the ascent is added.
    p.drawText(QPoint(x, y + QFontMetrics(schrift).ascent()), text);
    p.restore();
}

} // namespace BenutzerZeichnung
