/*
 * Reads one record file at a time line by line, cuts the lines into fields and converts fields and
 * texts to values and back. A caller opens the file, reads lines until the end is reported, tests
 * each with satz_erkennen, which strips the tag, and then cuts fields off what remains. The file
 * functions share one static object, so a file must be closed before the next can be opened. The
 * text functions work on their arguments alone, apart from the two that read the clock.
 */
#include "udeclare.h"

#include "FloatText.h"
#include "Paths.h"
#include "RecordLineReader.h"
#include "Rounding.h"
#include "SoftAssert.h"
#include "WholeNumber.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace qvx::rt {

namespace {

// The one record file of the process (main thread only).
struct SharedFile {
    QFile file;
    // Declared after the file, so it is destroyed first and cannot outlive the device it points
    // to.
    RecordLineReader reader;
    // Set before the open is attempted and kept after closing, because datei_loeschen removes by
    // this path once the file is closed.
    QString lastName;
};

SharedFile &shared()
{
    static SharedFile instance;
    return instance;
}

bool isBlankOrNul(QChar ch)
{
    return ch == QLatin1Char(' ') || ch.unicode() == 0;
}

constexpr qsizetype kShortText = 255;

int clampWidth(int value)
{
    // A negative width becomes 0, which means no padding at all.
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

// "-0" or "-0.00": a value that rounds to zero is written without a sign.
bool isNegativeZero(const QString &text)
{
    if (!text.startsWith(QLatin1Char('-')))
        return false;
    // Any other digit keeps the sign: "-0.04" stops at the 4 and stays negative.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('0') && text[i] != QLatin1Char('.'))
            return false;
    }
    return true;
}

QString rightAligned(QString text, int width)
{
    // The width is a minimum; a longer text is passed on uncut.
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char(' ')));
    return text;
}

QString zeroBlanksFrom(QString text, qsizetype first)
{
    for (qsizetype i = first; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(' '))
            text[i] = QLatin1Char('0');
    }
    return text;
}

QString insertAtPercent(QStringView text, const QString &insert)
{
    const qsizetype at = text.indexOf(QLatin1Char('%'));
    // Without a percent sign the insert goes in front: "5" into "bar" gives "5bar". Only the first
    // percent sign is ever replaced.
    if (at < 0)
        return insert + text.left(kShortText).toString();
    return text.left(at).toString() + insert + text.mid(at + 1).left(kShortText).toString();
}

} // namespace

// ---- The shared record file -----------------------------------------------

bool datei_oeffnen(const QString &dateiname)
{
    SharedFile &s = shared();
    // Refusing here keeps the reader and path of the file still being read untouched.
    if (!QVX_ASSERT(!s.file.isOpen()))
        return false;
    QString path = dateiname;
    // The name as written wins; the lookup without regard to case runs only when that name does
    // not exist.
    if (!QFileInfo::exists(path))
        path = qvx::Paths::findNoCase(QStringLiteral("/"), QFileInfo(dateiname).absoluteFilePath());
    // A directory passes the existence test too, so it is turned away before the remembered path
    // changes.
    if (QFileInfo(path).isDir())
        return false;
    s.file.setFileName(path);
    s.lastName = path;
    if (!s.file.open(QIODevice::ReadOnly))
        return false;
    s.reader.setDevice(&s.file);
    return true;
}

int32_t datei_groesse()
{
    const SharedFile &s = shared();
    // Whole-number division: 1000 bytes give 7 and a file under 128 bytes gives 0, so a progress
    // display must not divide by this unchecked.
    return s.file.isOpen() ? static_cast<int32_t>(s.file.size() / 128) : 0;
}

int32_t datei_position()
{
    const SharedFile &s = shared();
    return s.file.isOpen() ? static_cast<int32_t>(s.reader.bytesRead() / 128) : 0;
}

bool datei_ende()
{
    // Reporting the end without an open file lets a read loop stop at once after a failed open.
    const SharedFile &s = shared();
    return !s.file.isOpen() || s.reader.atEnd();
}

QString zeile_lesen()
{
    SharedFile &s = shared();
    // An empty line and the end of the file look the same here; only datei_ende tells them apart.
    return s.file.isOpen() ? s.reader.readLine() : QString();
}

void datei_schliessen()
{
    SharedFile &s = shared();
    // The reader lets go of the file before it is closed, so it is never left attached to a closed
    // device.
    s.reader.setDevice(nullptr);
    s.file.close();
}

bool datei_loeschen()
{
    // Closed first, since Windows refuses to delete a file that is still open.
    datei_schliessen();
    SharedFile &s = shared();
    return !s.lastName.isEmpty() && QFile::remove(s.lastName);
}

// ---- Record lines -----------------------------------------------------------

