/*
 * Walks through one record from left to right and converts each field to the type asked for. The
 * typed readers take their field through naechsteStelle, which counts it and moves m_pos on, so
 * they must be called in the record's field order. Problems go to vermerken and reading continues
 * with a substitute value; the caller checks fehlerfrei at the end. schluss belongs after the last
 * field, since it judges by where m_pos stopped.
 */
#include "TFeldLeser.h"

#include "WholeNumber.h"

#include "udeclare.h"

#include <algorithm>
#include <limits>

namespace qvx::rt {

namespace {

bool istZahl(const QString &feld)
{
    bool ok = false;
    feld.trimmed().toDouble(&ok);
    return ok;
}

// The value of a field that is a plain whole number (a minus sign at most,
// up to nine digits, nothing around them), which every integer field of a
// written file is; none for any other field, which takes the full checks.
std::optional<int32_t> schlichteGanzzahl(QStringView feld)
{
    const bool negativ = feld.startsWith(QLatin1Char('-'));
    const QStringView ziffern = negativ ? feld.mid(1) : feld;
    // Nine digits reach at most 999999999, which fits int32_t, so the loop below cannot overflow.
    // An empty field or a lone minus sign takes the full checks.
    if (ziffern.isEmpty() || ziffern.size() > 9)
        return std::nullopt;
    int32_t wert = 0;
    for (const QChar c : ziffern) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        wert = wert * 10 + (c.unicode() - u'0');
    }
    return negativ ? -wert : wert;
}

bool imBereich(const QString &feld)
{
    // A double holds each int32_t exactly, so the limits compare precisely. Text that is no number
    // converts to 0 and passes here; zahlPruefen reports it.
    const double wert = feld.trimmed().toDouble();
    return wert >= double(std::numeric_limits<int32_t>::min()) && wert <= double(std::numeric_limits<int32_t>::max());
}

} // namespace

TFeldLeser::TFeldLeser(QString rest) : m_rest(std::move(rest))
{
    while (!m_rest.isEmpty() && m_rest.back().isSpace())
        m_rest.chop(1);
    // Noted before any field is read, so for a record cut short this message stays, not that of a
    // later missing field.
    if (!m_rest.endsWith(QLatin1Char(')')))
        m_fehler = QStringLiteral("the record has no closing parenthesis");
}

void TFeldLeser::vermerken(const char *feld, const QString &was)
{
    // m_nummer must already stand on the field meant, so call this after the field was taken, as
    // in "field 3 (name) is missing".
    if (m_fehler.isEmpty())
        m_fehler = QStringLiteral("field %1 (%2) %3").arg(m_nummer).arg(QLatin1String(feld), was);
}

void TFeldLeser::vermerken(const QString &was)
{
    if (m_fehler.isEmpty())
        m_fehler = was;
}

std::optional<QStringView> TFeldLeser::naechsteStelle(const char *feld)
{
    // Counted even when the field is missing, so the message gives its number. The view returned
    // points into m_rest, which stays unchanged after construction.
    ++m_nummer;
    if (m_pos >= m_rest.size()) {
        vermerken(feld, QStringLiteral("is missing"));
        return std::nullopt;
    }
    return feld_ab(m_rest, m_pos);
}

std::optional<QString> TFeldLeser::naechstes(const char *feld)
{
    if (const std::optional<QStringView> stelle = naechsteStelle(feld))
        return stelle->toString();
    return std::nullopt;
}

void TFeldLeser::zahlPruefen(const char *feld, const QString &wert)
{
    if (!istZahl(wert))
        vermerken(feld, QStringLiteral("is not a number: \"%1\"").arg(wert.left(40)));
}

int32_t TFeldLeser::ganzzahl(const char *feld)
{
    const std::optional<QStringView> stelle = naechsteStelle(feld);
    if (!stelle)
        return 0;
    if (const std::optional<int32_t> schlicht = schlichteGanzzahl(*stelle))
        return *schlicht;
    const QString wert = stelle->toString();
    // Checked before the range, because only the first note is kept.
    zahlPruefen(feld, wert);
    if (!imBereich(wert))
        vermerken(feld, QStringLiteral("is out of range: %1").arg(wert.trimmed().left(40)));
    return feld_zu_int(wert);
}

