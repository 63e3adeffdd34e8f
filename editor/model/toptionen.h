#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <variant>

class QSettings;

// The editor's user settings, read when the main window is created and
// written when it closes. Folders end with "/".
struct toptionen {
    QString Sprachefile;       // language code: system/<code>.BLF
    int c_port = 0;            // serial download: port number
    int b_rate = 0;            //   baud-rate code
    quint8 u_st_num = 0;       //   station number
    int Umfang = 0;
    QString programpfad;       // the program folder; written, never read back
    QString projektpfad;       // open and save dialogs start here
    QString DOSimportpfad;     // folder of the last opened project
    QString Alarmepfad;        // alarm import and export
    QString Variablenpfad;     // variable export
    QString textepfad;
    QString bilderpfad;
    QString symbolepfad;
    QString bitmappfad;        // bitmap file dialogs
    QString last_open;
    int Softkeyrect = 0;       // soft-key area shown
    int Softkeytext = 0;       // soft-key numbering shown
    int Softkeytextcolor = 0;  // numbering white (1) or black (0)
    int RasterAbstand = 0;     // grid spacing, pixels
    int RasterTyp = 0;         // grid on (1)
    int FangAbstand = 0;       // snap spacing, pixels
    int FangTyp = 0;           // snap on (1)
    bool Scala = false;        // rulers shown; off at every start
    bool Panel = false;
    bool ProjectPanel = false;
    int CopyMoveX = 0;         // offset of a copy, pixels
    int CopyMoveY = 0;
    bool MirrorX = false;
    bool MirrorY = false;
    bool MirrorCopy = false;
    int Angle = 0;             // rotation angle, degrees
    bool RotateCopy = false;
    int PrintPrjInfo = 0;
    int PrintImages = 0;
    int PrintAlarms = 0;
    int PrintVars = 0;
    int PrintTextList = 0;
    QString USBStickLaufwerk;  // folder of the last USB transfer
    QString lastusedFTP_IP;    // address of the last FTP transfer
    QString FTPBenutzer;       // account of the terminal's FTP server
    QString FTPPasswort;       //   its password; never shown or logged
    QString Downloadseite;     // the maker's download web page

    // Every field at its default, the folders below `programmordner`.
    static toptionen standard(const QString &programmordner);
};

// One stored option: where it lives in the store and its default.
struct OptionenFeld {
    using Feld = std::variant<QString toptionen::*, int toptionen::*, quint8 toptionen::*, bool toptionen::*>;
    enum Art {
        Gespeichert,   // read and written
        NurSchreiben,  // written, never read back
    };
    const char *sektion;
    const char *schluessel;
    Feld feld;
    int zahl;             // default of a number or Boolean (0, 1)
    const char *text;     // default of a text
    bool imProgramm;      // the text default lies below the program folder
    Art art;
};

// Every stored option in the order in which it is written.
std::span<const OptionenFeld> optionen_felder();
// The sections a first command-line argument "start" erases.
std::span<const char *const> optionen_startsektionen();

// The options of the running editor.
extern toptionen optionen;

// The per-user store "QVXZorvPro.ini" (ini format, below the user's config
// folder; QSettings::setPath moves it).
std::unique_ptr<QSettings> optionen_store();

// Reads `optionen` from the store. `argumente` are the command-line arguments
// after the program name; a first argument "start" (any case) erases the
// sections of optionen_startsektionen() before reading.
void optionen_laden(const QStringList &argumente);
// The same with the application's command line.
void optionen_laden();
// Writes every option; false when the store could not be written.
bool optionen_speichern();

// The same on a given store and record.
void optionen_laden(QSettings &store, const QStringList &argumente, toptionen &ziel);
bool optionen_speichern(QSettings &store, const toptionen &quelle);

// True when the folder exists.
bool verzeichnis_vorhanden(const QString &ordner);
