/*
 * Leaves painting to a callback: setting a new one requests a repaint, and an empty one draws
 * nothing.
 */
#include "tPaintBox.h"

#include <QPainter>

tPaintBox::tPaintBox(QWidget *parent, Zeichnen zeichnen)
    : QWidget(parent)
    , m_zeichnen(std::move(zeichnen))
{
}

void tPaintBox::setZeichnen(Zeichnen zeichnen)
{
    m_zeichnen = std::move(zeichnen);
    update();
}

void tPaintBox::paintEvent(QPaintEvent *)
{
    if (!m_zeichnen)
        return;
    QPainter painter(this);
    m_zeichnen(painter);
}
