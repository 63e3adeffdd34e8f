#pragma once

#include "SprachText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The comma-separated exchange files of the editor (alarms, variables): text
// in Windows-1252 with CR LF. A field that holds a comma or starts with a
// quote is written in quotes (a quote inside doubled); every other field is
// written as it stands, so plain files keep their old form.
class ExportDatei {
public:
    // The field as it is written.
    static QString feld(const QString &text);
    // The fields of one line; false when a quoted field is not closed or is
    // followed by something other than a comma.
    static bool zerlegen(const QString &zeile, QStringList &felder);
    // The position of the first character the file cannot hold (outside
    // Windows-1252, or a line break); -1 when there is none.
    static qsizetype ungueltigesZeichen(const QString &text);
    // The lines of a file's bytes: CR LF or a lone LF ends a line; a UTF-8
    // byte order mark makes the bytes UTF-8, else they are Windows-1252.
    static QStringList zeilen(const QByteArray &bytes);
    // The lines joined with CR LF after each, in Windows-1252.
    static QByteArray bytes(const QStringList &zeilen);
    // Writes the file whole or not at all: an existing file only after Ja to
    // "File bereits vorhanden", a failure with "Fehler bei Dateizugriff" and
    // its reason, success with `erfolg`. True when the file was written.
    static bool schreiben(const QString &pfad, const QByteArray &bytes, const SprachText &erfolg);
};
