#include "Mausprotokoll.h"

#include "tBild.h"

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
    return {640, 480};
}
