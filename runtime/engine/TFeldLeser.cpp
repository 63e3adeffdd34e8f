#include "TFeldLeser.h"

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

bool imBereich(const QString &feld)
{
    const double wert = feld.trimmed().toDouble();
    return wert >= double(std::numeric_limits<int32_t>::min()) && wert <= double(std::numeric_limits<int32_t>::max());
}

} // namespace

TFeldLeser::TFeldLeser(QString rest) : m_rest(std::move(rest))
{
    while (!m_rest.isEmpty() && m_rest.back().isSpace())
        m_rest.chop(1);
    if (!m_rest.endsWith(QLatin1Char(')')))
        m_fehler = QStringLiteral("the record has no closing parenthesis");
}

void TFeldLeser::vermerken(const char *feld, const QString &was)
{
    if (m_fehler.isEmpty())
        m_fehler = QStringLiteral("field %1 (%2) %3").arg(m_nummer).arg(QLatin1String(feld), was);
}

std::optional<QString> TFeldLeser::naechstes(const char *feld)
{
    ++m_nummer;
    if (m_rest.isEmpty()) {
        vermerken(feld, QStringLiteral("is missing"));
        return std::nullopt;
    }
    return naechstes_feld(m_rest);
}

std::optional<QString> TFeldLeser::naechsteZahl(const char *feld)
{
    const std::optional<QString> wert = naechstes(feld);
    if (wert && !istZahl(*wert))
        vermerken(feld, QStringLiteral("is not a number: \"%1\"").arg(wert->left(40)));
    return wert;
}

int32_t TFeldLeser::ganzzahl(const char *feld)
{
    const std::optional<QString> wert = naechsteZahl(feld);
    if (wert && !imBereich(*wert))
        vermerken(feld, QStringLiteral("is out of range: %1").arg(wert->trimmed().left(40)));
    return feld_zu_int(wert.value_or(QString()));
}

int32_t TFeldLeser::koordinate(const char *feld)
{
    const int32_t wert = ganzzahl(feld);
    if (wert < -Koordinatengrenze || wert > Koordinatengrenze) {
        vermerken(feld, QStringLiteral("is out of range: %1").arg(wert));
        m_ausserhalb = true;
    }
    return std::clamp(wert, -Koordinatengrenze, Koordinatengrenze);
}

double TFeldLeser::zahl(const char *feld)
{
    return feld_zu_real(naechsteZahl(feld).value_or(QString()));
}

bool TFeldLeser::wahrheit(const char *feld)
{
    const std::optional<QString> wert = naechstes(feld);
    if (!wert)
        return false;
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
    if (!m_rest.isEmpty())
        naechstes_feld(m_rest);
}

} // namespace qvx::rt
