#pragma once

#include "tGrundObjekt.h"
#include "tTastenfeld.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

// Alarm display area of a terminal type.
struct tAlarmsize {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
};

// A terminal type: display size, front keys, ports and the variable types its
// runtime supports, read from a definition file of "system/Terminals". The
// workspace owns one per file; a project refers to one of them.
class tTerminal : public tGrundObjekt {
public:
    tTerminal();

    QString PanelName;
    uint16_t AufloesungX = 640;
    uint16_t AufloesungY = 480;
    QString info1;
    QString info2;
    QString info3;
    QString info4;
    QString info5;
    QString Kennung = QStringLiteral("none");
    int32_t workmemory = 655360;
    int32_t prjmemory = 1048576;
    QString Terminalname = QStringLiteral("none");
    QString Bitmap = QStringLiteral("NONE.BMP");
    QString Typnummer = QStringLiteral("xx-xxxx-xxxx");
    QString DOSVersion = QStringLiteral("PNL_2MBM.TRM");
    QString COM1 = QStringLiteral("TTY");
    QString COM2 = QStringLiteral("RS232");
    std::vector<tTastenfeld> tastenfeld;
    QString fonts;
    QString downloads;
    tAlarmsize alarmsize;
    QString ports;
    QString AvailVartypen;
    QString OS;

    // Numbers (from 1) of the lines of the last definition file read that were
    // damaged and skipped.
    QList<int> Ladefehler;

    // Reads a terminal definition file. False when the file cannot be read
    // (the defaults stay) or when lines were damaged (see Ladefehler); every
    // good line is taken in either case.
    bool laden(const QString &filename) override;
    // "-Terminal(" with the identification.
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // "-(Terminal;" with identification and resolution.
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // Reads the identification of a "-Terminal(" line; a damaged line changes nothing.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;

    // True when the ";"-separated `ports` name this port (without regard to case).
    bool hatPort(const QString &port) const;

    // One line of a definition file; false when it is a damaged record.
    bool zeileLesen(const QString &zeile);
};
