#pragma once

#include "Zieldatei.h"

#include "NoCaseFolder.h" // platform

#include <QString>

class QImage;

namespace qvx::rt {

class LadeAnzeige;
class Ladebericht;
class TFeldLeser;
class tBildItem;
class tProjekt;

// Reads one picture file "<number>.PIC" of the runtime's project folder into
// a new picture of the project: its head, a background rectangle, its soft
// keys and its objects, each made and filled by the class its record tag
// names. Input objects are numbered 1, 2, 3 ... in file order.
class BildDateiLeser {
public:
    // `ausgabe`: the image the pictures' sheets draw into (not owned).
    BildDateiLeser(tProjekt &projekt, Ladebericht &bericht, LadeAnzeige *anzeige = nullptr, QImage *ausgabe = nullptr);

    // The position of the new picture in tProjekt::Bilder; -1 when the file
    // is missing, unreadable or does not begin with a picture record (then
    // nothing is added and the problem is reported).
    int BildLaden(int BildNummer);

    // The file name of a picture: the number and ".PIC".
    static QString dateiname(int BildNummer);

private:
    void kopfLesen(tBildItem &bild, TFeldLeser &f);
    void hintergrund(tBildItem &bild);
    void zeileLesen(tBildItem &bild, const QString &zeile);
    // `mitSchritt`: the record has its last field, the counter step (older ones lack it).
    void tasteLesen(tBildItem &bild, TFeldLeser &f, bool mitSchritt);
    void objektLesen(tBildItem &bild, const QString &zeile);
    void melden(const QString &was);

    tProjekt &m_projekt;
    Ladebericht &m_bericht;
    LadeAnzeige *m_anzeige;
    QImage *m_ausgabe;
    Zieldatei m_datei;
    // The project folder, listed once for all the pictures this reader reads.
    NoCaseFolder m_ordner;
    int m_eingabefelder = 0;
};

} // namespace qvx::rt
