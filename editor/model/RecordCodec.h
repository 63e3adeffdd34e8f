#pragma once

#include <QString>
#include <cstdint>

// The field codec of project and target records. A record line is
// "-Tag(" fields ")" in the project text and "-(Tag;" fields ")" in the
// target files; fields are separated by ";". Each setpara_* turns a value into
// one field, each getpara_* reads it back. No operation throws.
//
// The getpara_* forms give the record format's own results for any text. The
// tryGetpara_* forms give the same value and also say whether the field was
// well formed, so that readers can report a damaged line. An empty field (a
// field missing at the end of a shorter line) is well formed and reads as 0,
// false or the empty text.
namespace RecordCodec {

// Cuts the next field from the front of `st`: up to the first ";" or ")"
// outside double quotes (that separator is consumed and dropped). Quotes stay
// in the field, blanks are kept. An empty `st` gives the empty field.
QString nextpara(QString &st);
// The same on a view of the line; the field is a view into it.
QStringView nextpara(QStringView &st);

// Fixed-point with at most 8 decimals, no trailing zeros, no trailing ".",
// "." as decimal point: 2.5 -> "2.5", 100 -> "100", 1e-9 -> "0".
QString setpara_float(double fl);
// The decimal number at the front of the text (blanks, sign, digits, ".",
// exponent); 0 when there is none.
double getpara_float(QStringView st);
bool tryGetpara_float(QStringView st, double &value);

// The text quoted: '"' and '/' doubled, CR as "/d", LF as "/a", other control
// characters raw.
QString Setpara_string(const QString &st);
// The inverse. The first and last characters are dropped unchecked; "/d",
// "/a", "//" and '""' are decoded, "/" with any other character stays, a
// lone '"' is dropped.
QString getpara_string(QStringView st);
// Well formed: empty, or quoted with every inner '"' doubled. A field that
// is not quoted gives its whole text decoded.
bool tryGetpara_string(QStringView st, QString &value);

QString setpara_int(int32_t i);
// getpara_float rounded half to even, low 32 bits: "6.5" -> 6, "7.0" -> 7.
int32_t getpara_int(QStringView st);
// Well formed: a whole number in the 32-bit range (fractions round).
bool tryGetpara_int(QStringView st, int32_t &value);

QString setpara_bool(bool b);
// True exactly for "TRUE" in any case with blanks around it.
bool getpara_bool(QStringView st);
// Well formed: "True", "False" (any case, blanks around) or empty.
bool tryGetpara_bool(QStringView st, bool &value);

// A PLC word address by controller type: 1 gives high byte "," low byte with
// three digits each ("012,042"), 3 the same with the low byte doubled
// ("012,084"), every other type the decimal number.
QString setpara_Adresse(int32_t adr, uint16_t typ);
// The form the project file stores: type 3 is written as type 1, because the
// doubled low byte of type 3 would read back as another address. Target
// records keep setpara_Adresse.
QString setpara_AdresseProjekt(int32_t adr, uint16_t typ);
// "a,b" gives (a * 256 + b) mod 65536 where a and b must be integers (0 when
// they are not); a text without "," is getpara_int taken as a 16-bit word.
uint16_t getpara_Adresse(QStringView st);
// Well formed: "a,b" with two integers, or a whole number from 0 to 65535.
bool tryGetpara_Adresse(QStringView st, uint16_t &value);
// The older sectioned project text: in "a,b" a part that is not an integer
// counts as 0 and the field stays well formed ("x,5" gives 5); a text
// without "," is read as by tryGetpara_Adresse.
bool tryGetpara_AdresseAlt(QStringView st, uint16_t &value);

// The same for texts (and literals).
inline double getpara_float(const QString &st) { return getpara_float(QStringView(st)); }
inline bool tryGetpara_float(const QString &st, double &value) { return tryGetpara_float(QStringView(st), value); }
inline QString getpara_string(const QString &st) { return getpara_string(QStringView(st)); }
inline bool tryGetpara_string(const QString &st, QString &value) { return tryGetpara_string(QStringView(st), value); }
inline int32_t getpara_int(const QString &st) { return getpara_int(QStringView(st)); }
inline bool tryGetpara_int(const QString &st, int32_t &value) { return tryGetpara_int(QStringView(st), value); }
inline bool getpara_bool(const QString &st) { return getpara_bool(QStringView(st)); }
inline bool tryGetpara_bool(const QString &st, bool &value) { return tryGetpara_bool(QStringView(st), value); }
inline uint16_t getpara_Adresse(const QString &st) { return getpara_Adresse(QStringView(st)); }
inline bool tryGetpara_Adresse(const QString &st, uint16_t &value) { return tryGetpara_Adresse(QStringView(st), value); }
inline bool tryGetpara_AdresseAlt(const QString &st, uint16_t &value) { return tryGetpara_AdresseAlt(QStringView(st), value); }

} // namespace RecordCodec
