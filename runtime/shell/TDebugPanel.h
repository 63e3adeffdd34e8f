#pragma once

#include <QFrame>
#include <QString>

namespace qvx::rt {

// The communication debug panel of the main form. Stand-in: a frame of the
// panel's size that stays hidden; it keeps whether it is switched on.
class TDebugPanel : public QFrame {
    Q_OBJECT
public:
    explicit TDebugPanel(QWidget *parent = nullptr);

    // Shown and enabled exactly when `an` (the setting DebugMode).
    virtual void schalten(bool an);
    virtual bool eingeschaltet() const { return m_an; }
    // Refreshes the panel (the 100 ms debug timer and the write ring's users).
    virtual void DebugUpdate() {}
    // A trace line of the communication thread.
    virtual void ComTaskDebug(const QString &text) {}

private:
    bool m_an = false;
};

} // namespace qvx::rt
