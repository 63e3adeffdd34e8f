#pragma once

#include "BitmapOrdner.h"
#include "tGrundObjekt.h"

// One picture of a graphic list with the value it stands for. The picture is
// shown at the list's size; on the target it is the bitmap file PIC<n>.bmp of
// the project's bitmap list, n being HCDNummer.
class tGrafikItem : public tGrundObjekt {
public:
    tGrafikItem();

    QString ObjektName = QStringLiteral("Grafikitem");  // path of the picture file
    int32_t breite = 0;   // the list's size while the entry is edited; not written
    int32_t hoehe = 0;
    uint16_t vergleichswert = 0;
    int32_t HCDNummer = 0;  // 0: none yet

    // Brings the picture into the project's bitmap folder first (see
    // BitmapOrdner; a failed copy is reported), then writes
    // "-GrafikItem(" value; path; number ")".
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // "-(GrafikItem;" value; number ")".
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // Reads all three fields or, when one is damaged, nothing.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    // The picture file must exist.
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;

    // The same against a given bitmap folder.
    bool pruefen(int32_t level, const BackinfoProcedure &BackInfo, const BitmapOrdner &ordner) const;

    QString projektSatz() const;
    QString targetSatz() const;
};
