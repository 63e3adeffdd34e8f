/*
 * Reads a record file line by line for callers that parse the records themselves, and secures the
 * original when a line is damaged. The file is loaded whole first, so the same bytes that were
 * parsed can be written out as the copy.
 */
#include "ProtokollDatei.h"

#include "RecordLineReader.h"
#include "SafeFile.h"

#include <QBuffer>

#include <QDateTime>
#include <QDir>

namespace qvx::rt::ProtokollDatei {

qsizetype tagEnde(QStringView zeile, QStringView tag)
{
    // Each quote flips the state, so a doubled quote inside a text flips it twice and changes
    // nothing. With the tag -X( the line "-X("-X( gives 8: the match at 1 is quoted, the one at 5
    // counts.
    bool inQuotes = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        if (zeile[i] == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (!inQuotes && zeile.mid(i).startsWith(tag))
            return i + tag.size();
    }
    return -1;
}

bool gequotet(const QString &feld)
{
    // The size check keeps a single quote character from counting as both the opening and the
    // closing one.
    return feld.size() >= 2 && feld.front() == QLatin1Char('"') && feld.back() == QLatin1Char('"');
}

Laufzeitdatei datei(const QString &dateiname)
{
    return Laufzeitdatei(QStringLiteral("history"), dateiname);
}

bool lesen(const Laufzeitdatei &datei, const QString &name, const std::function<bool(const QByteArray &)> &zeile,
           QString &kopie)
{
    QByteArray inhalt;
    const SafeFile::ReadResult ergebnis = datei.lesen(inhalt);
    if (ergebnis == SafeFile::ReadResult::Missing && !datei.schreiben(QByteArray()))
        return false;
    if (ergebnis != SafeFile::ReadResult::Read && ergebnis != SafeFile::ReadResult::Missing)
        return false;
    bool beschaedigt = false;
    QBuffer puffer(&inhalt);
    puffer.open(QIODevice::ReadOnly);
    RecordLineReader leser(&puffer);
    while (!leser.atEnd()) {
        const QByteArray z = leser.readLineBytes();
        // The callback stands first in the condition so that it gets every line, even after a
        // damaged one. It has run for all lines before the copy is tried, so a caller must collect
        // them apart and drop them on false.
        beschaedigt = !zeile(z) || leser.lastLineCut() || beschaedigt;
    }
    if (!beschaedigt)
        return true;
    // Kept as it was before the first rewrite; without that copy the file stays untouched.
    const QString ziel = QDir(datei.ordner()).filePath(
        QStringLiteral("%1-defekt-%2.log")
            .arg(name, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz"))));
    if (!SafeFile::writeInside(datei.ordner(), ziel, inhalt))
        return false;
    kopie = ziel;
    return true;
}

} // namespace qvx::rt::ProtokollDatei
