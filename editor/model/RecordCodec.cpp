#include "RecordCodec.h"

#include "FloatText.h"
#include "Rounding.h"
#include "qvxtypes.h"

#include <cmath>
#include <limits>

namespace RecordCodec {

namespace {
constexpr QChar Quote = QLatin1Char('"');
constexpr QChar Slash = QLatin1Char('/');
constexpr qsizetype AddressPartLength = 5000;

bool isBlankOrEmpty(const QString &st)
{
    return blanks_entfernen(st).isEmpty();
}

// One part of an "a,b" address: leading blanks, then decimal digits only,
// within the 32-bit range.
bool addressPart(QStringView part, int64_t &value)
{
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
        if (value > std::numeric_limits<int32_t>::max())
            return false;
    }
    return true;
}

// The address of an "a,b" text; false (and 0) when a part is not an integer.
bool commaAddress(const QString &st, qsizetype comma, uint16_t &value)
{
    int64_t high = 0;
    int64_t low = 0;
    const bool ok = addressPart(QStringView(st).left(comma), high)
                 && addressPart(QStringView(st).mid(comma + 1).left(AddressPartLength), low);
    value = ok ? static_cast<uint16_t>((high * 256 + low) & 0xFFFF) : 0;
    return ok;
}

// The three-digit "high,low" form.
QString bytePair(int32_t adr, int32_t lowFactor)
{
    const int32_t high = (adr >> 8) & 0xFF;
    const int32_t low = (adr & 0xFF) * lowFactor;
    return wort_nach_text_nullen(high, 3) + QLatin1Char(',') + wort_nach_text_nullen(low, 3);
}
} // namespace

QString nextpara(QString &st)
{
    bool quoted = false;
    for (qsizetype i = 0; i < st.size(); ++i) {
        const QChar ch = st[i];
        if (!quoted && (ch == QLatin1Char(';') || ch == QLatin1Char(')'))) {
            QString field = st.left(i);
            st.remove(0, i + 1);
            return field;
        }
        if (ch == Quote)
            quoted = !quoted;
    }
    QString field = st;
    st.clear();
    return field;
}

QString setpara_float(double fl)
{
    QString text = qvx::FloatText::fixed(fl, 8);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

double getpara_float(const QString &st)
{
    return qvx::FloatText::parse(st).value;
}

bool tryGetpara_float(const QString &st, double &value)
{
    const qvx::FloatText::Parsed parsed = qvx::FloatText::parse(st);
    value = parsed.value;
    return isBlankOrEmpty(st) || (parsed.whole && std::isfinite(parsed.value));
}

QString Setpara_string(const QString &st)
{
    QString text;
    text.reserve(st.size() + 2);
    text += Quote;
    for (const QChar ch : st) {
        if (ch == QLatin1Char('\n'))
            text += QLatin1String("/a");
        else if (ch == QLatin1Char('\r'))
            text += QLatin1String("/d");
        else if (ch == Quote || ch == Slash)
            text += QString(2, ch);
        else
            text += ch;
    }
    text += Quote;
    return text;
}

namespace {
// Decodes the inside of a quoted field; counts the lone quotes it drops.
QString decodeQuoted(QStringView inner, int &loneQuotes)
{
    QString text;
    text.reserve(inner.size());
    loneQuotes = 0;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar ch = inner[i];
        const QChar after = i + 1 < inner.size() ? inner[i + 1] : QChar();
        if (ch == Quote) {
            if (after == Quote) {
                text += Quote;
                ++i;
            } else {
                ++loneQuotes;
            }
        } else if (ch == Slash && i + 1 < inner.size()) {
            if (after == QLatin1Char('d'))
                text += QLatin1Char('\r');
            else if (after == QLatin1Char('a'))
                text += QLatin1Char('\n');
            else if (after == Slash)
                text += Slash;
            else
                text += QStringView(inner).mid(i, 2);
            ++i;
        } else {
            text += ch;
        }
    }
    return text;
}

QStringView innerOf(const QString &st)
{
    return st.size() < 2 ? QStringView() : QStringView(st).mid(1, st.size() - 2);
}
} // namespace

QString getpara_string(const QString &st)
{
    int loneQuotes = 0;
    return decodeQuoted(innerOf(st), loneQuotes);
}

bool tryGetpara_string(const QString &st, QString &value)
{
    int loneQuotes = 0;
    value = decodeQuoted(innerOf(st), loneQuotes);
    if (st.isEmpty())
        return true;
    return st.size() >= 2 && st.front() == Quote && st.back() == Quote && loneQuotes == 0;
}

QString setpara_int(int32_t i)
{
    return QString::number(i);
}

int32_t getpara_int(const QString &st)
{
    return qvx::Rounding::halfEven32(getpara_float(st));
}

bool tryGetpara_int(const QString &st, int32_t &value)
{
    double number = 0;
    const bool ok = tryGetpara_float(st, number);
    value = qvx::Rounding::halfEven32(number);
    const int64_t whole = qvx::Rounding::halfEven(number);
    return ok && whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max();
}

QString setpara_bool(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

bool getpara_bool(const QString &st)
{
    return blanks_entfernen(st).toUpper() == QLatin1String("TRUE");
}

bool tryGetpara_bool(const QString &st, bool &value)
{
    const QString word = blanks_entfernen(st).toUpper();
    value = word == QLatin1String("TRUE");
    return value || word.isEmpty() || word == QLatin1String("FALSE");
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
    return setpara_Adresse(adr, typ == 3 ? 1 : typ);
}

uint16_t getpara_Adresse(const QString &st)
{
    uint16_t value = 0;
    tryGetpara_Adresse(st, value);
    return value;
}

bool tryGetpara_Adresse(const QString &st, uint16_t &value)
{
    const qsizetype comma = st.indexOf(QLatin1Char(','));
    if (comma >= 0)
        return commaAddress(st, comma, value);
    int32_t number = 0;
    const bool ok = tryGetpara_int(st, number);
    value = static_cast<uint16_t>(number);
    return ok && number >= 0 && number <= 0xFFFF;
}

} // namespace RecordCodec
