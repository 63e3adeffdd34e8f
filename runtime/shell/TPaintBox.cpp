/*
 * Shows an image drawn by the owner and hands mouse events on as callbacks. Both resizeEvent and
 * the owner reach bildAnpassen, which keeps the image as large as the box. paintEvent first lets
 * OnPaint draw into that image and then copies the damaged rectangles. Callbacks may be left
 * empty.
 */
#include "TPaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace qvx::rt {

TPaintBox::TPaintBox(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    // Qt erases nothing beforehand, so the image must cover the whole box.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TPaintBox::paintEvent(QPaintEvent *event)
{
    if (OnPaint)
        OnPaint();
    QPainter painter(this);
    // Only what is to be painted: a changed part of the picture stays small.
    for (const QRect &r : event->region())
        painter.drawImage(r.topLeft(), m_bild, r);
}

void TPaintBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    bildAnpassen();
}

void TPaintBox::bildAnpassen()
{
    const QSize groesse = size();
    // An empty box holds a null image; an unchanged size keeps the drawn content.
    if (groesse.isEmpty()) {
        m_bild = QImage();
        return;
    }
    if (m_bild.size() == groesse)
        return;
    QImage neu(groesse, QImage::Format_RGB32);
    neu.fill(Qt::black);
    m_bild = neu;  // the same QImage object: users keep its address
}

void TPaintBox::melden(const Maus &f, QMouseEvent *event, Qt::MouseButton button)
{
    if (f) {
        const QPoint p = event->position().toPoint();
        f(button, event->modifiers(), p.x(), p.y());
    }
}

void TPaintBox::mousePressEvent(QMouseEvent *event)
{
    melden(OnMouseDown, event, event->button());
}

void TPaintBox::mouseMoveEvent(QMouseEvent *event)
{
    melden(OnMouseMove, event, Qt::NoButton);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent *event)
{
    melden(OnMouseUp, event, event->button());
}

} // namespace qvx::rt
