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
