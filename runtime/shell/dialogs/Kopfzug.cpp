/*
 * Watches the header's mouse events and turns them into window moves: a left press stores the
 * pointer position, each move shifts the window by the difference, and a release ends the drag.
 */
#include "Kopfzug.h"

#include <QMouseEvent>
#include <QWidget>

namespace qvx::rt {

Kopfzug::Kopfzug(QWidget *kopf, QWidget *fenster)
    : QObject(kopf)
    , m_fenster(fenster)
{
    kopf->installEventFilter(this);
}

bool Kopfzug::eventFilter(QObject *objekt, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *maus = static_cast<QMouseEvent *>(event);
        if (maus->button() != Qt::LeftButton)
            break;
        m_zieht = true;
        m_letzter = maus->globalPosition().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_zieht)
            break;
        const QPoint jetzt = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        // The positions are global because the header travels with the window; a pointer going
        // from x 100 to 107 moves the window by 7.
        m_fenster->move(m_fenster->pos() + (jetzt - m_letzter));
        m_letzter = jetzt;
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_zieht = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(objekt, event);
}

} // namespace qvx::rt