// A missing field arrives from ganzzahl as 0 and is returned as 0 with the damage noted, not as
// none. 65535 passes, 65536 gives none.
std::optional<uint16_t> TFeldLeser::wortzahl(const char *feld)
{
    const int32_t wert = ganzzahl(feld);
    if (wert >= 0 && wert <= std::numeric_limits<uint16_t>::max())
        return static_cast<uint16_t>(wert);
    vermerken(feld, QStringLiteral("is out of range: %1").arg(wert));
    return std::nullopt;
}

int32_t TFeldLeser::ganzeZahl(const char *feld, int32_t min, int32_t max)
{
    const std::optional<QStringView> stelle = naechsteStelle(feld);
    if (!stelle)
        return 0;
    if (const std::optional<int32_t> wert = qvx::WholeNumber::parse(*stelle, min, max))
        return *wert;
    const QString text = stelle->trimmed().toString();
    // Separates two kinds of damage: "1x" is noted as no number, while "0.5" passes here and gets
    // the message below.
    zahlPruefen(feld, text);
    vermerken(feld, QStringLiteral("is not a whole number from %1 to %2: \"%3\"").arg(min).arg(max).arg(text.left(40)));
    return 0;
}

int32_t TFeldLeser::koordinate(const char *feld)
{
    const int32_t wert = ganzzahl(feld);
    if (wert < -Koordinatengrenze || wert > Koordinatengrenze) {
        vermerken(feld, QStringLiteral("is out of range: %1").arg(wert));
        // Set even when an earlier damage keeps its message, so ausserhalb() tells of clamping on
        // its own. A value of 40000 comes back as 32767.
        m_ausserhalb = true;
    }
    return std::clamp(wert, -Koordinatengrenze, Koordinatengrenze);
}

double TFeldLeser::zahl(const char *feld)
{
    const std::optional<QStringView> stelle = naechsteStelle(feld);
    if (!stelle)
        return 0;
    if (const std::optional<int32_t> schlicht = schlichteGanzzahl(*stelle))
        return *schlicht;
    const QString wert = stelle->toString();
    zahlPruefen(feld, wert);
    return feld_zu_real(wert);
}

bool TFeldLeser::wahrheit(const char *feld)
{
    const std::optional<QString> wert = naechstes(feld);
    if (!wert)
        return false;
    // Case and surrounding blanks do not matter, so " true " is accepted.
    const QString wort = wert->trimmed().toUpper();
    if (wort != QLatin1String("TRUE") && wort != QLatin1String("FALSE"))
        vermerken(feld, QStringLiteral("is not True or False: \"%1\"").arg(wert->left(40)));
    return feld_zu_bool(*wert);
}

QString TFeldLeser::text(const char *feld)
{
    const std::optional<QString> wert = naechstes(feld);
    if (!wert)
        return QString();
    // The length check is needed because a single quotation mark both starts and ends with one.
    if (wert->size() < 2 || !wert->startsWith(QLatin1Char('"')) || !wert->endsWith(QLatin1Char('"'))) {
        vermerken(feld, QStringLiteral("is not a quoted text"));
        return *wert;
    }
    return feld_entquoten(*wert);
}

QString TFeldLeser::roh(const char *feld)
{
    return naechstes(feld).value_or(QString()).trimmed();
}

void TFeldLeser::ueberspringen()
{
    if (m_pos < m_rest.size())
        feld_ab(m_rest, m_pos);
}

void TFeldLeser::schluss()
{
    if (m_pos >= m_rest.size())
        return;
    // The character before m_pos shows what ended the last field. After two reads of "1;2;3)" it
    // is a semicolon, so a field is left over; after two reads of "1;2)x" it is the parenthesis,
    // so foreign text follows.
    if (m_pos > 0 && m_rest[m_pos - 1] == QLatin1Char(';'))
        vermerken(QStringLiteral("the record has more than %1 fields").arg(m_nummer));
    else
        vermerken(QStringLiteral("text follows the record's closing parenthesis (a second record whose line end "
                                 "was lost?)"));
}

} // namespace qvx::rt
