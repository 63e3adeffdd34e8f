/*
 * Paints the button pictures: a shared function draws the user, then calls the given function to
 * add the sign with the same painter.
 */
#include "Benutzerbilder.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace qvx::rt::Benutzerbilder {

namespace {

// Edge length in pixels; the coordinates below are fixed numbers made for 36 and do not scale with
// it.
constexpr int Groesse = 36;

// A user's head and shoulders on the left, `zeichen` drawn in the lower right.
QImage benutzerMit(const std::function<void(QPainter &)> &zeichen)
{
    QImage bild(Groesse, Groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);
    maler.setBrush(Qt::white);
    maler.drawEllipse(QRectF(7, 3, 12, 12));
    QPainterPath schultern;
    schultern.moveTo(1, 31);
    // Both control points lie at y 19, so the curve peaks at y 22 in the middle; closing the path
    // adds the straight base at y 31.
    schultern.cubicTo(1, 19, 25, 19, 25, 31);
    schultern.closeSubpath();
    maler.drawPath(schultern);
    // Set before the call so that each sign starts with the thick round pen.
    maler.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    maler.setBrush(Qt::NoBrush);
    zeichen(maler);
    return bild;
}

} // namespace

QImage neu()
{
    return benutzerMit([](QPainter &m) {
        m.drawLine(QPointF(28, 17), QPointF(28, 33));
        m.drawLine(QPointF(20, 25), QPointF(36 - 1, 25));
    });
}

QImage bearbeiten()
{
    return benutzerMit([](QPainter &m) {
        m.drawLine(QPointF(21, 33), QPointF(34, 18));
        // The thinner pen turns the last piece into the pencil's tip.
        m.setPen(QPen(Qt::white, 1.5));
        m.drawLine(QPointF(19, 35), QPointF(21, 33));
    });
}

QImage loeschen()
{
    return benutzerMit([](QPainter &m) {
        m.drawLine(QPointF(22, 19), QPointF(34, 31));
        m.drawLine(QPointF(34, 19), QPointF(22, 31));
    });
}

} // namespace qvx::rt::Benutzerbilder
