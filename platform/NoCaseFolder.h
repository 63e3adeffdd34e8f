#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Finds names in one folder without regard to case, listing the folder only
// once: for many lookups in a big folder (Paths::findNoCase lists the folder
// at every miss of the exact spelling, which grows with the folder).
class NoCaseFolder {
public:
    explicit NoCaseFolder(QString folder);

    // The path of `name` in the folder as spelled on disk; the folder joined
    // with `name` as given when there is none.
    QString find(const QString &name);

private:
    QString m_folder;
    std::optional<QHash<QString, QString>> m_names;  // lower case -> on disk
};
