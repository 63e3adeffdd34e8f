#pragma once

#include <QList>
#include <QString>

namespace qvx {

// A snapshot of the running processes, read from /proc.
class ProcessList {
public:
    // Ids of the processes whose name (the kernel's process name or the file
    // name of argv[0]) equals `name` without regard to case, lowest id first.
    static QList<qint64> findByName(const QString &name);
};

} // namespace qvx