bool satz_erkennen(QStringView tag, QString &zeile)
{
    // Every line starts with an empty text, so an empty tag would match them all.
    if (tag.isEmpty())
        return false;
    qsizetype start = 0;
    while (start < zeile.size() && zeile[start] == QLatin1Char(' '))
        ++start;
    QStringView line = QStringView(zeile).mid(start);
    // The minus is skipped by moving the start: for tag "(Variable;" and line "  -(Variable;7;"
    // start goes from 2 to 3, 13 characters are removed and "7;" remains.
    if (!tag.startsWith(QLatin1Char('-')) && line.startsWith(QLatin1Char('-')) && line.mid(1).startsWith(tag))
        ++start;
    else if (!line.startsWith(tag))
        return false;
    zeile.remove(0, start + tag.size());
    return true;
}

QString naechstes_feld(QString &rest)
{
    qsizetype pos = 0;
    const QStringView feld = feld_ab(rest, pos);
    // The field is a view into the rest, so it must be copied before the rest is changed below.
    QString field = feld.toString();
    // Beyond the field: its separator was found.
    if (pos > feld.size())
        rest.remove(0, pos);
    else
        rest.clear();
    return field;
}

QStringView feld_ab(QStringView text, qsizetype &pos)
{
    bool inQuotes = false;
    for (qsizetype i = pos; i < text.size(); ++i) {
        const QChar ch = text[i];
        // Quotes protect separators: "a;b" in quotes followed by ;5) yields the quoted text as one
        // field. A doubled quote toggles twice and so stays inside, while an unclosed quote makes
        // the field run to the end.
        if (!inQuotes && (ch == QLatin1Char(';') || ch == QLatin1Char(')'))) {
            const QStringView field = text.mid(pos, i - pos);
            pos = i + 1;
            return field;
        }
        if (ch == QLatin1Char('"'))
            inQuotes = !inQuotes;
    }
    const QStringView field = text.mid(pos);
    // With the position at the end, further calls return empty fields, so a loop has to compare
    // the position with the text size.
    pos = text.size();
    return field;
}

QString feld_entquoten(QStringView feld)
{
    // Fewer than two characters cannot hold an enclosing pair. Beyond that the outer characters
    // are dropped without a check that they are quotes.
    if (feld.size() < 2)
        return QString();
    const QStringView inner = feld.mid(1, feld.size() - 2);
    QString text;
    text.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar ch = inner[i];
        const QChar next = i + 1 < inner.size() ? inner[i + 1] : QChar();
        if (ch == QLatin1Char('"')) {
            // A single quote inside the field is dropped; only a doubled one leaves a quote in the
            // text.
            if (next == QLatin1Char('"')) {
                text += ch;
                ++i;
            }
        } else if (ch == QLatin1Char('/') && i + 1 < inner.size()) {
            if (next == QLatin1Char('d')) {
                text += QLatin1Char('\r');
            } else if (next == QLatin1Char('a')) {
                text += QLatin1Char('\n');
            } else {
                // An unknown pair such as "/x" is kept whole, while "//" shrinks to one slash.
                text += ch;
                if (next != QLatin1Char('/'))
                    text += next;
            }
            ++i;
        } else {
            text += ch;
        }
    }
    return text;
}

QString text_quoten(QStringView text)
{
    QString field;
    field.reserve(text.size() + 2);
    field += QLatin1Char('"');
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\r')) {
            field += QLatin1String("/d");
        } else if (ch == QLatin1Char('\n')) {
            field += QLatin1String("/a");
        } else {
            field += ch;
            // Doubling the slash keeps a literal "/d" in the text from being read back as a
            // carriage return.
            if (ch == QLatin1Char('"') || ch == QLatin1Char('/'))
                field += ch;
        }
    }
    field += QLatin1Char('"');
    return field;
}

SpsAdresse feld_zu_adresse(QStringView feld)
{
    const qsizetype comma = feld.indexOf(QLatin1Char(','));
    // Each part is reduced to its low 16 bits, so 65537 becomes 1.
    if (comma < 0)
        return {0, static_cast<uint16_t>(feld_zu_int(feld))};
    return {static_cast<uint16_t>(feld_zu_int(feld.left(comma))),
            static_cast<uint16_t>(feld_zu_int(feld.mid(comma + 1)))};
}

// ---- Conversions ------------------------------------------------------------

int32_t feld_zu_int(QStringView feld)
{
    // The field is read as a real first, so "2.5" gives 2 and "3.5" gives 4.
    return qvx::Rounding::halfEven32(feld_zu_real(feld));
}

double feld_zu_real(QStringView feld)
{
    return qvx::FloatText::parse(feld).value;
}

bool feld_zu_bool(QStringView feld)
{
    return text_zu_bool(feld);
}

bool text_zu_bool(QStringView text)
{
    // Only the word itself counts, in any case; "1" is false.
    return text_gross(text_trimmen(text)) == QLatin1String("TRUE");
}

double text_zu_real(QStringView text)
{
    return qvx::FloatText::parse(text_trimmen(text)).value;
}

int32_t text_zu_int(QStringView text)
{
    return qvx::Rounding::halfEven32(text_zu_real(text));
}

std::optional<int32_t> text_als_int(QStringView text)
{
    return qvx::WholeNumber::parse(text_trimmen(text));
}

int32_t text_zu_int_vorgabe(QStringView text, int32_t vorgabe)
{
    return text_als_int(text).value_or(vorgabe);
}

QString int_zu_text(int64_t wert)
{
    return QString::number(wert);
}

