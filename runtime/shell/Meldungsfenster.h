#pragma once

#include <QString>

class QWidget;

namespace qvx::rt {

// The plain message boxes of the runtime's start-up (missing project, load
// problems, a refused keyboard hook or display mode). instance() shows them
// modally; tests set a stand-in that records them.
class Meldungsfenster {
public:
    enum class Art { Ohne, Information, Warnung, Fehler };

    virtual ~Meldungsfenster() = default;

    // Shows the box with an OK button and returns when it is closed.
    virtual void zeigen(Art art, const QString &titel, const QString &text, QWidget *besitzer = nullptr);

    static Meldungsfenster &instance();
    // Sets a stand-in (nullptr: the real one) and returns the former stand-in.
    static Meldungsfenster *setInstance(Meldungsfenster *fenster);
};

} // namespace qvx::rt
