/*
 * Compares a key code with a front key's four levels; unset levels hold 0.
 */
#include "tTastenfeld.h"

tTastenfeld::tTastenfeld()
{
    datatype = SatzTastenFeld;
}

bool tTastenfeld::erzeugt(uint16_t tastenCode) const
{
    return tastenCode == ebene1nummer || tastenCode == ebene2nummer || tastenCode == ebene3nummer
        || tastenCode == ebene4nummer;
}
