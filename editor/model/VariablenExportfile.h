#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class tVariable;

// The variable export file: the header line, then one variable a line as
// number, name, address in the coupling's notation, type and length. The
// editor does not read it back.
class VariablenExportfile {
public:
    static const QString Kopf;

    static QString zeile(const tVariable &variable, uint16_t steuerungstyp);
    // False, with the variable named in `fehler`, when its name or type holds
    // a character the file cannot hold.
    static bool erzeugen(const std::vector<const tVariable *> &variablen, uint16_t steuerungstyp, QByteArray &bytes,
                         QString *fehler);
    // The export command after the file was chosen, as the alarm export.
    static bool exportieren(const QString &pfad, const std::vector<const tVariable *> &variablen,
                            uint16_t steuerungstyp);
};
