#pragma once

#include "tGrundObjekt.h"

class tProjekt;

// What one soft key does at the target. A key names its picture or variable
// by name; only the target record turns the name into a number.
class tTaste : public tGrundObjekt {
public:
    tTaste();

    QString TastenName;            // given by the picture, e.g. "Shift-S3"
    uint16_t TastenCode = 0;
    int32_t OldBildNum = 0;        // picture number of an older "-Key(" record
    int32_t FunkCode = 0;          // FunkOhne .. FunkSonder
    QString FunkValue;             // picture name, variable name or special function number
    bool FunkMinMaxEnabled = false;
    int32_t FunkCountStep = 1;
    int32_t FunkCountMin = 0;
    int32_t FunkCountMax = -1;
    bool FunkCountStop = false;
    bool FunkEinrast = false;
    bool PWEbeneEnabled = false;
    int32_t PasswortEbene = 0;     // 0 (Administrator) .. 25

    // Function codes.
    enum : int32_t {
        FunkOhne = 0,
        FunkBildaufruf = 1,
        FunkBitSetzen = 3,
        FunkBitRuecksetzen = 4,
        FunkBitUmschalten = 5,
        FunkWertErhoehen = 6,
        FunkWertVerringern = 7,
        FunkStatus = 8,
        FunkSonder = 9,
    };
    // The number of special functions (code 9).
    static constexpr int Sonderfunktionen = 12;
    // FunkValue of a picture call read from an older record, until the
    // loader puts the picture's name in its place.
    static constexpr char16_t Platzhalter[] = u"-x-x-";

    static bool mitVariable(int32_t code) { return code >= FunkBitSetzen && code <= FunkStatus; }

    // Takes over the thirteen fields of `von`: name, code and function.
    void belegungKopieren(const tTaste &von);

    // "-KeyNew(" with its 13 fields.
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // "-(Key;" with the reference resolved in the project in work; an
    // unresolved picture or variable is reported and written as -1.
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // "-KeyNew(" (its name field is not taken: the picture names its keys)
    // or the older "-Key(". Reads every field or, when one is damaged, nothing.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    // A picture call must name a picture, a variable function a variable.
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;
    // The key works on the variable with number `nr` of the project in work.
    virtual bool VariableUsed(uint16_t nr);

    // The same against a given project.
    QString projektSatz() const;
    QString targetSatz(const tProjekt &projekt) const;
    bool ValidCheck(const tProjekt &projekt, int32_t level, const BackinfoProcedure &BackInfo) const;
    bool VariableUsed(uint16_t nr, const tProjekt &projekt) const;
    // Field 5 of the target record: picture position, variable number or
    // special function; -1 when it cannot be resolved.
    int32_t referenz(const tProjekt &projekt) const;
    // True when the reference of a picture call or variable function resolves.
    bool aufgeloest(const tProjekt &projekt) const;
};
