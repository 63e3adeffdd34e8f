#pragma once

#include <QString>
#include <QStringList>

// The list of the runtime's files a panel needs, "files.inf" in the runtime
// folder: one file name or mask ("*", "?") per line, Windows-1252 text. Empty
// lines match nothing. An entry with a folder part is refused, so the list
// cannot name files outside the runtime folder.
class RuntimeFileList {
public:
    // Reads the list. False with the message when it cannot be read or a line
    // is no plain name or mask; the entries are then empty.
    bool read(const QString &path, QString *error);
    const QStringList &entries() const { return m_entries; }

    // The files of `folder` (plain files, hidden ones too) that an entry
    // names, in the order of their names. Names match without regard to case.
    static QStringList matches(const QString &folder, const QString &entry);
    static bool isMask(const QString &entry);

private:
    QStringList m_entries;
};
