#pragma once

#include "tGrundObjekt.h"

// The project head: name, author, dates, three info lines and the picture
// the target shows first.
class tKopf : public tGrundObjekt {
public:
    // Created and changed today, everything else empty.
    tKopf();

    QString ProjektName;
    QString Autor;
    QString Erstellt;
    QString Geaendert;
    QString info1;
    QString info2;
    QString info3;
    uint16_t startbild = 0; // bildnummer of the start picture, 0 for none

    // "-Kopf(" with the seven texts and startbild.
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // "-(Startbild;" startbild ")".
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // Reads all fields or, when one is damaged, none.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
};
