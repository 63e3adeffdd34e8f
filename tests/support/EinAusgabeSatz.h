/*
 * Formats a record of twenty settable values behind a fixed prefix as one line of text. A caller
 * changes the members it cares about, the defaults fill in the rest, and zeile() reads them all.
 */
#pragma once

#include <QString>

// An input/output field record ("-(OEinAusgabe;") as the editor writes it,
// every field settable: black text on white at (x, y).
struct EinAusgabeSatz {
    int x = 20, y = 30;
    QString font = QStringLiteral("SYST_008.FON");
    QString faktor = QStringLiteral("1");
    int variable = 1;
    bool schreibvariableAn = false;
    int schreibvariable = 0;
    QString format = QStringLiteral("####.##");
    bool ausgabe = false;
    bool skaliert = false;
    QString m = QStringLiteral("1"), b = QStringLiteral("0");
    bool bereich = false;
    QString oben = QStringLiteral("0"), unten = QStringLiteral("0");
    bool passwort = false;
    bool ebeneAn = false;
    int ebene = 0;
    bool barcode = false, nurBarcode = false;

    QString zeile() const
    {
        auto w = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
        // Each arg call fills the lowest-numbered markers still left, so the chain must follow the
        // numbering: x and y take %1 and %2, font and faktor then take %3 and %4.
        return QStringLiteral("-(OEinAusgabe;0;0;0;0;2;0;16777215;1;%1;%2;\"%3\";%4;%5;%6;%7;\"%8\";%9;%10;%11;%12;%13;%14;%15;"
                              "%16;%17;%18;%19;%20)")
            .arg(x).arg(y).arg(font, faktor).arg(variable).arg(w(schreibvariableAn)).arg(schreibvariable)
            .arg(format, w(ausgabe), w(skaliert), m, b, w(bereich), oben, unten, w(passwort))
            .arg(w(ebeneAn)).arg(ebene).arg(w(barcode), w(nurBarcode));
    }
};
