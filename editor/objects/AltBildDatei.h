#pragma once

#include <QtGlobal>

#include <functional>

class QIODevice;
class tBild;

// Reader of the predecessor's binary picture file: signature, picture block
// (background colour), key table, then the objects, each introduced by its
// old kind byte and read by the object itself through block_lesen from this
// file. Reading stops at the first byte of no known kind, since the length of
// what follows it is unknown.
class AltBildDatei {
public:
    enum class Ergebnis {
        Gelesen,       // up to the end of the file
        OhneSignatur,  // not a picture file: nothing read
        UnbekannteArt, // ended at a kind byte of no known kind
        Abgeschnitten, // the file ended inside a block or an object
    };

    static constexpr char Signatur[] = "QVX_Zorv_Bild_File";
    static constexpr int SignaturLaenge = 18;
    static constexpr int BlockLaenge = 32;
    static constexpr int Tasteneintraege = 48;
    static constexpr int Eintraglaenge = 35;
    // Where the objects begin.
    static constexpr int ObjekteAb = SignaturLaenge + BlockLaenge + Tasteneintraege * Eintraglaenge;

    // Called before each object with the file position and the file size.
    using Fortschritt = std::function<void(qint64 position, qint64 groesse)>;

    // Reads `datei` (open for reading) into `bild`: its background, the
    // picture calls of its keys F1 to F12 in the four shift states (target
    // numbers as OldBildNum, to be resolved by the project) and its objects,
    // counted in anz_objekte and mem_belegt. Whole objects read before a
    // failure stay.
    static Ergebnis lesen(QIODevice &datei, tBild &bild, const Fortschritt &fortschritt = {});

private:
    static void tastenSetzen(tBild &bild, const QByteArray &tabelle);
    static Ergebnis objekteLesen(QIODevice &datei, tBild &bild, const Fortschritt &fortschritt);
};
