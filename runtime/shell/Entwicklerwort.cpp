/*
 * Fetches a word from QLRT.ini in the program folder, with a built-in one for a missing or empty
 * entry, and tests whether the last argument of a list equals it exactly.
 */
#include "Entwicklerwort.h"

#include "Paths.h"

#include <QDir>
#include <QSettings>

namespace qvx::rt::Entwicklerwort {

QString standard()
{
    return QStringLiteral("Rerozo");
}

QString lesen()
{
    const QString datei = Paths::findNoCase(Paths::programDir(), QStringLiteral("QLRT.ini"));
    const QSettings ini(datei, QSettings::IniFormat);
    const QString wort = ini.value(QStringLiteral("Runtime/Entwicklerwort"), standard()).toString();
    return wort.isEmpty() ? standard() : wort;
}

bool gegeben(const QStringList &argumente, const QString &wort)
{
    return !argumente.isEmpty() && argumente.last() == wort;
}

} // namespace qvx::rt::Entwicklerwort
