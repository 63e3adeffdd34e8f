#pragma once

#include "Ladefenster.h"

#include "Anzeigetakt.h" // platform

class QLabel;
class QProgressBar;

// The progress window of a project load: a gauge, its percentage and what is
// being loaded. Redrawn only when the whole percentage changes.
class TFortschritt2 : public Ladefenster {
    Q_OBJECT
public:
    explicit TFortschritt2(QWidget *hauptfenster);

    QProgressBar *ProjektBar;
    QLabel *projekt_prozent;
    QLabel *Label1;

    // Shows position / (max - min) in percent.
    void show_ladefortschritt(qint64 min, qint64 max, qint64 position);

protected:
    void showEvent(QShowEvent *event) override;

private:
    qvx::Anzeigetakt m_takt;
};
