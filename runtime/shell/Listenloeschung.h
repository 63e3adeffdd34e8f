#pragma once

#include "Bedienerjournal.h"

#include <QObject>
#include <QTimer>

namespace qvx::rt {

class TRTMain;

// The Delete key on the list panels. On the alarm panel every entry is
// acknowledged and the block to the PLC sent at once; the entries whose
// alarm is gone are removed when that send order has been handled (or after
// a second), checked by a timer so the main thread goes on meanwhile. On the
// history and message panels the operator is asked first, with the log-on
// before it when the project has users and nobody is logged on.
class Listenloeschung : public QObject {
    Q_OBJECT
public:
    explicit Listenloeschung(TRTMain &form);

    void alarmeQuittieren();
    void historieLoeschen();
    void meldungenLoeschen();
    // The acknowledgement's send order is still waited for.
    bool wartet() const { return m_warten.isActive(); }

private:
    void auftragPruefen();
    void gegangeneEntfernen();
    // Log-on when needed, then the question; true for yes.
    bool nachfragen(const LaufzeitText &frage);

    TRTMain &m_form;
    Bedienerjournal m_journal;
    QTimer m_warten;
    int m_versuche = 0;
};

} // namespace qvx::rt
