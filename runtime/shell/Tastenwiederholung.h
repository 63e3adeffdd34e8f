#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <Qt>

#include <functional>
#include <map>
#include <optional>
#include <utility>

class QKeyEvent;

namespace qvx::rt {

// Turns the key events of a window into the panel's key strokes: a key is
// pressed from its first press to its real release, and what the window
// system repeats while it is held comes as repeats, never as a new press.
// An X server repeats a held key as release/press pairs of one time stamp,
// which Qt flags as repeats only when it happens to see the press already.
// Where the server can report repeats as presses alone, it is asked to; else
// a release is held back until the key's next event shows what it was, or
// a short time passed (longer while the server still has the key down).
class Tastenwiederholung : public QObject {
public:
    enum class Art { Druck, Wiederholung, Loslassen };
    struct Taste {
        int vk = 0;        // the virtual key
        quint32 code = 0;  // the window system's key code; 0: unknown
        Qt::KeyboardModifiers shift;
        QString text;
        quint64 zeit = 0;  // the event's time stamp; 0: unknown
    };
    using Ziel = std::function<void(Art, const Taste &)>;
    // What the window system tells about its keys.
    struct Tastatur {
        bool zurueckhalten = false;  // a release may be a repeat Qt did not flag
        std::function<std::optional<bool>(quint32 code)> unten;  // the key is down now
    };
    // The X server's, where the program runs on X; else Qt's repeat flags alone.
    static Tastatur systemTastatur();

    static constexpr int Frist = 100;        // ms a release waits for its key's next event
    static constexpr int LangeFrist = 1000;  // the same while the key is down at the server

    Tastenwiederholung(Tastatur tastatur, Ziel ziel);

    // A key press or release of the window.
    void taste(const QKeyEvent &event);
    // Whether `event` is a real release as far as can be told at once (for
    // those who see the events before the window: a keyboard hook).
    bool echtLosgelassen(const QKeyEvent &event) const;
    // Another input came (a touch): releases held back count now.
    void andereEingabe();
    // The window has the keys again (a dialog closed, the focus came back):
    // a held key that is up now, or every held key where nobody can tell,
    // counts as released.
    void abgleichen();

private:
    using Schluessel = quint64;
    static Schluessel schluessel(const Taste &t);
    void druecken(const Taste &t);
    void loslassen(const Taste &t, bool wiederholung);
    // The release `t` of `s` goes out; the key is no longer held.
    void freigeben(Schluessel s, const Taste &t);
    // The release held back goes out, unless it is the one of `ausser`.
    void zurueckgehalteneFreigeben(std::optional<Schluessel> ausser = std::nullopt);

    Tastatur m_tastatur;
    Ziel m_ziel;
    std::map<Schluessel, Taste> m_gehalten;  // the keys down, with their first press
    // The release held back: another key's event lets it go at once, so
    // there is one at most.
    std::optional<std::pair<Schluessel, Taste>> m_zurueck;
    QTimer m_uhr;
};

} // namespace qvx::rt
