#pragma once

#include "tGrundObjekt.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

class tProjekt;

// Writes the target image of a project into a folder: "Project.run" with
// the project's target records in their fixed order, one "<bildnummer>.pic"
// per picture, "PIC<n>.bmp" per entry of the bitmap list (rebuilt while the
// records are written) and "user.dat" when the project has users. Text files
// are Windows-1252 with CR LF, each written whole. The fonts the records use
// join the needed-files table (Downloaddateien).
//
// The first file that cannot be written, or a text that Windows-1252 cannot
// hold, stops the writing; fehler() then names the file and the reason.
class ZielSchreiber {
public:
    // Told "erzeuge PIC<n>" before each bitmap file is made.
    using Fortschritt = std::function<void(const QString &text)>;

    ZielSchreiber(tProjekt &projekt, QString ordner, Fortschritt fortschritt = {});

    bool schreiben();
    const QString &fehler() const { return m_fehler; }

    // The target image folder: "download.$$$" in the program folder.
    static QString zielordner();

    // No picture of the target is larger than this a side.
    static constexpr int Groesstmass = 4096;
    // The largest picture the target gets: the terminal's screen, at most
    // Groesstmass a side.
    static QSize groesstesBild(const tProjekt &projekt);
    // The message naming `objekt` when its picture of `breite` x `hoehe`
    // (negative sizes count by their magnitude) is larger; empty when it fits.
    static QString zuGross(const tProjekt &projekt, const QString &objekt, int64_t breite, int64_t hoehe);

    // The records of "Project.run" before the pictures, in their order; the
    // graphic lists register their pictures in the bitmap list meanwhile.
    void projektSaetze(const SaveProcedure &zeile);

private:
    bool bilder(const SaveProcedure &zeile);
    bool bitmaps();
    bool bitmapSchreiben(const QString &ziel, const QImage &bild, const QSize &groesse, const QString &nutzer);
    bool benutzer();
    bool fehlschlag(const QString &text);

    tProjekt &m_projekt;
    QString m_ordner;
    Fortschritt m_fortschritt;
    QString m_fehler;
};
