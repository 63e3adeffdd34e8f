#pragma once

#include "ProjektTextDatei.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class tProjekt;

// The project file as the main window's commands handle it: the shared text
// file that the line writer and reader work on, saving through a temporary
// file and a backup, loading into a fresh project, and the check report.

// The project text file that save_line_utf8 writes and lade_line_utf8 reads.
ProjektTextDatei &projekt_textdatei();
// Writes one line, UTF-8, ended by CR LF, into the project text file.
void save_line_utf8(const QString &value);
// The next line of the project text file; nothing at its end.
std::optional<QString> lade_line_utf8();

// Where the check report goes: one line at a time, already indented.
using CheckupZiel = std::function<void(const QString &zeile)>;
// Installs the check window's report; returns the previous one.
CheckupZiel setCheckupZiel(CheckupZiel ziel);
// Hands `value` indented by `level` blanks to the report.
void checkup_backinfo(int32_t level, const QString &value);

class ProjektDatei {
public:
    enum class Format {
        Unlesbar,    // cannot be opened or read
        V7,          // first line "{V7}"
        Abschnitte,  // the older sectioned text: first line "; ---"
        Unbekannt,
    };
    // The format of the file, by its first line.
    static Format format(const QString &pfad);

    // Reads a "{V7}" project into a new project and resolves the picture
    // calls of older key records. A file that cannot be read or is no "{V7}"
    // project is reported and gives none; damaged lines are reported and
    // skipped (tProjekt::V7LoadFromProjekt).
    static std::unique_ptr<tProjekt> laden(const QString &pfad);

    // Saves the project under its `filename`: creates the bitmap folder beside
    // it, writes the whole text to "<name>.$$$" and checks it, and only then
    // replaces an old "<name>.BAK" by the old file and gives the new file the
    // name in one atomic rename (a kill at any moment leaves the old or the
    // new file whole under the name). A failure is reported, leaves the old file as it was and the
    // project marked changed; false then (and without a file name). Every
    // picture is copied into the bitmap folder and the records name the
    // copies; a picture that could not be copied keeps naming its file, and
    // the save is reported as incomplete (false, the project marked changed).
    // Pictures missing where the project is are named in a warning.
    static bool speichern(tProjekt &projekt);
    // Saves the project under a new file name, perhaps in another folder.
    // First every picture is copied from where it is into the new bitmap
    // folder; when one cannot be, nothing is written at the new place, the
    // project keeps its file name, paths and state, and a message names the
    // pictures. Then the project takes the new name and is saved; a failure
    // there likewise leaves the project as it was. A failed save removes
    // the files and folders it made at the new place (no others), and its
    // message says why it failed. The old file and its folder stay
    // untouched.
    static bool speichernUnter(tProjekt &projekt, const QString &dateiname);

    // "<name>.$$$", "<name>.BAK" and the bitmap folder's name for a project file.
    static QString tempName(const QString &dateiname);
    static QString bakName(const QString &dateiname);
    static QString bmpVerzeichnis(const QString &dateiname);

private:
    // The pictures that could not be copied into the bitmap folder that a
    // project file `dateiname` has, one line each. A picture missing at the
    // old place is never looked for at the new one: it goes to `fehlend`,
    // and is a copy failure where its path would name a file there.
    static QStringList bilderKopieren(tProjekt &projekt, const QString &dateiname, QStringList &fehlend);
    // Writes the project under its file name (see speichern); the pictures
    // that could not be copied go to `kopierfehler`, and with `ganz` the
    // file then does not take the name. False after a failure, which is
    // reported, or with `fehler` put there ("file: the system's reason").
    static bool schreiben(tProjekt &projekt, QStringList &kopierfehler, bool ganz, QString *fehler = nullptr);
    // A warning naming the pictures a save found missing; none without.
    static void fehlendeNennen(const QStringList &fehlend);
    // The message of a Save As that wrote nothing: the pictures not copied,
    // or else why the file could not be written, and what the project keeps.
    static void nichtGespeichertUnter(const tProjekt &projekt, QStringList kopierfehler, const QString &schreibfehler);
};
