#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include <cstdint>

namespace qvx::rt {

// The PLC connection values that a project with fixed port settings
// prescribes (all but the port number).
struct SpsVerbindung {
    int32_t SPSBaud = 9600;
    uint16_t SPSDatenbits = 8;
    uint8_t SPSStoppbits = 1;
    QChar SPSParity = QLatin1Char('N');
    uint16_t SPSProtokolltimeout = 2000;
    uint16_t SPSZeichentimeout = 50;
    uint16_t SPSStationsnummer = 10;
    bool SPSChangeByteInWord = false;
    bool SPSChangeWordInLong = false;
    QString SPSIPAdresse = QStringLiteral("localhost");
    QString SPSIPPort = QStringLiteral("502");
    bool operator==(const SpsVerbindung &) const = default;
};

// The runtime's local settings, kept in "Settings.cfg" in the history folder
// below the runtime root, one value per line in a fixed order.
struct TSettings : SpsVerbindung {
    uint16_t SPSComPort = 1;
    bool SPSChangeCharInWord = false;
    bool SPSSingleWordAlign = false;
    uint8_t HB_Owner = 0;
    int32_t HB_Timer = 0;
    bool DebugMode = false;
    bool AlarmActive = true;
    bool AccessHistory = true;
    bool DriverFlowLogging = false;
    bool KeyPressLogging = false;
    bool DriverErrorLogging = false;
    QString Landessprache = QStringLiteral("English");
    bool FokusRahmen = false;
    // These four keep their values when the settings are read again.
    bool KeyboardEmulation = false;
    uint16_t EmulationKeysScheme = 0;
    bool OnScreenKeyboard = false;
    bool StretchDraw = false;
    uint16_t ScannerPortNr = 2;
    int32_t ScannerBaud = 9600;
    uint16_t ScannerDataBits = 8;
    uint16_t ScannerStopBits = 1;
    QChar ScannerParity = QLatin1Char('N');

    // Every field to its default, except the four that keep their values.
    void standardwerte_setzen();
    bool operator==(const TSettings &) const = default;
};

// The one instance of the run.
extern TSettings Settings;

// The project's PLC port values. When the project is loaded and its port
// settings are fixed, they take the place of lines 2 to 12 of the file.
struct ProjektPortwerte : SpsVerbindung {
    bool loaded = false;
    bool Portsettingsfixed = false;

    // Takes the fields of the same names from the runtime project.
    template <class Projekt>
    static ProjektPortwerte aus(const Projekt &p)
    {
        ProjektPortwerte w;
        w.loaded = p.loaded;
        w.Portsettingsfixed = p.Portsettingsfixed;
        w.SPSBaud = p.SPSBaud;
        w.SPSDatenbits = p.SPSDatenbits;
        w.SPSStoppbits = p.SPSStoppbits;
        w.SPSParity = p.SPSParity;
        w.SPSProtokolltimeout = p.SPSProtokolltimeout;
        w.SPSZeichentimeout = p.SPSZeichentimeout;
        w.SPSStationsnummer = p.SPSStationsnummer;
        w.SPSChangeByteInWord = p.SPSChangeByteInWord;
        w.SPSChangeWordInLong = p.SPSChangeWordInLong;
        w.SPSIPAdresse = p.SPSIPAdresse;
        w.SPSIPPort = p.SPSIPPort;
        return w;
    }
};

// What reading the file found, for the caller to report.
struct SettingsBericht {
    bool gelesen = false;       // the file was opened and read
    bool geschrieben = false;   // it could not be opened and was written anew
    QList<int> ungueltig;       // numbers of lines whose value could not be read
    QString fehler;             // why writing failed, when it did
};

// The path of "Settings.cfg" (any case of the name that is on disk).
QString settings_datei();
// Fills the defaults and reads the file. Values that cannot be read keep
// their defaults; a file that cannot be opened is written with the defaults.
// A link out of the history folder, or a FIFO or device under the name, is
// neither read nor written: the defaults hold and `fehler` says why.
// Without a project (or one not loaded yet) the PLC values of lines 1 to 12
// keep their defaults; lines of them that cannot be read are reported all
// the same.
SettingsBericht settings_laden(TSettings &settings, const ProjektPortwerte *projekt = nullptr);
// The field that line `zeile` (from 1) holds; empty outside the 33 lines.
QString settings_feldname(int zeile);
// Writes the 33 lines completely or not at all; false (with the reason in
// `fehler`) when the file could not be written. The folder is not created.
bool settings_speichern(const TSettings &settings, QString *fehler = nullptr);

} // namespace qvx::rt
