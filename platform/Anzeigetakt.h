#pragma once

#include <QElapsedTimer>

namespace qvx {

// Paces the repaints of a progress display: a repaint is due at the first
// call and then at most once every `abstandMs`, so that a fast load is not
// slowed by painting (and waiting on the display) for every step.
class Anzeigetakt {
public:
    static constexpr qint64 StandardAbstandMs = 40;

    explicit Anzeigetakt(qint64 abstandMs = StandardAbstandMs) : m_abstand(abstandMs) {}

    // True when a repaint is due now; the interval then starts again.
    bool faellig();
    // The next call is due at once.
    void zuruecksetzen() { m_letzte.invalidate(); }

private:
    qint64 m_abstand;
    QElapsedTimer m_letzte;
};

} // namespace qvx
