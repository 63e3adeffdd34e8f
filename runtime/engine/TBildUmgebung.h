#pragma once

#include "LaufzeitText.h"
#include "Tastaturwunsch.h"
#include "udeclare.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>

namespace qvx::rt {

class VariableAccess;

// What the picture engine asks of the running program: the main form's
// blink and alarm state, the words of the transfer block from the PLC, the
// current picture number and the users. The shell installs its own; until it
// does, the stand-in answers with no alarm, zero words, no users, and writes
// reports to the log.
class TBildUmgebung {
public:
    TBildUmgebung() = default;
    TBildUmgebung(const TBildUmgebung &) = delete;
    TBildUmgebung &operator=(const TBildUmgebung &) = delete;
    virtual ~TBildUmgebung();

    // Main form.
    virtual int _500msSignal() const { return 0; }
    virtual bool AlarmVorhanden() const { return false; }
    // Word `wort` (from 0) of the transfer block from the PLC; word 1 is the
    // PLC's user level, word 2 its control word.
    virtual uint16_t TransferblockLesen(int wort) const { return 0; }
    virtual int aktuelleBildnummer() const { return 0; }

    // Users.
    virtual bool projektHatBenutzer() const { return false; }
    // The level (`Ebene`) of the logged-on user; none when nobody is logged on.
    virtual std::optional<int> angemeldeteEbene() const { return std::nullopt; }
    // The name of the logged-on user; none when nobody is logged on.
    virtual std::optional<QString> angemeldeterName() const { return std::nullopt; }
    // The level the PLC grants without users (25, the lowest, until it sends one).
    virtual int plcEbene() const { return 25; }

    // A damaged record, a missing or unreadable bitmap or font: the shell
    // puts it into the operating-message journal.
    virtual void melden(const QString &text);

    // ---- What input objects ask: writes, journal, messages, keyboard ----
    // The stand-in writes nothing, journals nothing, shows nothing and opens
    // no keyboard.
    virtual QString text(const LaufzeitText &lt) const { return lt.standardText(); }
    // The address master; none: nothing is written.
    virtual VariableAccess *variablen() const { return nullptr; }
    // The PLC address of variable `nr` (0-based); none when it does not exist.
    virtual std::optional<SpsAdresse> variablenAdresse(int nr) const { return std::nullopt; }
    // Address notation of the coupling: 1 data block and data word, else word number.
    virtual int adressSchreibweise() const { return 0; }
    // A journal entry of an input (kind "Eingabe", owner the logged-on user).
    virtual void eingabeJournal(const QString &meldung) {}
    // The error message box, modal.
    virtual void fehlerZeigen(const QString &meldung) {}
    // An entry found the PLC link down and was not written: the message that
    // names the link, journalled and shown.
    virtual void ohneVerbindung() {}
    // A press on an input object protected by `ebene` that is not released:
    // with users and nobody logged on the log-on dialog, then, when `ebene`
    // is still not released, the refusal in the error box.
    virtual void freigabeErbitten(int ebene) {}
    // The on-screen keyboard, modal: the text of its input line when it
    // closed with OK, none otherwise. `TastaturDialog` names it while open.
    virtual std::optional<QString> tastaturZeigen(const Tastaturwunsch &wunsch) { return std::nullopt; }

    // ---- What touch keys ask: picture calls, runtime functions, keys ----
    // True when a function protected by `ebene` is released: for the
    // logged-on user (a smaller number is a higher level), without users for
    // the level the PLC grants.
    bool ebeneFreigegeben(int ebene) const;
    // Calls the picture at `position` of the project's picture list when it
    // is loaded and its level is released; the stand-in calls none.
    virtual void bildAufrufen(int position) {}
    // Runtime function 0..11 of soft keys and touch keys; the stand-in runs none.
    virtual void laufzeitfunktion(int nummer) {}
    // Key-down or key-up of a terminal key; posted to the focus window.
    virtual void tasteEmulieren(Qt::Key taste, bool gedrueckt);

    // The environment in use: the installed one or the stand-in.
    static TBildUmgebung &aktuell();
    // Installs an environment (not owned); nullptr returns to the stand-in.
    static void installieren(TBildUmgebung *umgebung);
};

} // namespace qvx::rt
