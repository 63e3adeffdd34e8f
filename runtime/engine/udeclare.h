#pragma once

// The runtime's record reader and text conversions: one shared line reader
// for the target and history files, record tag recognition, field splitting,
// unquoting, and the conversions between texts and numbers, Booleans, BCD
// words, clock and date texts. Every conversion is a free function that keeps
// no state, so the communication thread may call it too.

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <cstdint>
#include <optional>

namespace qvx::rt {

// ---- The shared record file (main thread only) ----------------------------

// Opens a file in the Windows-1252 code page for reading; the name's last
// component is matched without regard to case. False when it cannot be
// opened, or when another file is still open through the reader.
bool datei_oeffnen(const QString &dateiname);
// Size of the open file in bytes divided by 128 (for a progress display).
int32_t datei_groesse();
// Bytes read so far divided by 128, on the scale of datei_groesse.
int32_t datei_position();
// True at the end of the open file, and when no file is open.
bool datei_ende();
// The next line without its line end; an empty text at the end of the file.
QString zeile_lesen();
void datei_schliessen();
// Closes the file last opened through the reader and deletes it.
bool datei_loeschen();

// ---- Record lines ---------------------------------------------------------

// True when the line, after leading blanks, begins with the tag (for example
// "-(Picture;"); the line is then cut down to the text behind the tag. A tag
// given without its leading "-" ("(Variable;") also matches a line that
// carries the minus. A tag elsewhere in the line (inside a quoted text) does
// not count. Otherwise false and the line is left as it is.
bool satz_erkennen(QStringView tag, QString &zeile);
// Cuts the next field from the front of the rest: up to the first ";" or ")"
// outside double quotes; the separator is consumed, quotes stay in the field.
QString naechstes_feld(QString &rest);
// The same cut on `text` from `pos` on, without copying: the field, and
// `pos` behind its separator (or at the end of `text`).
QStringView feld_ab(QStringView text, qsizetype &pos);
// Decodes a quoted text field: the enclosing characters are dropped, a doubled
// quote gives one quote, "/d" CR, "/a" LF, "//" one slash.
QString feld_entquoten(QStringView feld);
// Encloses a text in quotes the way feld_entquoten reads it back.
QString text_quoten(QStringView text);

// A PLC address field: "3114" (high part 0) or "12,42" / "012,042".
struct SpsAdresse {
    uint16_t hi = 0;
    uint16_t lo = 0;
    bool operator==(const SpsAdresse &) const = default;
};
SpsAdresse feld_zu_adresse(QStringView feld);

// ---- Conversions ----------------------------------------------------------

int32_t feld_zu_int(QStringView feld);       // rounded, halves to even; empty: 0
double feld_zu_real(QStringView feld);
bool feld_zu_bool(QStringView feld);         // trimmed, upper-cased, equals "TRUE"
bool text_zu_bool(QStringView text);
double text_zu_real(QStringView text);
int32_t text_zu_int(QStringView text);
// The trimmed text as a whole decimal integer (optional sign, digits only);
// nothing, or the default, when it is none or does not fit 32 bits.
std::optional<int32_t> text_als_int(QStringView text);
int32_t text_zu_int_vorgabe(QStringView text, int32_t vorgabe);
QString int_zu_text(int64_t wert);
QString bool_zu_text(bool wert);
QString byte_zu_hex(uint8_t wert);
// Fixed-point text with `nachkomma` decimals, right-aligned in `breite`.
QString real_zu_text(double wert, int breite, int nachkomma);
QString wort_zu_text(uint16_t wert, int breite);
QString int_zu_text_breite(int32_t wert, int breite);
// Right-aligned in `breite` with leading zeros; only the last `breite` digits.
QString wort_zu_text_nullen(uint16_t wert, int breite);
int32_t bcd_zu_int(uint16_t wort);
uint16_t int_zu_bcd(int32_t wert);
QString text_trimmen(QStringView text);
QChar zeichen_gross(QChar zeichen);          // a-z and ä ö ü to capitals
QString text_gross(QStringView text);
QString text_wiederholen(int anzahl, QStringView text);
QString zeit_text();
QString zeit_text(const QTime &zeit);
QString datum_text();
QString datum_text(const QDate &datum);
double real_max(double a, double b);
double real_min(double a, double b);
QString prozent_zahl_einsetzen(QStringView text, int breite, int nachkomma, double zahl);
QString prozent_text_einsetzen(QStringView text, QStringView einsatz);

} // namespace qvx::rt
