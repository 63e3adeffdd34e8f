#include "Mausprotokoll.h"

#include "tBild.h"

#include "tOberflaeche.h" // editor/model
#include "tProjekt.h"     // editor/model
#include "tTerminal.h"    // editor/model

bool ErsteBewegung = false;

void undo_bei_erster_bewegung()
{
    if (!ErsteBewegung)
        return;
    if (AktBild)
        AktBild->UnDoPush();
    ErsteBewegung = false;
}

QSize terminal_aufloesung()
{
    if (Oberflaeche && Oberflaeche->OpenProjekt && Oberflaeche->OpenProjekt->Plattform) {
        const tTerminal &terminal = *Oberflaeche->OpenProjekt->Plattform;
        return {terminal.AufloesungX, terminal.AufloesungY};
    }
    // Without a terminal type the sheet has the default type's size.
    const tTerminal standard;
    return {standard.AufloesungX, standard.AufloesungY};
}
