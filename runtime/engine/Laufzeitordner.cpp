/*
 * Makes the history folder, clears leftovers and then asks each fixed history file whether it
 * would be refused. Nothing here throws or stops: a failed mkdir only fills grund, and the later
 * steps still run.
 */
#include "Laufzeitordner.h"

#include "Laufzeitdatei.h"
#include "Paths.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace qvx::rt {

Laufzeitordner::Ergebnis Laufzeitordner::vorbereiten()
{
    Ergebnis ergebnis;
    const QString history = Paths::runtimeFolder(QStringLiteral("history"));
    ergebnis.ordner = QDir::toNativeSeparators(history);
    // EEXIST passes because the folder may appear between the check and mkdir. The second isDir()
    // then tells a folder from something else under that name, which is reported as ENOTDIR.
    if (!QFileInfo(history).isDir()
        && ::mkdir(QFile::encodeName(history).constData(), 0777) != 0 && errno != EEXIST)
        ergebnis.grund = QString::fromLocal8Bit(std::strerror(errno));
    else if (!QFileInfo(history).isDir())
        ergebnis.grund = QString::fromLocal8Bit(std::strerror(ENOTDIR));
    for (const char *ordner : {"history", "projekt"})
        SafeFile::removeStrays(Paths::runtimeFolder(QLatin1String(ordner)));
    const Laufzeitdatei dateien[] = {
        {QStringLiteral("history"), QStringLiteral("Settings.cfg")},
        {QStringLiteral("history"), QStringLiteral("History.log")},
        {QStringLiteral("history"), QStringLiteral("Meldung.log")},
    };  // the user files are reported when the users are loaded
    for (const Laufzeitdatei &datei : dateien)
        if (datei.abgewiesen())
            ergebnis.abgewiesen << datei.abweisung();
    return ergebnis;
}

} // namespace qvx::rt
