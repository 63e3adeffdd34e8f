/*
 * Paints button pictures as strokes and filled triangles in one grid, whatever the size asked for.
 * Each public function gives a lambda to bild, which prepares the image, the scale and the pen and
 * runs the lambda before it returns, so capturing by reference is fine. The pen is passed along
 * for pictures that need a thinner copy of it.
 */
#include "Knopfbilder.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace qvx::rt::Knopfbilder {

namespace {

constexpr double Raster = 36.0;  // every picture is drawn on a 36 x 36 grid

// A transparent picture with `zeichnen` painted on the grid, scaled to `groesse`.
QImage bild(int groesse, const QColor &farbe, const std::function<void(QPainter &, const QPen &)> &zeichnen)
{
    // `groesse` has to be above 0: a QImage of size 0 is null and cannot be painted on.
    QImage ergebnis(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    ergebnis.fill(Qt::transparent);
    QPainter maler(&ergebnis);
    maler.setRenderHint(QPainter::Antialiasing);
    // The pen scales along with the grid: at size 32 the factor is 32 / 36, and the 3.6 stroke
    // becomes 3.2 pixels wide.
    maler.scale(groesse / Raster, groesse / Raster);
    const QPen strich(farbe, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    maler.setPen(strich);
    maler.setBrush(Qt::NoBrush);
    zeichnen(maler, strich);
    return ergebnis;
}

void haken(QPainter &maler, QPointF versatz)
{
    const QPointF punkte[] = {QPointF(5, 19) + versatz, QPointF(13, 27) + versatz, QPointF(29, 9) + versatz};
    maler.drawPolyline(punkte, 3);
}

// A solid triangle from the tip back to a base across.
void spitze(QPainter &maler, const QColor &farbe, QPointF tip, QPointF links, QPointF rechts)
{
    // Pen and brush are put back afterwards, so the caller can go on drawing lines.
    maler.save();
    maler.setPen(Qt::NoPen);
    maler.setBrush(farbe);
    const QPointF ecken[] = {tip, links, rechts};
    maler.drawPolygon(ecken, 3);
    maler.restore();
}

} // namespace

QImage pfeil(Richtung richtung, const QColor &farbe, int groesse)
{
    return bild(groesse, farbe, [&](QPainter &maler, const QPen &) {
        // The origin moves to the centre so that the arrow turns about it. The angles are indexed
        // by the value of Richtung and must follow its order; the tip points up at 0, and 90 turns
        // it clockwise to the right.
        maler.translate(Raster / 2, Raster / 2);
        const double winkel[] = {0, 180, 270, 90};
        maler.rotate(winkel[int(richtung)]);
        spitze(maler, farbe, QPointF(0, -13), QPointF(-15, 11), QPointF(15, 11));
    });
}

QImage quittieren(const QColor &farbe, int groesse)
{
    // The shift by 1 centres the tick: x runs from 6 to 30, around 18.
    return bild(groesse, farbe, [](QPainter &maler, const QPen &) { haken(maler, QPointF(1, 0)); });
}

QImage alleQuittieren(const QColor &farbe, int groesse)
{
    return bild(groesse, farbe, [](QPainter &maler, const QPen &strich) {
        QPen duenner = strich;
        duenner.setWidthF(3.0);
        maler.setPen(duenner);
        // Makes room for two ticks: the second reaches x 42 and y 38, beyond the grid, and lands
        // at 33.6 and 30.4. The pen shrinks as well, from 3.0 to 2.4.
        maler.scale(0.8, 0.8);
        haken(maler, QPointF(-1, 1));
        haken(maler, QPointF(13, 11));
    });
}

QImage loeschen(const QColor &farbe, int groesse)
{
    return bild(groesse, farbe, [](QPainter &maler, const QPen &strich) {
        QPen duenner = strich;
        duenner.setWidthF(2.6);
        maler.setPen(duenner);
        maler.drawLine(QPointF(6, 8), QPointF(30, 8));
        maler.drawLine(QPointF(14, 4), QPointF(22, 4));
        // The path is left open at the top and, with no brush set, is drawn as an outline only.
        QPainterPath eimer;
        eimer.moveTo(9, 11);
        eimer.lineTo(11, 32);
        eimer.lineTo(25, 32);
        eimer.lineTo(27, 11);
        maler.drawPath(eimer);
        for (double x : {14.5, 18.0, 21.5})
            maler.drawLine(QPointF(x, 15), QPointF(x, 28));
    });
}

QImage schliessen(const QColor &farbe, int groesse)
{
    return bild(groesse, farbe, [&](QPainter &maler, const QPen &strich) {
        QPen duenner = strich;
        duenner.setWidthF(2.8);
        maler.setPen(duenner);
        // The frame stays open between y 10 and 26 on its left side, where the arrow passes
        // through at y 18.
        const QPointF tuer[] = {QPointF(17, 10), QPointF(17, 4), QPointF(32, 4), QPointF(32, 32), QPointF(17, 32),
                                QPointF(17, 26)};
        maler.drawPolyline(tuer, 6);
        maler.drawLine(QPointF(24, 18), QPointF(9, 18));
        spitze(maler, farbe, QPointF(2, 18), QPointF(11, 11), QPointF(11, 25));
    });
}

QImage naechsteListe(const QColor &farbe, int groesse)
{
    return bild(groesse, farbe, [&](QPainter &maler, const QPen &strich) {
        QPen duenner = strich;
        duenner.setWidthF(2.2);
        maler.setPen(duenner);
        maler.drawRect(QRectF(3, 3, 17, 22));
        maler.drawLine(QPointF(7, 9), QPointF(16, 9));
        maler.drawLine(QPointF(7, 14), QPointF(16, 14));
        maler.drawLine(QPointF(7, 19), QPointF(13, 19));
        // Only the right and lower edges of the second sheet are drawn, as the first one covers
        // the rest.
        const QPointF zweites[] = {QPointF(24, 7), QPointF(24, 29), QPointF(8, 29)};
        maler.drawPolyline(zweites, 3);
        // Back to the full width, so the arrow stands out from the thin sheets.
        maler.setPen(strich);
        maler.drawLine(QPointF(19, 19), QPointF(27, 19));
        spitze(maler, farbe, QPointF(35, 19), QPointF(27, 12), QPointF(27, 26));
    });
}

QImage eingabe(const QColor &farbe, int groesse)
{
    return bild(groesse, farbe, [&](QPainter &maler, const QPen &) {
        // The line ends at x 13, exactly on the base of the triangle.
        const QPointF haken[] = {QPointF(29, 6), QPointF(29, 22), QPointF(13, 22)};
        maler.drawPolyline(haken, 3);
        spitze(maler, farbe, QPointF(3, 22), QPointF(13, 14), QPointF(13, 30));
    });
}

} // namespace qvx::rt::Knopfbilder
