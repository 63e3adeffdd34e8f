/*
 * Builds paths from environment settings and stored names, and checks where paths lead. Lookups
 * walk down the folder one component at a time, and a component that matches nothing turns the
 * result back to the spelling given. The containment checks compare canonical paths, so links are
 * followed before the prefix test. The checks on plain names and record paths look at the text
 * alone and do not touch the disk.
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>

namespace qvx::Paths {

namespace {
QString envFolder(const char *variable, const QString &fallback)
{
    // A variable that is set but empty counts as unset.
    const QString value = qEnvironmentVariable(variable);
    return QDir::cleanPath(value.isEmpty() ? fallback : value);
}

QString matchComponent(const QDir &dir, const QString &component)
{
    // The exact spelling wins and spares the listing. Otherwise the first entry in listing order
    // that differs only by case is taken.
    if (dir.exists(component))
        return component;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(component, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}
} // namespace

QString runtimeRoot()
{
    return envFolder("QVX_ROOT", QStringLiteral("/"));
}

QString runtimeFolder(const QString &name)
{
    return QDir(runtimeRoot()).filePath(name);
}

QString programDir()
{
    const QString app = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return envFolder("QVX_PROGRAM_DIR", app);
}

QString installDir()
{
    return envFolder("QVX_INSTALL_DIR", QStringLiteral("/opt/VENNIK/QVXZorvproV7"));
}

QString findNoCase(const QString &folder, const QString &name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An absolute name ignores `folder`: "\Projekt\a.txt" becomes "/Projekt/a.txt" and is looked
    // up as "Projekt/a.txt" below "/".
    if (QDir::isAbsolutePath(relative))
        return findNoCase(QStringLiteral("/"), relative.mid(1));
    QDir dir(folder);
    QString found = QDir::cleanPath(folder);
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // For "Anlage\bild.bmp" with "anlage/Bild.BMP" on disk, the first round matches and enters
    // "anlage", the second appends "Bild.BMP".
    for (int i = 0; i < parts.size(); ++i) {
        const QString match = matchComponent(dir, parts[i]);
        if (match.isEmpty())
            return QDir::cleanPath(folder + QLatin1Char('/') + relative);
        found = dir.filePath(match);
        // The last component is not entered, since it may be a file.
        if (i + 1 < parts.size() && !dir.cd(match))
            return QDir::cleanPath(folder + QLatin1Char('/') + relative);
    }
    return found;
}

bool existsNoCase(const QString &folder, const QString &name)
{
    return QFileInfo::exists(findNoCase(folder, name));
}

QString resolveRecordPath(const QString &baseFolder, const QString &recordPath)
{
    QString path = recordPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An absolute path is only cleaned here; its case is not matched against the disk, as
    // findNoCase would do.
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return findNoCase(baseFolder, path);
}

QString toRecordPath(const QString &relativePath)
{
    QString path = relativePath;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path;
}

namespace {
// Whether the existing `target` (already resolved) lies below `folder` once that is resolved too.
bool resolvedInside(const QString &folder, const QString &target)
{
    QString inside = QFileInfo(folder).canonicalFilePath();
    if (inside.isEmpty())
        return false;
    // The closing slash keeps "/data/ab" from counting as inside "/data/a". The root already ends
    // with one.
    if (!inside.endsWith(QLatin1Char('/')))
        inside += QLatin1Char('/');
    return target.startsWith(inside);
}
} // namespace

bool isRegularFileInside(const QString &folder, const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && resolvedInside(folder, info.canonicalFilePath());
}

bool leadsOutside(const QString &folder, const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    return !target.isEmpty() && !resolvedInside(folder, target);
}

bool isRegularFileInside(const QString &path)
{
    // absolutePath() leaves links unresolved, so this is the folder holding the link itself; a
    // link to a file in an unrelated folder gives false.
    return isRegularFileInside(QFileInfo(path).absolutePath(), path);
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // A colon matters only in second place: "C:x" is refused, "ab:c" passes.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0))
        && !(name.size() >= 2 && name[1] == QLatin1Char(':'));
}

bool isInsideRecordPath(const QString &recordPath)
{
    if (recordPath.startsWith(QLatin1Char('/')) || recordPath.startsWith(QLatin1Char('\\'))
        || recordPath.contains(QLatin1Char(':')) || recordPath.contains(QChar(0)))
        return false;
    // Whole parts are compared, so "a..b" passes while "a\..\b" does not.
    const QStringList parts = QString(recordPath).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !parts.contains(QLatin1String(".."));
}

QStringList undecodableNames(const QString &folder)
{
    QStringList namen;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr)
        return namen;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray roh(entry->d_name);
        // A name is undecodable when decoding and encoding again changes its bytes: in UTF-8 a
        // lone 0xFF comes back as the three bytes of the replacement character.
        if (QFile::encodeName(QFile::decodeName(roh)) != roh)
            namen << QString::fromUtf8(roh);
    }
    ::closedir(dir);
    namen.sort();
    return namen;
}

} // namespace qvx::Paths
