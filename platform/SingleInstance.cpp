/*
 * Holds a QLockFile for as long as this process counts as the running instance. The constructor
 * only works out the paths; acquire() checks them, makes the folder and tries the lock, and
 * release() or the destructor gives it up. Failures pass through fail(), which keeps the text for
 * errorText().
 */
#include "SingleInstance.h"

#include "Paths.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace qvx {

SingleInstance::SingleInstance(const QString &name, const QString &folder)
    : m_name(name)
    , m_folder(QDir::cleanPath(folder.isEmpty() ? defaultFolder() : folder))
    , m_path(QDir(m_folder).filePath(name + QStringLiteral(".lock")))
{
}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::defaultFolder()
{
    const QString overridden = qEnvironmentVariable("QVX_LOCK_DIR");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstance::Result SingleInstance::acquire()
{
    // A repeated call keeps the lock it has; a second QLockFile on the same path would collide
    // with the first.
    if (isHeld())
        return Result::Acquired;
    m_error.clear();
    // The name becomes part of the lock's path, so it is checked before anything is created.
    if (!Paths::isPlainFileName(m_name))
        return fail(QStringLiteral("Invalid instance name \"%1\"").arg(m_name));
    if (m_folder.isEmpty() || m_folder == QLatin1String("."))
        return fail(QStringLiteral("No runtime folder for the instance lock"));
    if (!QDir().mkpath(m_folder))
        return fail(QStringLiteral("Cannot create the folder %1 for the instance lock").arg(m_folder));

    auto lock = std::make_unique<QLockFile>(m_path);
    // A live owner keeps its lock however old the file is; only a dead one loses it.
    lock->setStaleLockTime(0);
    // Tries once without waiting. Only a lock that was obtained moves to m_lock, so isHeld() stays
    // false after any other outcome.
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return Result::Acquired;
    }
    switch (lock->error()) {
    case QLockFile::LockFailedError:
        return Result::AlreadyRunning;
    case QLockFile::PermissionError:
        return fail(QStringLiteral("No permission to create the lock file %1").arg(m_path));
    default:
        return fail(QStringLiteral("Cannot create the lock file %1").arg(m_path));
    }
}

void SingleInstance::release()
{
    // Destroying the QLockFile unlocks it and removes its file.
    m_lock.reset();
}

bool SingleInstance::isHeld() const
{
    return m_lock && m_lock->isLocked();
}

SingleInstance::Result SingleInstance::fail(const QString &text)
{
    m_error = text;
    return Result::Failed;
}

} // namespace qvx
