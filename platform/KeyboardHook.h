#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;

namespace qvx {

// Sees every key press and release of the application before the focused
// control does, and may swallow it: an event filter on the QGuiApplication.
// Each keyboard event is shown once, as it reaches its window: typed keys and
// keys posted through SyntheticKeys alike. Key events that code sends
// straight to a control do not pass through the hook, and shortcuts of
// QShortcut/QAction are matched before it sees the key.
//
//   hook.install([](const QKeyEvent &key) { return key.key() == Qt::Key_Print; });
class KeyboardHook : public QObject {
public:
    // Returns true to swallow the event.
    using Callback = std::function<bool(const QKeyEvent &key)>;

    explicit KeyboardHook(QObject *parent = nullptr);
    ~KeyboardHook() override;

    // False when there is no GUI application to hook (the caller reports it).
    // Installing again replaces the callback.
    bool install(Callback callback);
    void remove();
    bool isInstalled() const { return m_installed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Callback m_callback;
    bool m_installed = false;
};

} // namespace qvx
