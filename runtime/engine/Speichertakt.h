#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>

namespace qvx::rt {

// Coalesces the saves of a file that may change many times a second: a
// change after a quiet spell is saved at once, later ones together at most
// once every Abstand ms, so every change reaches the file within Abstand ms
// (plus the time of one save) and the file is never written more than twice
// a second. Main thread; the pending save needs its event loop.
class Speichertakt {
public:
    static constexpr int Abstand = 500;

    // `speichern` writes the file; its result is not looked at (a failed
    // save is tried again at the next change).
    explicit Speichertakt(std::function<void()> speichern);
    Speichertakt(const Speichertakt &) = delete;
    Speichertakt &operator=(const Speichertakt &) = delete;

    // Something changed that the file must get.
    void geaendert();
    // Saves a pending change now (at a normal end).
    void nachholen();
    // Forgets a pending change (the file was erased with its contents).
    void verwerfen();
    bool ausstehend() const { return m_ausstehend; }

    // The millisecond tick; tests set their own.
    std::function<uint64_t()> Tick;

private:
    // Saves a pending change when its turn has come, else waits for it.
    void faellig();
    void speichernJetzt();

    std::function<void()> m_speichern;
    QTimer m_timer;
    bool m_ausstehend = false;
    bool m_gespeichert = false;
    uint64_t m_zuletzt = 0;
};

} // namespace qvx::rt
