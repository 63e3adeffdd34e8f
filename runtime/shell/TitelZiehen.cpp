/*
 * Watches the title's mouse events and moves the panel while the left button holds it.
 */
#include "TitelZiehen.h"

#include <QMouseEvent>
#include <QWidget>

namespace qvx::rt {

TitelZiehen::TitelZiehen(QWidget *panel, QWidget *titel)
    : m_panel(panel)
{
    titel->installEventFilter(this);
}

bool TitelZiehen::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type art = event->type();
    if (art != QEvent::MouseButtonPress && art != QEvent::MouseMove && art != QEvent::MouseButtonRelease)
        return false;
    const auto *maus = static_cast<QMouseEvent *>(event);
    const QPoint p = maus->position().toPoint();
    if (art == QEvent::MouseButtonPress && maus->button() == Qt::LeftButton) {
        ErrorMausState = true;
        ErrorMaus_x = p.x();
        ErrorMaus_y = p.y();
    } else if (art == QEvent::MouseMove && ErrorMausState) {
        // The press point stays fixed because the title travels with the panel: pressed at x 10
        // and now at 14, the panel moves by 4 and the pointer is at 10 again.
        m_panel->move(m_panel->x() + p.x() - ErrorMaus_x, m_panel->y() + p.y() - ErrorMaus_y);
        m_panel->update();
    } else if (art == QEvent::MouseButtonRelease && maus->button() == Qt::LeftButton) {
        ErrorMausState = false;
    }
    // The title still gets its events.
    return false;
}

} // namespace qvx::rt
