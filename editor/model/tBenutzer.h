#pragma once

#include "tGrundObjekt.h"

#include <memory>
#include <vector>

// A user who can log on at the panel: name, password, level 0 (most rights)
// to 25, the number reported to the PLC, automatic log-off and the right to
// operate the runtime menu. The password stays in the project file and in
// "user.dat", as the runtime expects it there; it is never shown or logged.
class tBenutzer : public tGrundObjekt {
public:
    // Name from the language texts ("Benutzer", "NoName").
    tBenutzer();
    // A user with this name; nothing is looked up.
    explicit tBenutzer(const QString &name);

    QString Benutzername;
    QString Passwort;
    uint16_t Ebene = 0;
    uint16_t Kennung = 1;
    bool Admin = true;
    bool AutoLogout = true;
    uint16_t Dauer = 0;   // minutes without key press until log-off

    static constexpr uint16_t MaxEbene = 25;

    // "-Benutzer(" name; password; level; number; auto log-off; minutes; admin ")".
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // "-(Benutzer;" with the same fields: one line of "user.dat".
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // Reads all seven fields or, when one is damaged or missing (a level
    // above 25, a record cut off before its closing ")" included), nothing.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    // The fields after "Benutzer(" of the old sectioned project text.
    bool load_satz(QString &st) override;

    QString projektSatz() const;
    QString targetSatz() const;

private:
    QString felder() const;
    bool felderLesen(const QString &zeile, QStringView tag);
};

using tBenutzerListe = std::vector<std::unique_ptr<tBenutzer>>;

// The smallest number from 1 that no user of the list has; 0 when all are taken.
uint16_t GetFreeBenutzerKennung(const tBenutzerListe &benutzer);
// The number of users of the list with the administrator right.
int anzahl_administratoren(const tBenutzerListe &benutzer);
