#pragma once

#include "tGrundObjekt.h"

#include <memory>
#include <vector>

// An alarm: one bit of the PLC's alarm area with the text the terminal shows
// while the bit is set, the bitmap font of that text and its behaviour flags.
class tAlarm : public tGrundObjekt {
public:
    // Text from the language texts ("Alarm", "NoName").
    tAlarm();
    // An alarm with this text; nothing is looked up.
    explicit tAlarm(const QString &text);

    QString AlarmText;
    uint16_t AlarmIndex = 0;    // bit number in the alarm area
    uint32_t adresse_in = 0;
    uint32_t adresse_out = 0;
    uint32_t bitmaske = 0;      // project record only
    QString zeichensatz = QStringLiteral("SYS_0816.FON");
    uint8_t alarmtyp = 0;

    // Flags of alarmtyp; other bits are kept as they are.
    static constexpr uint8_t Dynamisch = 1;     // goes without acknowledgement
    static constexpr uint8_t Unterbrechend = 2; // a coming alarm shows the alarm list
    static constexpr uint8_t HistoryKommen = 4;
    static constexpr uint8_t HistoryGehen = 8;

    // Alarm numbers the alarm area holds.
    static constexpr int32_t MaxIndex = 239;
    // The range GetFreeAlarmIndex searches.
    static constexpr int32_t MaxFreiIndex = 30000;

    // What the main window gives a new alarm of the alarm table.
    void neuerAlarm(uint16_t index);

    // "-Alarm(" index; font; mask; flags; text ")".
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // Remembers the font for the target and writes "-(Alarm;" index; font;
    // flags; text in code page 437 ")".
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // Reads all five fields or, when one is damaged, nothing.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;

    QString projektSatz() const;
    QString targetSatz() const;
};

using tAlarme = std::vector<std::unique_ptr<tAlarm>>;

// The smallest number from 0 to 30000 that no alarm of the list uses; -1 when
// all are used. It may lie above 239, which the alarm dialog refuses.
int32_t GetFreeAlarmIndex(const tAlarme &alarme);
