/*
 * Reads a list of names and masks from a text file and finds the files of a folder that fit one
 * entry. read() gathers into a local list and takes it over only when every line has passed, so a
 * refused line leaves no partial list.
 */
#include "RuntimeFileList.h"

#include "CodePage.h"
#include "DosMask.h"
#include "Paths.h"
#include "TransferText.h"

#include <QDir>
#include <QFile>

bool RuntimeFileList::read(const QString &path, QString *error)
{
    m_entries.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = transferText(SprachTexte::Download::EFilesInf, path);
        return false;
    }
    const QString text = qvx::CodePage::fromWindows1252(file.readAll());
    QStringList entries;
    // Blank lines count too, so the message gives the line's place in the file: a bad entry after
    // one name and one blank line is reported as 3.
    int number = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        ++number;
        // This also drops the carriage return of a CRLF line end.
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (!qvx::Paths::isPlainFileName(line) || line.contains(QLatin1Char(':'))) {
            if (error)
                *error = transferText(SprachTexte::Download::EFilesInfLine,
                                       QString::number(number) + QLatin1String(": ") + line);
            return false;
        }
        entries << line;
    }
    m_entries = entries;
    return true;
}

bool RuntimeFileList::isMask(const QString &entry)
{
    return entry.contains(QLatin1Char('*')) || entry.contains(QLatin1Char('?'));
}

QStringList RuntimeFileList::matches(const QString &folder, const QString &entry)
{
    QStringList found;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase)) {
        const bool match = isMask(entry) ? DosMask::matches(name, entry) : name.compare(entry, Qt::CaseInsensitive) == 0;
        if (match)
            found << dir.filePath(name);
    }
    return found;
}
