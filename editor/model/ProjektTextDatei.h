#pragma once

#include "Zeilenpuffer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// A project text file, read or written line by line as UTF-8. Reading takes
// the whole file into memory first, so that a read error is known before a
// single record is parsed; lines may end with CR LF, LF or a CR alone, and a byte-order
// mark in front of the first line is dropped; a line that is no valid UTF-8
// (a file a Windows tool wrote) has its other bytes read as Windows-1252, its number noted. Writing ends every line with
// CR LF and writes no byte-order mark.
class ProjektTextDatei {
public:
    ProjektTextDatei() = default;
    ~ProjektTextDatei();
    ProjektTextDatei(const ProjektTextDatei &) = delete;
    ProjektTextDatei &operator=(const ProjektTextDatei &) = delete;

    // Reads the file; false (with fehlerText()) when it cannot be read.
    bool oeffnenLesen(const QString &pfad);
    // Reads from bytes already in memory.
    void oeffnenLesen(const QByteArray &inhalt);
    // The next line without its line end; nothing at the end of the text.
    std::optional<QString> leseZeile();
    bool amEnde() const;
    // The size of the text read and how far it has been read, in bytes.
    qint64 groesse() const { return m_inhalt.size(); }
    qint64 position() const { return m_position; }
    // The numbers (from 1) of the lines read so far that were no UTF-8.
    const QList<int> &ansiZeilen() const { return m_ansiZeilen; }

    // Creates the file `pfad` new for writing (whatever lay under its name
    // is removed, never written through), with the mode and group of the
    // file `ersetzt` it is to replace.
    bool oeffnenSchreiben(const QString &pfad, const QString &ersetzt);
    void schreibeZeile(const QString &zeile);
    // Flushes, syncs and closes the file written; false when anything
    // written was lost.
    bool schliessen();

    // Why the last open, write or close failed, as the system says it.
    QString fehlerText() const { return m_fehler; }

private:
    QString zeileAus(QByteArrayView bytes);

    QByteArray m_inhalt;
    qsizetype m_position = 0;
    qsizetype m_lf = -1;  // the next LF at or after m_position, or the size
    int m_zeile = 0;
    QList<int> m_ansiZeilen;
    Zeilenpuffer m_zeilen;
    bool leeren();

    // Notes the system's reason of a failure (errno) once.
    void schreibfehler();

    int m_schreiben = -1;
    QByteArray m_puffer;
    bool m_schreibfehler = false;
    QString m_fehler;
};
