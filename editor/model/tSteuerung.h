#pragma once

#include "tGrundObjekt.h"

#include <QList>
#include <QString>
#include <cstdint>

// What the coupling line of the old sectioned project text carries for the
// project itself; the project's loader stores it.
struct tSteuerungProjektwerte {
    uint16_t TransReadAdr = 0;
    uint16_t TransWriteAdr = 0;
    int32_t AlarmBitSort = 0;
    bool tranfernumtasten = false;
    uint16_t LEDRegAdr = 0;
};

// A coupling: the PLC driver a project talks to, as a definition file of
// "system/kopplungen" declares it, with the project's connection values (port,
// protocol settings, byte and word order, station, IP address and port). The
// workspace owns one per definition file; a project refers to one of them and
// keeps its connection values there.
class tSteuerung : public tGrundObjekt {
public:
    tSteuerung();

    QString SteuerungName;
    uint8_t addresstyp = 0;
    uint8_t steuerungstyp = 0;
    uint32_t rangemin = 0;
    uint32_t rangemax = 2147483647;
    QString info1;
    QString info2;
    QString info3;
    QString info4;
    QString info5;
    QString AvailVartypen;
    QString SPSName = QStringLiteral("Selfrun");
    QString Bitmap = QStringLiteral("Selfrun.BMP");
    QString DOSVersion;
    uint16_t MaxRBlkWorte = 64;
    uint16_t MaxWBlkWorte = 64;
    QString Treiberpfad;
    QString Treiberkennung;
    QString ComPort = QStringLiteral("COM1");
    QString Baud = QStringLiteral("9600");
    QString Datenbits = QStringLiteral("8");
    QString Stoppbits = QStringLiteral("1");
    uint16_t Parity = 0;
    uint16_t Protokolltimeout = 2000;
    uint16_t Zeichentimeout = 200;
    uint16_t Stationsnummer = 1;
    bool ChangeByteInWord = false;
    bool ChangeWordInLong = false;
    // The byte order of the driver's peers (key "BYTEFOLGE" of the definition
    // file): what ChangeByteInWord starts with and what a project that
    // changes to this coupling gets.
    bool StandardByteInWord = false;
    bool vComPort = false;
    bool vBaud = false;
    bool vDatenbits = false;
    bool vStoppbits = false;
    bool vParity = false;
    bool vProtokolltimeout = false;
    bool vZeichentimeout = false;
    bool vStationsnummer = false;
    bool vChangeByteInWord = false;
    bool vChangeWordInLong = false;
    bool vtranfernumtasten = false;
    bool vLEDAdresse = false;
    bool vIPAdresse = false;
    bool vIPPort = false;
    QString IPAdresse;
    QString IPPort;
    QString SPSKennung = QStringLiteral("Demo");

    // Numbers (from 1) of the lines of the last definition file read that were
    // damaged and skipped.
    QList<int> Ladefehler;

    // Reads a coupling definition file. False when the file cannot be read
    // (the defaults stay) or when lines were damaged (see Ladefehler); every
    // good line is taken in either case.
    bool laden(const QString &filename) override;
    // "-Steuerung(" with driver number, controller type, connection values and
    // the identification of the definition.
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // "-(Steuerung;" with driver number, controller type and connection values.
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // Reads a "-Steuerung(" line; its driver number replaces characters 2 to 4
    // of Treiberkennung. A damaged line changes nothing.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    // Reads the coupling line ("Steuerung(" ...) of the old sectioned project
    // text; what belongs to the project goes to `projektwerte`. A damaged line
    // changes nothing.
    virtual bool LadenVonProjekt(const QString &st, tSteuerungProjektwerte &projektwerte);

    // The driver number: characters 2 to 4 of Treiberkennung.
    QString Treibernummer() const;
    // Bits 0 to 11: the connection values this driver has (port, baud rate,
    // data bits, stop bits, parity, protocol and character time-out, station
    // number, byte order, word order, IP address, IP port).
    uint16_t VisibleStates() const;
    // Takes over the twelve connection values of `quelle`.
    void VerbindungswerteUebernehmen(const tSteuerung &quelle);

    // One line of a definition file; false when it is damaged.
    bool zeileLesen(const QString &zeile);
};
