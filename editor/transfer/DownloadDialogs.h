#pragma once

#include <QString>

#include <cstdint>

// The dialogs of the three download commands, as the commands see them. Each
// returns false when the user cancelled. The widget library implements them;
// this base cancels every download.
class DownloadDialogs {
public:
    virtual ~DownloadDialogs() = default;

    // USB: `verzeichnis` comes in as the last stick folder and goes out as
    // the chosen one (drive and "QZQL2005/"), which exists.
    virtual bool chooseStick(QString &verzeichnis) { return false; }
    // FTP: the terminal's address (the dialog keeps it in the options).
    virtual bool chooseFtpAddress(QString &address) { return false; }
    // Serial line: port number, speed number (1 = 115200 Bd ... 12 = 300 Bd)
    // and the terminal's station address.
    virtual bool chooseSerial(int &port, int &speed, uint8_t &station) { return false; }
};
