#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace qvx {

// One running instance per program and user: a lock file "<name>.lock" in the
// user's runtime folder. The lock of a process that died is taken over; the
// file is removed when the object releases it or is destroyed, so keep the
// object alive in main() for the whole run.
//
//   qvx::SingleInstance guard(QStringLiteral("QLRT"));
//   if (guard.acquire() == qvx::SingleInstance::Result::AlreadyRunning)
//       return 0;
//
// Failed means the lock could not be made at all (folder not writable); the
// caller may go on without the guard after reporting errorText().
class SingleInstance {
public:
    enum class Result { Acquired, AlreadyRunning, Failed };

    // `folder` empty: defaultFolder().
    explicit SingleInstance(const QString &name, const QString &folder = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    Result acquire();
    void release();
    bool isHeld() const;
    QString lockFilePath() const { return m_path; }
    QString errorText() const { return m_error; }

    // QVX_LOCK_DIR when set, otherwise the user's runtime folder
    // (XDG_RUNTIME_DIR, as QStandardPaths::RuntimeLocation finds it).
    static QString defaultFolder();

private:
    Result fail(const QString &text);

    QString m_name;
    QString m_folder;
    QString m_path;
    QString m_error;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace qvx
