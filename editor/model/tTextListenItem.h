#pragma once

#include "tGrundObjekt.h"

// One text of a text list with the value it stands for: in a bit list 2 to
// the power of the bit number, in a value list the value itself.
class tTextListenItem : public tGrundObjekt {
public:
    tTextListenItem();

    QString TextString;
    uint16_t vergleichswert = 0;

    // "-Text(" text; value ")".
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // "-(Text;" value; text in code page 437 ")".
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // Reads both fields or, when one is damaged, nothing.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    // Does nothing: a text is not read from a definition file.
    bool laden(const QString &filename) override;

    QString projektSatz() const;
    QString targetSatz() const;
};
