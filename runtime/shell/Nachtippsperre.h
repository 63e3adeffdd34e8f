#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>

class QEvent;
class QWindow;

namespace qvx::rt {

// A touch that lands within a short time after a dialog (the on-screen
// keyboard, a message box) closed, where the dialog was, was meant for the
// dialog: it reaches nothing beneath (no window that was shown when the
// dialog closed), its move and release neither; a dialog opened since takes
// it. The time is counted on the events' own clock from the closing (the
// release of the tap that closed it), so a touch that waited in the queue
// while the panel was busy counts as soon as it came, a late one as late.
// Watches every window of the application from its creation on.
class Nachtippsperre : public QObject {
public:
    // A second tap of a double tap comes within it.
    static constexpr int Sperrzeit = 450;  // ms

    Nachtippsperre();
    ~Nachtippsperre() override;
    Nachtippsperre(const Nachtippsperre &) = delete;
    Nachtippsperre &operator=(const Nachtippsperre &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the press `event` falls where and when a dialog just closed;
    // the window and then the control get the same event, decided once.
    bool gesperrt(QObject *watched, const QEvent &event);
    bool druckSchlucken(QObject *watched, const QEvent &event);
    bool folgeSchlucken(const QEvent &event);
    void eingabeMerken(const QEvent &event);
    bool bald(quint64 zeit) const;

    static QWindow *fensterVon(QObject *watched);

    QRect m_bereich;            // where the dialog was
    QList<QPointer<QWindow>> m_darunter;  // the windows shown when it closed
    QElapsedTimer m_seit;       // since it closed, for events without a time stamp
    quint64 m_zeitpunkt = 0;    // the time stamp of the last input before it closed
    quint64 m_schluss = 0;      // the closing on the events' clock; 0 unknown
    quint64 m_letzteEingabe = 0;
    QElapsedTimer m_seitEingabe;  // since the last input was handled
    // A swallowed press is not yet released (a touch and the mouse press Qt
    // may make of it each end on their own).
    bool m_mausSchlucken = false, m_touchSchlucken = false;
    struct Entschieden {
        int typ = 0;
        quint64 zeit = 0;
        QPointF ort;
        bool gesperrt = false;
    } m_entschieden;
};

} // namespace qvx::rt
