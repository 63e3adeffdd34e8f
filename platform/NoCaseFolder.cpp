/*
 * Finds a folder entry by name regardless of case, preferring an exact match. The listing is read
 * at the first miss and then kept, so entries added later are found only by their exact name.
 */
#include "NoCaseFolder.h"

#include <QDir>
#include <QFileInfo>

NoCaseFolder::NoCaseFolder(QString folder)
    : m_folder(QDir::cleanPath(folder))
{
}

QString NoCaseFolder::find(const QString &name)
{
    const QString exact = m_folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    if (!m_names) {
        m_names.emplace();
        const QStringList entries =
            QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        // Of names differing only in case, the one listed last stays.
        for (const QString &entry : entries)
            m_names->insert(entry.toLower(), entry);
    }
    const auto it = m_names->constFind(name.toLower());
    // Without a match the caller gets the path as asked for, which did not exist when checked.
    return it == m_names->constEnd() ? exact : m_folder + QLatin1Char('/') + *it;
}
