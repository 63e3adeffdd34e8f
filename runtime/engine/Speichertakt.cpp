/*
 * Limits how often a save callback runs. geaendert() marks a change and either saves or starts the
 * single-shot timer, whose timeout goes through the same check in faellig(). While the timer runs,
 * further changes just join the pending save.
 */
#include "Speichertakt.h"

#include "GTCUnit.h"

namespace qvx::rt {

Speichertakt::Speichertakt(std::function<void()> speichern)
    : Tick([] { return GetTick64(); })
    , m_speichern(std::move(speichern))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { faellig(); });
}

void Speichertakt::geaendert()
{
    m_ausstehend = true;
    if (!m_timer.isActive())
        faellig();
}

void Speichertakt::faellig()
{
    if (!m_ausstehend)
        return;
    // With the last save at 1000 and a change at 1200, 200 ms have passed and the timer gets 300.
    const uint64_t vergangen = Tick() - m_zuletzt;
    if (!m_gespeichert || vergangen >= uint64_t(Abstand))
        speichernJetzt();
    else  // a timer that fires early waits again for the rest
        m_timer.start(int(uint64_t(Abstand) - vergangen));
}

void Speichertakt::nachholen()
{
    m_timer.stop();
    if (m_ausstehend)
        speichernJetzt();
}

void Speichertakt::verwerfen()
{
    m_timer.stop();
    m_ausstehend = false;
}

void Speichertakt::speichernJetzt()
{
    // The state is set before the callback, so a change reported during the save stays pending and
    // waits for the timer instead of saving again at once.
    m_ausstehend = false;
    m_gespeichert = true;
    m_zuletzt = Tick();
    m_speichern();
}

} // namespace qvx::rt
