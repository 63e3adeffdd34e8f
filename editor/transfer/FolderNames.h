#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The names in a folder as the file system holds them: bytes, never passed
// through a text conversion, so a name that is no valid UTF-8 (a stick
// written on another system) can be opened, moved and removed by it.
class FolderNames {
public:
    // The names in the open folder `fd` except "." and "..", read before any
    // of them is changed; empty when the folder cannot be read.
    static std::vector<QByteArray> in(int fd);
    // A name for messages: as it stands when it is valid UTF-8, otherwise
    // every byte outside ASCII written as "\xNN".
    static QString shown(const QByteArray &name);
};
