/*
 * Creates a temporary home with its XDG subfolders and points the environment variables at them;
 * if the folder cannot be made, the environment stays as it was.
 */
#include "TestHome.h"

#include <QDir>
#include <QFile>

TestHome::TestHome() : m_dir(QDir::tempPath() + QStringLiteral("/qvx-home-XXXXXX"))
{
    if (!m_dir.isValid())
        return;
    const struct {
        const char *variable;
        const char *folder;
    } folders[] = {{"HOME", ""}, {"XDG_CONFIG_HOME", ".config"}, {"XDG_CACHE_HOME", ".cache"},
                   {"XDG_DATA_HOME", ".local/share"}};
    for (const auto &f : folders) {
        const QString path = m_dir.filePath(QString::fromLatin1(f.folder));
        QDir().mkpath(path);
        qputenv(f.variable, QFile::encodeName(QDir::cleanPath(path)));
    }
}