QString bool_zu_text(bool wert)
{
    return wert ? QStringLiteral("True") : QStringLiteral("False");
}

QString byte_zu_hex(uint8_t wert)
{
    return QStringLiteral("%1").arg(wert, 2, 16, QLatin1Char('0')).toUpper();
}

QString real_zu_text(double wert, int breite, int nachkomma)
{
    QString text = qvx::FloatText::fixed(wert, clampWidth(nachkomma));
    // The sign goes before the padding is added: "-0.00" in width 6 becomes "0.00" with two blanks
    // in front.
    if (isNegativeZero(text))
        text.remove(0, 1);
    return rightAligned(text, clampWidth(breite));
}

QString wort_zu_text(uint16_t wert, int breite)
{
    return real_zu_text(wert, breite, 0);
}

QString int_zu_text_breite(int32_t wert, int breite)
{
    return real_zu_text(wert, breite, 0);
}

QString wort_zu_text_nullen(uint16_t wert, int breite)
{
    const int width = clampWidth(breite);
    const QString text = zeroBlanksFrom(rightAligned(QString::number(wert), width), 0);
    // Width 4 turns 42 into "0042" and 12345 into "2345"; width 0 gives an empty text.
    return text.right(width);
}

int32_t bcd_zu_int(uint16_t wort)
{
    // Each group of four bits is one decimal digit, so 0x1234 gives 1234. Groups above 9 are not
    // rejected: 0x000F gives 15.
    return (wort & 0xF) + ((wort >> 4) & 0xF) * 10 + ((wort >> 8) & 0xF) * 100 + ((wort >> 12) & 0xF) * 1000;
}

uint16_t int_zu_bcd(int32_t wert)
{
    const uint16_t n = static_cast<uint16_t>(wert);
    // The thousands may exceed 9: 12345 becomes 0xC345, which bcd_zu_int turns back into 12345.
    // This holds up to 15999; from 16000 on the mask drops the excess.
    const unsigned digits = (n % 10) | ((n % 100) / 10) << 4 | ((n % 1000) / 100) << 8 | ((n / 1000) & 0xF) << 12;
    return static_cast<uint16_t>(digits);
}

QString text_trimmen(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlankOrNul(text[end - 1]))
        --end;
    qsizetype lead = 0;
    while (lead < end && isBlankOrNul(text[lead]))
        ++lead;
    // A text without leading blanks keeps its full length; the limit below applies only when some
    // are dropped.
    if (lead == 0)
        return text.left(end).toString();
    // Each dropped leading character also cuts the text to 255 characters.
    const qsizetype last = qMin(end, kShortText + 1);
    // Two blanks before 300 characters give end 302 and last 256, so 254 characters remain. More
    // than 255 leading blanks leave nothing.
    return lead >= last ? QString() : text.mid(lead, last - lead).toString();
}

QChar zeichen_gross(QChar zeichen)
{
    const char16_t c = zeichen.unicode();
    if (c >= u'a' && c <= u'z')
        return QChar(c - 32);
    // Letters outside this short list, such as é or ß, stay as they are, whatever the system's
    // locale.
    switch (c) {
    case u'ä': return QChar(u'Ä');
    case u'ö': return QChar(u'Ö');
    case u'ü': return QChar(u'Ü');
    default: return zeichen;
    }
}

QString text_gross(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text)
        result += zeichen_gross(ch);
    return result;
}

QString text_wiederholen(int anzahl, QStringView text)
{
    // A negative count gives an empty text and a count above 255 is held at 255.
    return text.toString().repeated(clampWidth(anzahl));
}

QString zeit_text()
{
    return zeit_text(QTime::currentTime());
}

QString zeit_text(const QTime &zeit)
{
    const QString text = QStringLiteral("%1:%2:%3").arg(zeit.hour(), 2).arg(zeit.minute(), 2).arg(zeit.second(), 2);
    // Starting at index 1 leaves the first place blank: five past nine gives " 9:05:00".
    return zeroBlanksFrom(text.left(8), 1);
}

QString datum_text()
{
    return datum_text(QDate::currentDate());
}

QString datum_text(const QDate &datum)
{
    const QString text = QStringLiteral("%1.%2.%3").arg(datum.day(), 2).arg(datum.month(), 2).arg(datum.year(), 4);
    // As with the clock, only the leading day digit may stay blank: " 5.03.2024".
    return zeroBlanksFrom(text.left(10), 1);
}

double real_max(double a, double b)
{
    // Comparisons with NaN are false, so b is returned if either value is NaN.
    return a > b ? a : b;
}

double real_min(double a, double b)
{
    return a < b ? a : b;
}

QString prozent_zahl_einsetzen(QStringView text, int breite, int nachkomma, double zahl)
{
    // The padding is inserted along with the number: 12.5 in width 5 puts " 12.5" in place of the
    // percent sign.
    return insertAtPercent(text, real_zu_text(zahl, breite, nachkomma));
}

QString prozent_text_einsetzen(QStringView text, QStringView einsatz)
{
    return insertAtPercent(text, einsatz.toString());
}

} // namespace qvx::rt
