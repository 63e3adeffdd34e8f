#pragma once

#include "tGrundObjekt.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the project reader hands to the reader of each record kind: the lines
// of the project text, counted, and the report of lines that were skipped.
// A reader of a multi-line record pulls its further lines with ladeProc()
// (or naechsteZeile()) so that the count stays right.
struct SprachText;

class ProjektLeser {
public:
    // `quelle` gives the lines after the `zeilenVorher` lines already read.
    ProjektLeser(LadeProcedure quelle, int zeilenVorher);
    ProjektLeser(const ProjektLeser &) = delete;
    ProjektLeser &operator=(const ProjektLeser &) = delete;

    std::optional<QString> naechsteZeile();
    // Hands the line read last back: the next naechsteZeile() returns it
    // again under the same number (a list that ends without its end line
    // gives back the record that follows it).
    void zurueckgeben(const QString &zeile);
    const LadeProcedure &ladeProc() const { return m_gezaehlt; }
    // The number (from 1) of the line read last.
    int zeile() const { return m_zeile; }

    // A line that was damaged or unknown and has been skipped.
    void fehler(int zeile, const QString &grund);
    // Reports each picture path refused since the last call
    // (BitmapOrdner::neuGesperrt) at line `zeile`: its record is kept, its
    // file is not opened.
    void gesperrteMelden(int zeile);
    // The report text of such a path, with "%" left for the line.
    static QString gesperrtText(const QString &pfad);
    // A report text whose first "%" stands for the line (left for fehler)
    // and whose second "%" is `einsatz`.
    static QString zeilenText(const SprachText &text, const QString &einsatz);
    // Something the user should know about the loaded project.
    void hinweis(const QString &text);
    // A note naming the first lines (their numbers) read as Windows-1252,
    // and how many more there were.
    void ansiZeilenNennen(const QList<int> &zeilen);
    // A note naming the picture files the project uses but that are not there.
    void fehlendeBilderNennen(const QStringList &pfade);

    // The report lines, notes first; empty when everything read well.
    QStringList bericht() const;
    int fehlerAnzahl() const { return m_fehlerAnzahl; }
    // Shows the report of the file `datei` as one warning; nothing when empty.
    void berichten(const QString &datei) const;

private:
    LadeProcedure m_quelle;
    LadeProcedure m_gezaehlt;
    std::optional<QString> m_zurueck;
    int m_zeile = 0;
    int m_fehlerAnzahl = 0;
    QStringList m_fehler;
    QStringList m_hinweise;
};
