/*
 * Reads a Windows-1252 text file into lines and hands them to a caller's function, collecting the
 * numbers of the lines it rejects. lesen() builds on zeilen(); anhaengen() and zeilenText() join
 * entries and line numbers into text.
 */
#include "Definitionsdatei.h"

#include "CodePage.h"
#include "Paths.h"

#include <QFile>

namespace Definitionsdatei {

std::optional<QStringList> zeilen(const QString &dateiname)
{
    QFile datei(dateiname);
    // A FIFO would block the start; a link may lead out of the folder.
    if (!qvx::Paths::isRegularFileInside(dateiname) || !datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringList ergebnis = qvx::CodePage::fromWindows1252(inhalt).split(QLatin1Char('\n'));
    // A final line break leaves an empty last piece that is no line. An empty file thus gives an
    // empty list, not a failure.
    if (!ergebnis.isEmpty() && ergebnis.last().isEmpty())
        ergebnis.removeLast();
    for (QString &zeile : ergebnis) {
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
    }
    return ergebnis;
}

bool lesen(const QString &dateiname, const std::function<bool(const QString &)> &zeileLesen, QList<int> &fehler)
{
    fehler.clear();
    const std::optional<QStringList> alle = zeilen(dateiname);
    // fehler is empty here, which tells an unreadable file from one with rejected lines, as both
    // return false.
    if (!alle)
        return false;
    for (qsizetype i = 0; i < alle->size(); ++i) {
        // A rejected line does not end the loop, so one pass finds them all.
        if (!zeileLesen(alle->at(i)))
            fehler << int(i + 1);
    }
    return fehler.isEmpty();
}

void anhaengen(QString &liste, const QString &eintrag)
{
    if (!liste.isEmpty())
        liste += QLatin1Char(';');
    liste += eintrag;
}

QString zeilenText(const QList<int> &zeilennummern)
{
    QStringList teile;
    for (int nummer : zeilennummern)
        teile << QString::number(nummer);
    return teile.join(QStringLiteral(", "));
}

} // namespace Definitionsdatei
