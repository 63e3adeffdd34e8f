/*
 * Turns single values into the fields of a project record and back. A reader cuts off one field
 * after another with nextpara() and hands each to the decoder for its kind. The getpara_ forms
 * give a value for whatever they find; the tryGetpara_ forms also fill in a value but tell whether
 * the field was well formed, so their result decides if that value may be relied on. An empty
 * field counts as well formed for numbers, texts and truth values.
 */
#include "RecordCodec.h"

#include "RecordAppend.h"

#include "FloatText.h"
#include "Rounding.h"
#include "qvxtypes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace RecordCodec {

namespace {
constexpr QChar Quote = QLatin1Char('"');
constexpr QChar Slash = QLatin1Char('/');
constexpr qsizetype AddressPartLength = 5000;

// The text without blanks at both ends, without copying it.
QStringView withoutBlanks(QStringView st)
{
    qsizetype first = 0;
    qsizetype last = st.size();
    while (first < last && st[first] == QLatin1Char(' '))
        ++first;
    while (last > first && st[last - 1] == QLatin1Char(' '))
        --last;
    return st.mid(first, last - first);
}

// A plain decimal integer (blanks around, an optional sign, up to nine
// digits), read without the floating-point path; false for anything else.
bool plainInt(QStringView st, int32_t &value)
{
    const QStringView word = withoutBlanks(st);
    qsizetype i = 0;
    const bool negative = !word.isEmpty() && word[0] == QLatin1Char('-');
    if (!word.isEmpty() && (word[0] == QLatin1Char('-') || word[0] == QLatin1Char('+')))
        ++i;
    const qsizetype digits = word.size() - i;
    // Nine digits are at most 999999999, which fits 32 bits, so the loop needs no overflow check.
    // Longer numbers are left to the callers' floating-point path.
    if (digits < 1 || digits > 9)
        return false;
    int32_t number = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < QLatin1Char('0') || word[i] > QLatin1Char('9'))
            return false;
        number = number * 10 + (word[i].unicode() - '0');
    }
    value = negative ? -number : number;
    return true;
}

bool isBlankOrEmpty(QStringView st)
{
    return withoutBlanks(st).isEmpty();
}

// One part of an "a,b" address: leading blanks, then decimal digits only,
// within the 32-bit range.
bool addressPart(QStringView part, int64_t &value)
{
    // Blanks are allowed in front only: "12 " is refused.
    qsizetype i = 0;
    while (i < part.size() && part[i] == QLatin1Char(' '))
        ++i;
    if (i == part.size())
        return false;
    value = 0;
    for (; i < part.size(); ++i) {
        if (part[i] < QLatin1Char('0') || part[i] > QLatin1Char('9'))
            return false;
        value = value * 10 + (part[i].unicode() - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the part is.
        // On a refusal `value` may hold the digits read so far.
        if (value > std::numeric_limits<int32_t>::max())
            return false;
    }
    return true;
}

// The address of an "a,b" text; false (and 0) when a part is not an integer.
bool commaAddress(QStringView st, qsizetype comma, uint16_t &value)
{
    int64_t high = 0;
    int64_t low = 0;
    const bool ok = addressPart(QStringView(st).left(comma), high)
                 && addressPart(QStringView(st).mid(comma + 1).left(AddressPartLength), low);
    // "3,20" gives 3 * 256 + 20 = 788. Only the low 16 bits are kept, so "256,0" gives 0 and still
    // counts as good.
    value = ok ? static_cast<uint16_t>((high * 256 + low) & 0xFFFF) : 0;
    return ok;
}

// The address of an "a,b" text in which a part that is not an integer is 0.
uint16_t lenientCommaAddress(QStringView st, qsizetype comma)
{
    int64_t high = 0;
    int64_t low = 0;
    // Set back to 0 because "12x" leaves 12 behind when it is refused.
    if (!addressPart(st.left(comma), high))
        high = 0;
    if (!addressPart(st.mid(comma + 1).left(AddressPartLength), low))
        low = 0;
    return static_cast<uint16_t>((high * 256 + low) & 0xFFFF);
}

// The three-digit "high,low" form.
QString bytePair(int32_t adr, int32_t lowFactor)
{
    // Address 788 gives "003,020" with factor 1 and "003,040" with factor 2. The doubled low part
    // reaches at most 510, so three digits are enough. Bits above the lowest 16 are dropped.
    const int32_t high = (adr >> 8) & 0xFF;
    const int32_t low = (adr & 0xFF) * lowFactor;
    return wort_nach_text_nullen(high, 3) + QLatin1Char(',') + wort_nach_text_nullen(low, 3);
}
} // namespace

