/*
 * Reads folder entries as raw bytes and turns such names into text for messages.
 */
#include "FolderNames.h"

#include <dirent.h>
#include <unistd.h>

std::vector<QByteArray> FolderNames::in(int fd)
{
    std::vector<QByteArray> names;
    // closedir() also closes the descriptor it was given, so the caller's `fd` is duplicated. Both
    // share one read position, hence the rewind.
    const int copy = ::dup(fd);
    if (copy < 0)
        return names;
    DIR *dir = ::fdopendir(copy);
    if (dir == nullptr) {
        ::close(copy);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

QString FolderNames::shown(const QByteArray &name)
{
    const QString text = QString::fromUtf8(name);
    // Invalid bytes do not survive the round trip; a lone 0xE4 is then shown as "\xE4".
    if (text.toUtf8() == name)
        return text;
    QString escaped;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            escaped += QLatin1Char(c);
        else
            escaped += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return escaped;
}
