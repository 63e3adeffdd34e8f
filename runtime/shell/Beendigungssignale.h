#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace qvx::rt {

// Ends the message loop in order when the process is asked to end (SIGTERM,
// SIGINT, SIGHUP), so the main form shuts down, the shell is restored and
// the single-instance lock is released. One object per process.
class Beendigungssignale : public QObject {
    Q_OBJECT
public:
    explicit Beendigungssignale(QObject *parent = nullptr);
    ~Beendigungssignale() override;

    // True once such a signal came, also before the message loop runs: the
    // start-up stops loading and ends instead of entering the loop.
    static bool angefordert();
    // The name of the signal that asked ("SIGTERM"); empty when none came.
    static QString signalname();

private:
    void empfangen();

    QSocketNotifier *m_melder = nullptr;
};

} // namespace qvx::rt