// Cuts the next field off the front of `st` and drops the ";" or ")" that ended it; inside quotes
// neither ends a field. From 12;"a;b") the calls give 12, then "a;b" with its quotes, then empty
// fields, so the end of a record looks like an empty field. The views point into the caller's
// text, which must outlive them.
QStringView nextpara(QStringView &st)
{
    // The three characters that matter all lie below 64: one bit test each.
    constexpr uint64_t Besonders = (uint64_t(1) << '"') | (uint64_t(1) << ';') | (uint64_t(1) << ')');
    const char16_t *const anfang = st.utf16();
    const char16_t *const ende = anfang + st.size();
    bool quoted = false;
    for (const char16_t *p = anfang; p != ende; ++p) {
        const char16_t ch = *p;
        // The comparison with 64 has to come first, since a shift by 64 or more is undefined.
        if (ch >= 64 || !(Besonders >> ch & 1))
            continue;
        if (ch == u'"') {
            // A doubled quote switches twice and so leaves the state as it was. After a quote that
            // is never closed, the rest of the text is one field.
            quoted = !quoted;
        } else if (!quoted) {
            st = QStringView(p + 1, ende);
            return QStringView(anfang, p);
        }
    }
    const QStringView field = st;
    st = QStringView();
    return field;
}

QString nextpara(QString &st)
{
    QStringView rest = st;
    // Copied before `st` is assigned, because both views still point into its old text.
    const QString field = nextpara(rest).toString();
    st = rest.toString();
    return field;
}

QString setpara_float(double fl)
{
    QString text;
    addpara_float(text, fl);
    return text;
}

double getpara_float(QStringView st)
{
    // Whether the whole field was a number is not looked at; tryGetpara_float() does that.
    return qvx::FloatText::parse(st).value;
}

bool tryGetpara_float(QStringView st, double &value)
{
    const qvx::FloatText::Parsed parsed = qvx::FloatText::parse(st);
    value = parsed.value;
    // Infinities and NaN are refused even where the text was read to its end. `value` is set in
    // either case.
    return (parsed.whole && std::isfinite(parsed.value)) || isBlankOrEmpty(st);
}

QString Setpara_string(const QString &st)
{
    QString text;
    addpara_string(text, st);
    return text;
}

namespace {
// Decodes the inside of a quoted field; counts the lone quotes it drops.
QString decodeQuoted(QStringView inner, int &loneQuotes)
{
    // Undoes what addpara_string() writes: a//b/dc"" becomes a/b, a carriage return, c and one
    // quote. A slash before some other character stays together with it, and a slash at the very
    // end stays too.
    loneQuotes = 0;
    // Up to the first quote or slash the text stands as it is.
    const auto besonders = std::find_if(inner.begin(), inner.end(), [](QChar c) { return c == Quote || c == Slash; });
    if (besonders == inner.end())
        return inner.toString();
    const qsizetype anfang = besonders - inner.begin();
    // The decoded text is never longer than the field.
    QString text(inner.size(), Qt::Uninitialized);
    QChar *out = std::copy(inner.begin(), besonders, text.data());
    for (qsizetype i = anfang; i < inner.size(); ++i) {
        const QChar ch = inner[i];
        const QChar after = i + 1 < inner.size() ? inner[i + 1] : QChar();
        if (ch == Quote) {
            if (after == Quote) {
                *out++ = Quote;
                // Steps over the second quote, which would otherwise be taken for a lone one.
                ++i;
            } else {
                ++loneQuotes;
            }
        } else if (ch == Slash && i + 1 < inner.size()) {
            if (after == QLatin1Char('d')) {
                *out++ = QLatin1Char('\r');
            } else if (after == QLatin1Char('a')) {
                *out++ = QLatin1Char('\n');
            } else if (after == Slash) {
                *out++ = Slash;
            } else {
                *out++ = ch;
                *out++ = after;
            }
            ++i;
        } else {
            *out++ = ch;
        }
    }
    text.truncate(out - text.constData());
    return text;
}

QStringView innerOf(QStringView st)
{
    // Takes off the first and last character without looking at them, so the caller must know that
    // they are quotes.
    return st.size() < 2 ? QStringView() : QStringView(st).mid(1, st.size() - 2);
}
} // namespace

