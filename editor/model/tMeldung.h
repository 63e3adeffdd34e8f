#pragma once

#include "tGrundObjekt.h"

#include <memory>
#include <vector>

// An operating message: a numbered text that the PLC raises at the panel by
// writing its number into the operating-message register; the panel enters
// the text into its message history.
class tMeldung : public tGrundObjekt {
public:
    // Text from the language texts ("Betriebsmeldung", "NoName").
    tMeldung();
    // A message with this text; nothing is looked up.
    explicit tMeldung(const QString &text);

    uint16_t MeldeNummer = 0;
    QString MeldeText;

    // Numbers the PLC can raise.
    static constexpr int32_t MinNummer = 1;
    static constexpr int32_t MaxNummer = 65535;

    // "-Meldung(" number; text ")".
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // "-(Meldung;" number; text ")"; the text is not converted.
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // Reads both fields or, when one is damaged (a number beyond 16 bits
    // included), nothing.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    // The fields after "Meldung(" of the old sectioned project text.
    bool load_satz(QString &st) override;
    // A message passes unless its number is 0 or another message of the
    // project in work has it too.
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;

    QString projektSatz() const;
    QString targetSatz() const;

private:
    bool felderLesen(const QString &zeile, QStringView tag);
};

using tMeldungen = std::vector<std::unique_ptr<tMeldung>>;

// The smallest number from 1 that no message of the list uses; 0 when all are taken.
uint16_t GetFreeMeldeNummer(const tMeldungen &meldungen);
