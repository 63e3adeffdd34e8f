#pragma once

#include <QRect>

class QWidget;

namespace qvx::rt {

class tProjekt;

// The alarm, history and message panels of the main form with their paint
// boxes, hooked to the project's active alarms, alarm history and journal.
// Stand-in: no panel is made or shown.
class ListenPanels {
public:
    ListenPanels() = default;
    ListenPanels(const ListenPanels &) = delete;
    ListenPanels &operator=(const ListenPanels &) = delete;
    virtual ~ListenPanels();

    // Gives the active-alarm list and the history their paint boxes and callbacks.
    virtual void alarmeVerbinden(tProjekt &projekt, QWidget *form) {}
    // Gives the journal its panel and paint box.
    virtual void journalVerbinden(tProjekt &projekt, QWidget *form) {}
    // Places the three panels over the client area.
    virtual void platzieren(const QRect &flaeche) {}
    // The normal cursor, or none (full screen), on the three panels.
    virtual void cursorZeigen(bool an) {}
    // One of the three panels is shown.
    virtual bool sichtbar() const { return false; }
    // The alarm panel shown over the picture, or hidden.
    virtual void alarmpanelZeigen(bool an) {}
    virtual void nachVorne() {}
};

} // namespace qvx::rt
