/*
 * Writes a bitmap entry as one project line, its five fields in a fixed order.
 */
#include "tBMPListe.h"

#include "RecordLine.h"

void tBMPListe::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(RecordLine::projekt(u"-BMPDatei(", {Setpara_string(BMP_File), setpara_int(HCD_Nummer), setpara_int(AnzVerwendet),
                                                 setpara_int(GroesseX), setpara_int(GroesseY)}));
}
