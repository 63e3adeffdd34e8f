#pragma once

#include "tGrundObjekt.h"
#include "tProjekt.h"
#include "tSteuerung.h"
#include "tTerminal.h"
#include "tZeichensatz.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

// The editor's workspace: what the installation offers (bitmap fonts,
// couplings, terminal types), the open project, and the pen and fill that new
// graphic objects take. The main window creates it once, fills it with
// generate and keeps it in Oberflaeche until the editor ends.
class tOberflaeche : public tGrundObjekt {
public:
    tOberflaeche();
    ~tOberflaeche() override;
    tOberflaeche(const tOberflaeche &) = delete;
    tOberflaeche &operator=(const tOberflaeche &) = delete;

    // In the order of their file names (without regard to case), so the
    // first of each, which stands in for a missing one, does not depend on
    // the file system.
    std::vector<std::unique_ptr<tTerminal>> Terminals;
    std::vector<std::unique_ptr<tSteuerung>> Steuerungen;
    std::vector<tZeichensatz> ZeichensatzListe;
    std::unique_ptr<tProjekt> OpenProjekt;
    uint32_t StiftFarbe = 0;
    uint32_t StiftMuster = 0;
    uint32_t StiftBreite = 1;
    uint32_t Fuellfarbe = 16777215;
    uint32_t FuellMuster = 1;

    // Fills (or refills) the three lists from "fonts/*.fon", "system/kopplungen/*.def" and
    // "system/Terminals/*.def" below the program folder (names matched without
    // regard to case). Missing folders give empty lists. Files that cannot be
    // read are left out; they and the damaged lines of the others are shown
    // in one warning.
    void generate();
    // The same, returning the report lines instead of showing them.
    QStringList generieren();

    // The terminal type or coupling with exactly this identification; nullptr
    // when none has it.
    tTerminal *TerminalSuchen(const QString &kennung) const;
    tSteuerung *SteuerungSuchen(const QString &spsKennung) const;
    // The terminal type or coupling a project names. When none has the
    // identification, the first installed one stands in and the user is told
    // which identification was replaced; nullptr (also told) when none is
    // installed.
    tTerminal *TerminalFuerProjekt(const QString &kennung) const;
    tSteuerung *SteuerungFuerProjekt(const QString &spsKennung) const;
    // The listed font of this file name (without regard to case); nullptr
    // when the installation lacks it.
    const tZeichensatz *ZeichensatzSuchen(const QString &filename) const;

    // The installation folders below the program folder.
    static QString fontOrdner();
    static QString kopplungenOrdner();
    static QString terminalOrdner();
};

// The editor's workspace; created by the main window.
extern tOberflaeche *Oberflaeche;
