#pragma once

#include "KeyboardHook.h"
#include "SingleInstance.h"

#include <QStringList>

class QApplication;

namespace qvx::rt {

// What the runtime does around its main form: before it, the single-instance
// lock and the end of the desktop shell (both left out with the developer
// word) and the keyboard hook; then the main block (start window, main form,
// message box, runtime menu, message loop); at the end the hook is removed
// and the lock released.
class Programmstart {
public:
    // `argumente`: the command line without the program name.
    explicit Programmstart(const QStringList &argumente);
    ~Programmstart();
    Programmstart(const Programmstart &) = delete;
    Programmstart &operator=(const Programmstart &) = delete;

    bool entwicklermodus() const { return m_entwickler; }
    // False when another runtime holds the lock: the program ends silently.
    bool einzelinstanz();
    // Installs the keyboard hook; a refusal is reported and the runtime goes on.
    void tastaturhaken();
    // The main block; the program's exit code.
    int hauptblock(QApplication &app);

    // The lock (for tests).
    const SingleInstance &sperre() const { return m_sperre; }

private:
    QStringList m_argumente;
    bool m_entwickler;
    SingleInstance m_sperre;
    KeyboardHook m_haken;
};

} // namespace qvx::rt
