/*
 * Finds the display name of a driver id by searching a fixed table and pads it to a common width.
 */
#include "Treibertabelle.h"

namespace qvx::rt::Treibertabelle {

namespace {

struct Eintrag {
    int id;
    const char *name;
};

// Each id occurs once, so the order of the rows does not matter.
constexpr Eintrag Namen[] = {
    {0, "Demo Modus"},
    {1, "AS511 PG für Siemens S5"},
    {2, "3864R mit RK512 Siemens"},
    {10, "Modbus RTU Master"},
    {12, "Modbus RTU Master"},
    {11, "Modbus RTU Slave"},
    {13, "Modbus RTU Slave"},
    {14, "Modbus RTU Master for S595U"},
    {15, "Modbus RTU Slave for ABB"},
    {16, "Selbstläufer Version 3.0"},
    {20, "Comli"},
    {30, "Mitsubishi Protokoll 1"},
    {31, "Mitsubishi Protokoll 1/64"},
    {50, "Hostlink"},
    {51, "Hostlink Multimaster"},
    {70, "Profibus DP Siemens/Moeller"},
    {71, "Profibus DP Quantum/Premium"},
    {80, "Interbus S7-300/S7-400"},
    {81, "Interbus A250"},
    {90, "ModbusTCP Client"},
    {91, "ModbusTCP Server"},
    {92, "Anybus X-Gateway ProfiNet I/O"},
    {93, "Anybus X-Gateway I/O Mode ProfiNet I/O"},
};

constexpr int Breite = 28;

} // namespace

QString treiber_name(int driverId)
{
    for (const Eintrag &e : Namen) {
        if (e.id != driverId)
            continue;
        // Decoded before padding so that the width counts characters: an umlaut takes two bytes in
        // UTF-8 but one column.
        const QString name = QString::fromUtf8(e.name);
        // "ModbusTCP Client" has 16 characters and gets 12 blanks; leftJustified() would not
        // shorten a longer name.
        return driverId == 92 || driverId == 93 ? name : name.leftJustified(Breite, QLatin1Char(' '));
    }
    return QStringLiteral("Unknown driver").leftJustified(Breite, QLatin1Char(' '));
}

} // namespace qvx::rt::Treibertabelle
