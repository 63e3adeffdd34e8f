/*
 * Swallows presses that follow the closing of a modal dialog, as a filter on the application
 * object. Input events leave their time stamp, and the Hide event of a dialog turns the last one
 * into a closing time and keeps the dialog's area and the windows beneath. A later press is tested
 * against time, place and window, and the result sets a flag for mouse or touch that decides what
 * happens to the moves and the release after it.
 */
#include "Nachtippsperre.h"

#include <QDialog>
#include <QEvent>
#include <QEventPoint>
#include <QGuiApplication>
#include <QPointerEvent>
#include <QWidget>
#include <QWindow>

namespace qvx::rt {

namespace {

QPointF ortVon(const QPointerEvent &e)
{
    return e.points().isEmpty() ? QPointF() : e.points().front().globalPosition();
}

} // namespace

Nachtippsperre::Nachtippsperre()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

Nachtippsperre::~Nachtippsperre()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool Nachtippsperre::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Hide:
        if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && dialog->isWindow() && dialog->isModal()) {
            // Qt's frame of a window that a window manager took in can stay
            // 1 x 1: the dialog's own area counts at least.
            m_bereich = dialog->frameGeometry().united(dialog->geometry());
            m_seit.start();
            m_zeitpunkt = m_letzteEingabe;
            // Closed by a tap, this is its release; else the last input and
            // the time since it was handled.
            m_schluss = m_letzteEingabe != 0 ? m_letzteEingabe + quint64(m_seitEingabe.elapsed()) : 0;
            m_darunter.clear();
            for (QWindow *w : QGuiApplication::topLevelWindows())
                if (w->isVisible() && w != dialog->windowHandle())
                    m_darunter.push_back(w);
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        return druckSchlucken(watched, *event);
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return folgeSchlucken(*event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        eingabeMerken(*event);
        return false;
    default:
        return false;
    }
}

QWindow *Nachtippsperre::fensterVon(QObject *watched)
{
    if (auto *w = qobject_cast<QWindow *>(watched))
        return w;
    // A widget's top-level window may have no window handle yet; the null result then counts as
    // not blocked.
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget ? widget->window()->windowHandle() : nullptr;
}

bool Nachtippsperre::gesperrt(QObject *watched, const QEvent &event)
{
    const auto &e = static_cast<const QPointerEvent &>(event);
    const QPointF ort = ortVon(e);
    const quint64 zeit = e.timestamp();
    // A repeated delivery of one event is known by type, time stamp and place. Events without a
    // time stamp are decided anew.
    if (zeit != 0 && m_entschieden.typ == int(e.type()) && m_entschieden.zeit == zeit && m_entschieden.ort == ort)
        return m_entschieden.gesperrt;
    QWindow *fenster = fensterVon(watched);
    // The null check on fenster is needed because the entries of windows destroyed since are null
    // as well and would match it.
    const bool sperren = bald(zeit) && fenster && m_bereich.contains(ort.toPoint()) && m_darunter.contains(fenster);
    m_entschieden = {int(e.type()), zeit, ort, sperren};
    return sperren;
}

// On the events' clock when both ends have a time stamp: not before the
// last input the dialog saw, at most Sperrzeit after its closing. Else by
// the time since it closed.
bool Nachtippsperre::bald(quint64 zeit) const
{
    // No dialog has closed so far.
    if (!m_seit.isValid())
        return false;
    // If the last input is stamped 10000 and the dialog hides 30 ms after it was handled,
    // m_schluss is 10030 and presses stamped 10000 to 10480 are within the time.
    if (zeit != 0 && m_schluss != 0)
        return zeit >= m_zeitpunkt && zeit <= m_schluss + Sperrzeit;
    return m_seit.elapsed() <= Sperrzeit;
}

void Nachtippsperre::eingabeMerken(const QEvent &event)
{
    // The cast holds because only mouse, touch and key events are passed in. An event without a
    // time stamp leaves the former input in place.
    if (const quint64 zeit = static_cast<const QInputEvent &>(event).timestamp(); zeit != 0) {
        m_letzteEingabe = zeit;
        m_seitEingabe.start();
    }
}

bool Nachtippsperre::druckSchlucken(QObject *watched, const QEvent &event)
{
    const bool sperren = gesperrt(watched, event);
    (event.type() == QEvent::TouchBegin ? m_touchSchlucken : m_mausSchlucken) = sperren;
    eingabeMerken(event);
    return sperren;
}

bool Nachtippsperre::folgeSchlucken(const QEvent &event)
{
    // Noted before the event goes on to its receiver, so a release that closes a dialog is already
    // the last input when the Hide event arrives.
    eingabeMerken(event);
    const QEvent::Type typ = event.type();
    const bool touch = typ == QEvent::TouchUpdate || typ == QEvent::TouchEnd || typ == QEvent::TouchCancel;
    bool &schlucken = touch ? m_touchSchlucken : m_mausSchlucken;
    if (!schlucken)
        return false;
    // The end of the sequence clears the flag but is itself still swallowed, so no receiver sees a
    // release without its press.
    if (typ == QEvent::MouseButtonRelease || typ == QEvent::TouchEnd || typ == QEvent::TouchCancel)
        schlucken = false;
    return true;
}

} // namespace qvx::rt
