#pragma once

#include <QList>
#include <QString>

namespace qvx {

// Figures of one process, -1 where /proc does not tell.
struct ProcessFigures {
    int threads = -1;
    int openFiles = -1;
    qint64 residentKb = -1;
};

// A snapshot of the running processes, read from /proc.
class ProcessList {
public:
    // Ids of the processes whose name (the kernel's process name or the file
    // name of argv[0]) equals `name` without regard to case, lowest id first.
    static QList<qint64> findByName(const QString &name);
    // Threads, open file descriptors and resident memory of this process.
    static ProcessFigures ownFigures();
};

} // namespace qvx
