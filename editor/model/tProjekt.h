#pragma once

#include "tGrundObjekt.h"

class tSteuerung;
class tTerminal;

// The open project as far as the workspace and the terminal and coupling
// dialogs use it. Its terminal type and coupling belong to the workspace.
class tProjekt : public tGrundObjekt {
public:
    tProjekt() { datatype = SatzProjekt; }

    tTerminal *Plattform = nullptr;
    tSteuerung *Steuerung = nullptr;
    bool Portsettingsfixed = true; // the terminal may not change the connection values
};
