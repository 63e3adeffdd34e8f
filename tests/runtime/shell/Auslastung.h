#pragma once

#include <QTimer>

#include <chrono>
#include <thread>

namespace testhilfe {

// Keeps the main thread as busy as on a loaded panel: while it lives, every
// turn of the event loop is followed by `ms` milliseconds of work, so events
// (a key's press and release among them) wait and come in bunches.
class Auslastung {
public:
    explicit Auslastung(int ms = 20)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [ms] { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
        m_timer.start(0);
    }

private:
    QTimer m_timer;
};

} // namespace testhilfe