QString getpara_string(QStringView st)
{
    // Expects a quoted field: an unquoted abc would come out as b. Lone quotes are dropped without
    // being reported.
    int loneQuotes = 0;
    return decodeQuoted(innerOf(st), loneQuotes);
}

bool tryGetpara_string(QStringView st, QString &value)
{
    // An unquoted field is kept whole, so no character loses half of itself.
    const bool quoted = st.size() >= 2 && st.front() == Quote && st.back() == Quote;
    int loneQuotes = 0;
    value = decodeQuoted(quoted ? innerOf(st) : st, loneQuotes);
    // An unquoted abc gives the value abc but false.
    return st.isEmpty() || (quoted && loneQuotes == 0);
}

QString setpara_int(int32_t i)
{
    return QString::number(i);
}

int32_t getpara_int(QStringView st)
{
    int32_t value = 0;
    if (plainInt(st, value))
        return value;
    // Reached by fields with decimals or with more than nine digits, among others; the number is
    // rounded to a whole one.
    return qvx::Rounding::halfEven32(getpara_float(st));
}


bool tryGetpara_int(QStringView st, int32_t &value)
{
    if (plainInt(st, value))
        return true;
    double number = 0;
    const bool ok = tryGetpara_float(st, number);
    value = qvx::Rounding::halfEven32(number);
    // Rounded a second time in 64 bits, because the 32-bit value cannot show that the number lay
    // outside its range: 3000000000 is refused here.
    const int64_t whole = qvx::Rounding::halfEven(number);
    return ok && whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max();
}

QString setpara_bool(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

bool getpara_bool(QStringView st)
{
    bool value = false;
    tryGetpara_bool(st, value);
    return value;
}

bool tryGetpara_bool(QStringView st, bool &value)
{
    // Case and surrounding blanks do not matter, and a blank field is a good False. Any other word
    // also gives False, but is reported as damaged.
    const QStringView word = withoutBlanks(st);
    value = word.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    return value || word.isEmpty() || word.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0;
}

QString setpara_Adresse(int32_t adr, uint16_t typ)
{
    switch (typ) {
    case 1:
        return bytePair(adr, 1);
    case 3:
        return bytePair(adr, 2);
    default:
        return setpara_int(adr);
    }
}

QString setpara_AdresseProjekt(int32_t adr, uint16_t typ)
{
    // Type 3 is written with its low part undoubled, so address 788 becomes "003,020".
    // getpara_Adresse() reads that back as 788, whereas "003,040" would give 808, as reading never
    // halves.
    return setpara_Adresse(adr, typ == 3 ? 1 : typ);
}

uint16_t getpara_Adresse(QStringView st)
{
    uint16_t value = 0;
    tryGetpara_Adresse(st, value);
    return value;
}

bool tryGetpara_Adresse(QStringView st, uint16_t &value)
{
    const qsizetype comma = st.indexOf(QLatin1Char(','));
    if (comma >= 0)
        return commaAddress(st, comma, value);
    int32_t number = 0;
    const bool ok = tryGetpara_int(st, number);
    // Cut to 16 bits before the range is judged: 65537 leaves 1 in `value` and gives false.
    value = static_cast<uint16_t>(number);
    return ok && number >= 0 && number <= 0xFFFF;
}

bool tryGetpara_AdresseAlt(QStringView st, uint16_t &value)
{
    const qsizetype comma = st.indexOf(QLatin1Char(','));
    if (comma < 0)
        return tryGetpara_Adresse(st, value);
    // Any text with a comma is accepted: "x,5" gives 5, where tryGetpara_Adresse() gives 0 and
    // false. Without a comma the strict rules hold.
    value = lenientCommaAddress(st, comma);
    return true;
}

} // namespace RecordCodec
