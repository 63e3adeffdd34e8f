#pragma once

#include <QStringView>

// What the runtime reads of the target files the editor writes
// ("PROJECT.RUN", the picture files, "user.dat"): each line "-(" tag ";"
// fields separated by ";" ")", text in the ANSI code page, CR LF line ends.
namespace qvx::rt::TargetRecords {

// Project file records, in the order the editor writes them.
inline constexpr QStringView Version = u"-(Version;";
inline constexpr QStringView Startbild = u"-(Startbild;";
inline constexpr QStringView ProjektSettings = u"-(ProjektSettings;";
inline constexpr QStringView Terminal = u"-(Terminal;";
inline constexpr QStringView Steuerung = u"-(Steuerung;";
inline constexpr QStringView Variable = u"(Variable;";  // read with or without the leading minus
inline constexpr QStringView AlarmSettings = u"-(AlarmSettings;";
inline constexpr QStringView Alarm = u"-(Alarm;";
inline constexpr QStringView MeldeSettings = u"-(MeldeSettings;";
inline constexpr QStringView Meldung = u"-(Meldung;";
inline constexpr QStringView TextList = u"-(TextList;";
inline constexpr QStringView Text = u"-(Text;";
inline constexpr QStringView TextListEnd = u"-(TextListEnd";
inline constexpr QStringView GrafikItemList = u"-(GrafikItemList;";
inline constexpr QStringView GrafikItem = u"-(GrafikItem;";
inline constexpr QStringView GrafikItemListEnd = u"-(GrafikItemListEnd";
inline constexpr QStringView Key = u"-(Key;";
inline constexpr QStringView BenutzerSettings = u"-(BenutzerSettings;";
inline constexpr QStringView Picture = u"-(Picture;";
// Picture files end with this line; "user.dat" holds one Benutzer record per user.
inline constexpr QStringView PictureEnd = u"-(PictureEnd)";
inline constexpr QStringView Benutzer = u"-(Benutzer;";

// Object records of the picture files, in the order the picture file reader
// tests them. Each begins with the common head (switching kind, 1-based
// switch variable, limit), except the user panel's, whose object name comes
// first; shapes and texts continue with the pen (colour, width, pattern) and
// the fill (colour, pattern).
inline constexpr QStringView OLine = u"-(OLine;";
inline constexpr QStringView OBar = u"-(OBar;";
inline constexpr QStringView OKreis = u"-(OKreis;";
inline constexpr QStringView OPoly = u"-(OPoly;";
inline constexpr QStringView OText = u"-(OText;";
inline constexpr QStringView OBargraf = u"-(OBargraf;";
inline constexpr QStringView OPlotgraf = u"-(OPlotgraf;";
inline constexpr QStringView OTextListe = u"-(OTextListe;";
inline constexpr QStringView OEinAusgabe = u"-(OEinAusgabe;";
inline constexpr QStringView OZeit = u"-(OZeit;";
inline constexpr QStringView ODatum = u"-(ODatum;";
inline constexpr QStringView OBitmap = u"-(OBitmap;";
inline constexpr QStringView OGrafikList = u"-(OGrafikList;";
inline constexpr QStringView OBenutzerPanel = u"-(OBenutzerPanel;";
inline constexpr QStringView OTouchfeld = u"-(OTouchfeld;";

// File names as the runtime opens them below "\projekt\" (matched without regard to case).
inline constexpr QStringView ProjectFile = u"PROJECT.RUN";
inline constexpr QStringView UserFile = u"user.dat";
inline constexpr QStringView PictureExtension = u".PIC";

// Words of the fixed PLC areas.
constexpr int TransReadWords = 22;   // transfer block from the PLC
constexpr int TransWriteWords = 21;  // transfer block to the PLC
constexpr int QBitsWords = 15;       // acknowledgement register
constexpr int LedRegWords = 2;       // LED register
constexpr int MeldeRegWords = 1;     // operating-message register
constexpr int BenutzerRegWords = 1;  // user register

// Controller types of the coupling record: how addresses are written.
constexpr int SteuerungsTypDezimal = 0;  // decimal word number
constexpr int SteuerungsTypDbDw = 1;     // data block "," data word

} // namespace qvx::rt::TargetRecords
