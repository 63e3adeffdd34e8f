#include "ProtokollDatei.h"

#include "SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qvx::rt::ProtokollDatei {

qsizetype tagEnde(QStringView zeile, QStringView tag)
{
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
    return feld.size() >= 2 && feld.front() == QLatin1Char('"') && feld.back() == QLatin1Char('"');
}

bool lesen(const QString &pfad, const QString &name, const std::function<bool(const QByteArray &)> &zeile,
           QString &kopie)
{
    if (!QFileInfo::exists(pfad) && !SafeFile::write(pfad, QByteArray()))
        return false;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return false;
    bool beschaedigt = false;
    for (QByteArray z : inhalt.split('\n')) {
        if (z.endsWith('\r'))
            z.chop(1);
        beschaedigt = !zeile(z) || beschaedigt;
    }
    if (!beschaedigt)
        return true;
    // Kept as it was before the first rewrite; without that copy the file stays untouched.
    const QString ziel = QFileInfo(pfad).dir().filePath(
        QStringLiteral("%1-defekt-%2.log")
            .arg(name, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz"))));
    if (!SafeFile::write(ziel, inhalt))
        return false;
    kopie = ziel;
    return true;
}

} // namespace qvx::rt::ProtokollDatei
