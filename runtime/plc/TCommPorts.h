#pragma once

#include <QString>

class QSettings;

// Where serial port COMn lives on this machine. One function answers it for
// every user of TComm: the environment variable QVX_COM<n> when set, else a
// path configured in the settings, else /dev/ttyS<n-1>.
class TCommPorts {
public:
    // Device path of port n (1-based); empty for n < 1.
    static QString devicePath(int port);

    // Per-port override from the settings; an empty path removes it.
    static void setDevicePath(int port, const QString &path);
    static void clearDevicePaths();
    // Takes the keys "COM<n>" of the group "SerialPorts" as overrides.
    static void readSettings(QSettings &settings);
};
