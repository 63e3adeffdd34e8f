#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class tAlarm;
class tProjekt;

// The alarm exchange file: the header line, then one alarm a line as seven
// fields (number, text, font, and "X" for each of the four type bits), each
// followed by a comma. Fields are split at commas and not trimmed; a flag is
// set only by "X" or "x". Only a line whose alarm number is not a number from
// 0 to 65535 is damaged: it is named with its line number and not imported.
class AlarmExportfile {
public:
    static const QString Kopf;
    static constexpr int Felder = 7;

    // One alarm line as read.
    struct Zeile {
        int zeilennummer = 0; // from 1, the header being line 1
        uint16_t nummer = 0;
        QString text;
        QString zeichensatz;
        uint8_t typ = 0;
    };
    struct Inhalt {
        bool kopfGueltig = false;
        std::vector<Zeile> zeilen; // the good lines
        QStringList fehler;        // "Zeile n: reason", one per damaged line
    };
    // What an import changed.
    struct Ergebnis {
        std::vector<tAlarm *> neu;
        std::vector<tAlarm *> ueberschrieben;
        bool abgebrochen = false;
    };

    // The line of one alarm.
    static QString zeile(const tAlarm &alarm);
    // The bytes of the file; false, with the alarm named in `fehler`, when a
    // text or font holds a character the file cannot hold.
    static bool erzeugen(const std::vector<const tAlarm *> &alarme, QByteArray &bytes, QString *fehler);
    // The export command after the file was chosen: overwrite question,
    // written whole or not at all, error or success message.
    static bool exportieren(const QString &pfad, const std::vector<const tAlarm *> &alarme);

    static Inhalt lesen(const QByteArray &bytes);
    // The import command after the file was chosen: a file that cannot be
    // read or has the wrong header imports nothing and says why; damaged
    // lines are listed and the rest imported only after Ja; then the good
    // lines are merged.
    static Ergebnis importieren(tProjekt &projekt, const QString &pfad);
    // Merges read lines into the project. A number the project has is asked
    // about (Ja, Nein, Abbruch, Ja Alle, Nein Alle through show_msginfo):
    // overwrite, or add under the smallest free number. A number it does not
    // have is added under that number. Marks the project changed when it
    // changes anything.
    static Ergebnis zusammenfuehren(tProjekt &projekt, const std::vector<Zeile> &zeilen);

private:
    static bool zeileLesen(const QString &text, Zeile &zeile, QString &fehler);
    // The seven fields of a line: each up to the next comma, untrimmed;
    // missing fields are empty. A field in well-formed quotes (as the export
    // writes a text that holds a comma) is read without them.
    static QStringList zeileZerlegen(const QString &text);
    // The end of a well-formed quoted field at `pos`; -1 when there is none.
    static qsizetype quotedFeldEnde(const QString &text, qsizetype pos);
};
