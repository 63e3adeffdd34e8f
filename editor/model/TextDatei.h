#pragma once

#include <QString>
#include <QStringView>

// Reader and appender of text files whose lines read section,key=value.
// One current file for all operations; every call opens the file, scans it
// from the first line and closes it again, so the file may change in between.
// Section and key are compared exactly; the first matching line wins.
// Only the main thread uses these routines; they must not be interleaved.

// Value of a matching line whose value is empty, to tell it from a missing line.
inline constexpr char16_t TextDateiLeer[] = u">-l-e-e-r-<";

// Makes `dateiname` the current file.
void textdatei_setzen(const QString &dateiname);
// The current file's name.
QString textdatei_name();
// True when the current file can be opened for reading.
bool textdatei_pruefen();
// The first matching line's value as a number (read as Windows-1252, rounded
// halves to even); 0 when no line matches or the file cannot be read.
int textdatei_int_lesen(const QString &sektion, const QString &schluessel);
// The first matching line's value (UTF-8); TextDateiLeer when that value is
// empty; the empty text when no line matches or the file cannot be read.
QString textdatei_text_lesen(const QString &sektion, const QString &schluessel);
// Adds the line section,key=value (UTF-8, CR LF) at the end of the current file,
// creating it when it does not exist. The file is rewritten whole through a
// temporary file, so a failure leaves it as it was. False when nothing was written.
bool textdatei_anhaengen(const QString &sektion, const QString &schluessel, const QString &wert);

// One line split as the readers above see it: the section before the first
// comma, the key before the first "=" of the rest (empty without one), the
// value after it (the whole rest without one); rest and value are cut to the
// longest the readers take. A line without a comma has no section.
struct TextDateiZeile {
    QStringView sektion;
    QStringView schluessel;
    QStringView wert;
};
TextDateiZeile textdatei_zerlegen(QStringView zeile);
