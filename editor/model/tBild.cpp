/*
 * Marks the object as a picture; saving it writes no record.
 */
#include "tBild.h"

tBild::tBild()
{
    datatype = SatzBilder;
}

void tBild::V7SaveToProjekt(const SaveProcedure &)
{
}
