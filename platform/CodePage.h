#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

// Windows-1252 ("ANSI") and code page 437 conversions shared by editor and runtime.
namespace qvx::CodePage {

// Windows-1252 bytes to text; the five undefined bytes become U+0081, U+008D,
// U+008F, U+0090 and U+009D so that every byte survives a round trip.
QString fromWindows1252(const QByteArray &bytes);
QChar windows1252ToUnicode(uchar byte);
// UTF-8 text in which a byte that starts no valid UTF-8 sequence is read as
// Windows-1252: a line a Windows tool changed keeps its UTF-8 letters and
// the ones that tool wrote. `hadOther` tells whether there was such a byte.
QString fromUtf8OrWindows1252(QByteArrayView bytes, bool *hadOther = nullptr);
// Text to Windows-1252 bytes; characters the code page lacks become "?".
QByteArray toWindows1252(const QString &text);
// The Windows-1252 byte of a character, or -1 when the code page lacks it.
int unicodeToWindows1252(QChar ch);

// The text with every Windows-1252 character that the code page 437 glyphs
// cannot show (neither plain ASCII nor in the target conversion's table)
// replaced by a look-alike made of such characters, or "?": dashes as "-",
// quotes as '"' and "'", "…" as "...", a letter with marks as its letter.
// Umlauts and the other characters of the table stay as they are, and so do
// characters that Windows-1252 lacks (no target file can hold them).
QString shownInCp437(const QString &text);
// Target text conversion, the one way from text to code page 437: the text
// as shownInCp437 gives it, and each character of the table the character
// whose Windows-1252 byte is its code page 437 code.
QString ansiToOem(const QString &text);
// The inverse, for texts of old projects.
QString oemToAnsi(const QString &text);

// The published code page 437 glyph of a byte (0x00-0x1F and 0x7F as the
// graphic symbols of the character ROM).
QChar cp437ToUnicode(uchar byte);
// The character the fonts hold at a code: the one the target conversion
// writes as that code, else the published code page 437 glyph (so 9B, 9E
// and ED hold "£", "×" and "ø"). Used to lay out font glyphs.
QChar glyphCharacter(uchar code);

} // namespace qvx::CodePage
