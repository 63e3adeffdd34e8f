#pragma once

#include <cstdint>

// The kind of a project object, held in tGrundObjekt::datatype. The "...Kopf"
// values mark the header nodes of the project tree.
enum satztyp : uint8_t {
    SatzListe = 0,
    SatzTerminal,
    SatzTerminalKopf,
    SatzSteuerung,
    SatzSteuerungKopf,
    SatzProtokoll,
    SatzProtokollKopf,
    SatzFonts,
    SatzFontsKopf,
    SatzVariablen,
    SatzVariablenKopf, // 10
    SatzAlarme,
    SatzAlarmeKopf,
    SatzTasten,
    SatzTastenKopf,
    SatzBilder,
    SatzBilderKopf,
    SatzKopf,
    SatzKopfKopf,
    SatzProjekt,
    SatzProjektKopf, // 20
    SatzOberflaeche,
    SatzOberflaecheKopf,
    SatzTastenFeld,
    SatzText,
    SatzTextListe,
    SatzBGruppe,
    SatzBGruppenKopf,
    SatzBenutzer,
    SatzBenutzerKopf,
    SatzMeldung, // 30
    SatzMeldungKopf,
    SatzGrafikList,
    SatzGrafikListKopf,
    SatzVarBlock,
    SatzParameter, // 35
};

constexpr int SatztypAnzahl = SatzParameter + 1;
