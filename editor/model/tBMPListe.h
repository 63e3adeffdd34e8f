#pragma once

#include "tGrundObjekt.h"

// One bitmap file the project uses, at one size, with its target number n
// (the target file PIC<n>.bmp).
class tBMPListe : public tGrundObjekt {
public:
    QString BMP_File;          // relative to the projects folder, or absolute
    int32_t HCD_Nummer = 0;    // 1..50000, unique in the list
    uint16_t AnzVerwendet = 0; // registered uses
    int32_t GroesseX = 0;      // pixel size of the use; negative counts by its magnitude
    int32_t GroesseY = 0;

    // "-BMPDatei(" file, number, uses, width, height. The reader ignores the
    // record: the list is rebuilt from the bitmap objects.
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
};
