#pragma once

#include "TAlarmHistory.h"
#include "TBetriebsMeldungen.h"
#include "tActiveAlarmList.h"
#include "tAdrItem.h"
#include "tAlarmListObj.h"
#include "tAlarmSortType.h"
#include "tBildIdxItem.h"
#include "tBildItem.h"
#include "tBlockItem.h"
#include "tGrList.h"
#include "tMeldungsItem.h"
#include "tTxList.h"
#include "tUserList.h"
#include "tVarItem.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace qvx::rt {

// The runtime's whole loaded project. One instance lives for the run; the
// readers fill its fields directly and every other part reads them.
class tProjekt {
public:
    // Empty, not loaded; switches the settings' AccessHistory on and creates the journal, the alarm definitions, the
    // active-alarm list, the alarm history and the user list in this order
    // and links the active alarms to the history and the definitions.
    tProjekt();
    // Frees the pictures (last first), the graphic lists, the arrays and then
    // the journal, history, alarm definitions, active alarms and users.
    ~tProjekt();
    tProjekt(const tProjekt &) = delete;
    tProjekt &operator=(const tProjekt &) = delete;

    // The project of this run (the one created last and not yet freed).
    static tProjekt *instance();

    bool loaded = false;
    bool tranfernumtasten = false;
    QString terminaltyp;
    int32_t displaydimx = 0;
    int32_t displaydimy = 0;
    bool GrayScale = false;
    int32_t startbild = 0;
    tAlarmSortType AlarmBitSort = asFirst;
    bool MeldungenAktiv = false;
    uint16_t MeldeRegHi = 0, MeldeRegLo = 0;
    uint16_t MeldeStep = 0;
    bool TransReadEnable = false;
    uint16_t TransReadAdrLo = 0, TransReadAdrHi = 0;
    bool TransWriteEnable = false;
    uint16_t TransWriteAdrLo = 0, TransWriteAdrHi = 0;
    bool QBitsReadEnable = false;
    uint16_t QBitsReadAdrLo = 0, QBitsReadAdrHi = 0;
    bool LEDRegEnable = false;
    uint16_t LEDRegAdrLo = 0, LEDRegAdrHi = 0;
    bool BenutzerRueckAktiv = false;
    uint16_t BenutzerRueckAdrLo = 0, BenutzerRueckAdrHi = 0;
    bool BenutzerLogAktive = false;
    QString BenutzerLogDatei;
    int32_t BenutzerLogSize = 0;
    bool Portsettingsfixed = false;
    int32_t SPSTreiberKennung = 0;
    int32_t SPSSteuerungsTyp = 0;
    uint16_t SPSComPort = 0;
    int32_t SPSBaud = 0;
    uint16_t SPSDatenbits = 0;
    uint8_t SPSStoppbits = 0;
    QChar SPSParity;  // "N", "O", "E" or the null character
    uint16_t SPSProtokolltimeout = 0;
    uint16_t SPSZeichentimeout = 0;
    uint16_t SPSStationsnummer = 0;
    bool SPSChangeByteInWord = false;
    bool SPSChangeWordInLong = false;
    QString SPSIPAdresse;
    QString SPSIPPort;

    std::unique_ptr<tUserList> Benutzer;
    std::unique_ptr<tAlarmListObj> AlarmTexte;
    std::unique_ptr<TAlarmHistory> AlarmHistory;
    std::vector<tMeldungsItem> MeldeTexte;
    std::vector<tVarItem> Variablen;    // element i is variable number i + 1
    std::vector<tAdrItem> Adressen;     // kept by the address master
    std::vector<tBlockItem> Datenblocks; // never filled
    std::vector<tTxList> Textlisten;
    std::vector<tGrList> Grafiklisten;
    std::unique_ptr<tActiveAlarmList> ActiveAlarme;
    std::vector<tBildIdxItem> BilderIdx;
    std::vector<std::unique_ptr<tBildItem>> Bilder;
    std::unique_ptr<TBetriebsMeldungen> BetriebsMeldungen;
};

} // namespace qvx::rt
