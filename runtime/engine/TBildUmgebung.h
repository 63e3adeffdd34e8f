#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace qvx::rt {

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
    // The level the PLC grants without users (25, the lowest, until it sends one).
    virtual int plcEbene() const { return 25; }

    // A damaged record, a missing or unreadable bitmap or font: the shell
    // puts it into the operating-message journal.
    virtual void melden(const QString &text);

    // The environment in use: the installed one or the stand-in.
    static TBildUmgebung &aktuell();
    // Installs an environment (not owned); nullptr returns to the stand-in.
    static void installieren(TBildUmgebung *umgebung);
};

} // namespace qvx::rt
