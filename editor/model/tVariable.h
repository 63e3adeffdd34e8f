#pragma once

#include "RecordFields.h"
#include "tGrundObjekt.h"

#include <array>

class tProjekt;

// One entry of the table of variable types; its position is the type number
// of the target record.
struct tVartype {
    const char *text;
    uint8_t laenge;   // default length in bytes
    bool changeable;  // the user may change the length
};

extern const std::array<tVartype, 13> VartypTabelle;
// The types that can carry a bit mask.
inline constexpr char VartypenMitMaske[] = "16Bits;Integer;Word;Hex";

// A process variable: one data item in the PLC. Graphic objects, keys and
// touch areas refer to it by VariablenIndex; keys by VariablenName.
class tVariable : public tGrundObjekt {
public:
    // Name from the language texts ("Variable", "NoName").
    tVariable();
    // A variable with the given name; nothing is looked up.
    explicit tVariable(const QString &name);

    QString VariablenName;
    uint16_t VariablenIndex = 0;
    uint8_t bindung = 0;
    uint32_t adresse = 0;     // in the coding of the coupling type; 16 bits survive the project file
    uint16_t laenge = 0;      // bytes
    QString vartype = QStringLiteral("Word");
    bool MaskEnabled = false;
    uint16_t BitMaske = 0;
    bool Normalisieren = false;
    // Tells this variable from one that took its number after it was
    // deleted: unique in the session, kept by renames and edits, never saved.
    uint64_t Laufnummer = neueLaufnummer();

    // The records with the coupling type of the project in work.
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // Reads every field or, when one is damaged, nothing.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    // Reads the record; integer fields too large for theirs keep their low
    // bits and are listed in `kuerzungen` (when given).
    bool lesen(const QString &StIn, std::vector<RecordFields::Kuerzung> *kuerzungen);
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;

    // "-Variable(" and "-(Variable;" with the address written for `steuerungstyp`.
    QString projektSatz(uint16_t steuerungstyp) const;
    QString targetSatz(uint16_t steuerungstyp) const;
    // Position of vartype in VartypTabelle; 13 when it is none of the names.
    int typnummer() const;

private:
    static uint64_t neueLaufnummer();
};

// Position of a type name in VartypTabelle; -1 when it is none of them.
int vartyp_index(const QString &name);
// The name of the type at `index` in VartypTabelle, one shared text for
// every variable of that type.
QString vartypName(int index);

// The smallest number from 1 that no variable of the project in work uses.
uint16_t GetFreeVariablenIndex();
