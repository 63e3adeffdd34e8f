/*
 * Answers questions about processes from the text files and folders under /proc. A file that
 * cannot be opened reads as empty, so a process that ends during a search simply fails to match,
 * and a figure that cannot be read is -1.
 */
#include "ProcessList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace qvx {

namespace {
QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(4096);
}

bool hasName(const QString &procFolder, const QString &name)
{
    const QString comm = QString::fromLocal8Bit(readSmallFile(procFolder + QStringLiteral("/comm"))).trimmed();
    // The kernel cuts this name to 15 characters, so longer names can match only through argv[0]
    // below.
    if (!comm.isEmpty() && comm.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    const QByteArray cmdline = readSmallFile(procFolder + QStringLiteral("/cmdline"));
    // A NUL ends each argument, so the text before the first one is argv[0]. Kernel threads have
    // an empty cmdline.
    const QString argv0 = QString::fromLocal8Bit(cmdline.left(cmdline.indexOf('\0')));
    return !argv0.isEmpty() && QFileInfo(argv0).fileName().compare(name, Qt::CaseInsensitive) == 0;
}
// The number after "<key>:" in /proc/self/status, -1 when it is missing.
qint64 statusValue(const QByteArray &status, const QByteArray &key)
{
    for (const QByteArray &line : status.split('\n')) {
        if (!line.startsWith(key + ':'))
            continue;
        bool ok = false;
        // "VmRSS:   5120 kB" is cut to "5120 kB" and then to "5120"; the unit is dropped.
        const qint64 value = line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? value : -1;
    }
    return -1;
}
} // namespace

ProcessFigures ProcessList::ownFigures()
{
    ProcessFigures f;
    const QByteArray status = readSmallFile(QStringLiteral("/proc/self/status"));
    f.threads = int(statusValue(status, "Threads"));
    f.residentKb = statusValue(status, "VmRSS");
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // System adds the descriptors that are no regular files, such as sockets and pipes.
    if (fds.exists())
        f.openFiles = int(fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size());
    return f;
}

QList<qint64> ProcessList::findByName(const QString &name)
{
    QList<qint64> ids;
    if (name.isEmpty())
        return ids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const qint64 id = entry.toLongLong(&isNumber);
        if (isNumber && hasName(QStringLiteral("/proc/") + entry, name))
            ids.append(id);
    }
    // The listing need not come in numeric order: sorted as text, "10" stands before "9".
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace qvx
