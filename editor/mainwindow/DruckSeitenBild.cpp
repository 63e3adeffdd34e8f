/*
 * Paints a page by scaling from page dots to the widget's current size.
 */
#include "DruckSeitenBild.h"

#include <QPainter>

DruckSeitenBild::DruckSeitenBild(const QPicture &seite, QSize seitenPixel, QWidget *eltern)
    : QWidget(eltern), m_seite(seite), m_seitenPixel(seitenPixel)
{
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(seitenPixel);
}

void DruckSeitenBild::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    maler.fillRect(rect(), Qt::white);
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.scale(double(width()) / m_seitenPixel.width(), double(height()) / m_seitenPixel.height());
    maler.drawPicture(0, 0, m_seite);
}
