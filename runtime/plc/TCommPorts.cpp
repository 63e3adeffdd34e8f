/*
 * Maps port numbers to device paths, with a table of overrides shared by the whole process. The
 * table is read and changed only under one mutex, so threads may look up paths while settings are
 * being loaded. Paths are looked up afresh on each call, so a change takes effect the next time a
 * port is opened.
 */
#include "TCommPorts.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSettings>

namespace {
QMutex &overridesLock()
{
    static QMutex lock;
    return lock;
}

// Callers must hold overridesLock() for as long as they use the returned reference.
QHash<int, QString> &overrides()
{
    static QHash<int, QString> paths;
    return paths;
}
} // namespace

QString TCommPorts::devicePath(int port)
{
    if (port < 1)
        return QString();
    const QString fromEnvironment = qEnvironmentVariable(QStringLiteral("QVX_COM%1").arg(port).toLatin1().constData());
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    {
        QMutexLocker locker(&overridesLock());
        const auto it = overrides().constFind(port);
        if (it != overrides().constEnd())
            return *it;
    }
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

void TCommPorts::setDevicePath(int port, const QString &path)
{
    QMutexLocker locker(&overridesLock());
    if (path.isEmpty())
        overrides().remove(port);
    else if (port >= 1)
        overrides().insert(port, path);
}

void TCommPorts::clearDevicePaths()
{
    QMutexLocker locker(&overridesLock());
    overrides().clear();
}

void TCommPorts::readSettings(QSettings &settings)
{
    // Matches whole names without leading zeros: "com3" counts, "COM0" and "COM03" do not.
    static const QRegularExpression key(QStringLiteral("^COM([1-9][0-9]*)$"), QRegularExpression::CaseInsensitiveOption);
    settings.beginGroup(QStringLiteral("SerialPorts"));
    const QStringList keys = settings.childKeys();
    for (const QString &name : keys) {
        const QRegularExpressionMatch match = key.match(name);
        // Overrides without a key here stay as they are. A number too large for int converts to 0,
        // which setDevicePath() does not store.
        if (match.hasMatch())
            setDevicePath(match.captured(1).toInt(), settings.value(name).toString());
    }
    settings.endGroup();
}
