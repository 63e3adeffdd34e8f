#pragma once

#include "Real48.h" // platform

#include <QString>
#include <array>
#include <cstdint>

// The 6-byte real of old projects and of the bar graph and trend plot limits.
using real48 = qvx::Real48::Bytes;

// Shared routines and values of the editor model: fixed-point text, "%"
// placeholders, colours, 6-byte reals, case and blank handling, code page 437
// texts, today's date, the old-project block reader and the needed-files table.

// Product name (ending with one blank), product version and legal notice of
// the editor; the start window fills them from the version information.
extern QString ProgName;
extern QString ProgVersion;
extern QString ProgCopyright;

// The largest coordinate or size, in pixels, a picture's record may hold:
// no terminal has more, and the runtime refuses records beyond it.
constexpr int32_t MaxKoordinate = 32767;

// Files the target image needs (fonts), upper-case, at most 12 characters
// each; the entries in use are the leading ones, an empty entry is free.
constexpr int DownloaddateienAnzahl = 20001;
extern std::array<QString, DownloaddateienAnzahl> Downloaddateien;
// Empties every entry (each download does this before writing the target).
void downloaddateien_leeren();
// Remembers one file name or several separated by ";".
void download_datei_merken(const QString &names);

// The value in fixed-point notation with `decimals` digits (no point for 0),
// right-aligned in `width` by blanks, never cut, independent of the locale.
QString real_nach_text(double value, uint8_t width, uint8_t decimals);
QString real_nach_text2(const real48 &value, int32_t width, int32_t decimals);
QString wort_nach_text(uint16_t value, uint16_t width);
// As wort_nach_text, but the blanks among the first `width` characters become
// "0": 12 with width 3 gives "012".
QString wort_nach_text_nullen(int32_t value, uint8_t width);

// The first "%" of `text` replaced (no "%": the replacement put in front);
// at most 255 characters of the text after the "%" are kept.
QString prozent_durch_text(const QString &text, const QString &replacement);
QString prozent_durch_zahl(const QString &text, double value, uint8_t width, uint8_t decimals);

// Colour values $00BBGGRR.
uint32_t rgb_farbe(uint16_t red, uint16_t green, uint16_t blue);
// The 16-colour palette of old projects; an index above 15 is returned as is.
uint32_t vga_farbe(uint32_t index);

real48 min_real(const real48 &a, const real48 &b);
real48 max_real(const real48 &a, const real48 &b);
// The text read as a number (as the record fields are) in the 6-byte format.
real48 text_nach_real(const QString &text);

// "a" to "z" become capitals; every other character stays.
QString shortstr_gross(const QString &text);
// Code page 437 conversion of target texts and its inverse for old projects.
QString ansi_nach_oem(const QString &text);
QString oem_nach_ansi(const QString &text);
// Blanks (code 32 only) removed at both ends.
QString blanks_entfernen(const QString &text);
// The text `count` times; nothing for a count of 0 or below.
QString text_vervielfachen(int32_t count, const QString &text);
// Today's date in the system's short date format.
QString datum_heute();

// Reads up to `anz` bytes of the old project file (OldProjectFile) into
// `data`; the number read.
uint16_t block_lesen(void *data, uint16_t anz);
