#pragma once

#include "LaufzeitText.h"

#include <QString>

#include <functional>

class QWidget;

namespace qvx::rt {

class tProjekt;
class tSprache;
class tUserList;

// What the runtime's user and menu dialogs ask of the running program: the
// project with its users and journal, the texts, and what the main form does
// for them. Unset functions do nothing.
struct DialogKontext {
    QWidget *hauptform = nullptr;
    tProjekt *projekt = nullptr;
    tSprache *sprache = nullptr;
    // The logged-on user's number (0 with nobody) into the PLC's user register.
    std::function<void()> KennungSenden;
    // Leaves the current picture for the start picture when that exists.
    std::function<void()> Startbild;
    // Creates the runtime menu, shows it modally and frees it.
    std::function<void()> Menue;
    // The main form ends the runtime in its normal way.
    std::function<void()> Schliessen;
    // Shutting down: the communication thread ends, the main form's timers stop.
    std::function<void()> ThreadUndTimerBeenden;
    // The LED output value 0 to the serial I/O panel.
    std::function<void()> LedsAus;
    // After new settings: the debug panel shown and enabled or hidden and
    // disabled; the PLC driver set up anew; the scanner port opened anew.
    std::function<void(bool)> DebugpanelSchalten;
    std::function<void()> Neuverbinden;
    std::function<void(int)> ScannerOeffnen;

    tUserList &benutzer() const;
    QString GT(const LaufzeitText &text) const;
    // A journal entry now; `art` 20006 ("Ereignis") and the like.
    void journal(const LaufzeitText &art, const QString &besitzer, const QString &text) const;
    // The journal entries of an end of the runtime: who ended it, when a
    // user is logged on, then "Runtime gestoppt".
    void endeJournalisieren() const;
    // The journal entries of an end the system asked for (a termination
    // signal): the signal, then "Runtime gestoppt"; no user is named.
    void systemendeJournalisieren(const QString &signal) const;
    // `text` with its "%" replaced by `name`.
    QString mitName(const LaufzeitText &text, const QString &name) const;
    void kennungSenden() const;
};

} // namespace qvx::rt
