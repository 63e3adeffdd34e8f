/*
 * Checks a per-name lock that lets one program at a time hold a folder, first between two objects
 * in one process and then against a real second process. Each test works in a TempDir of its own,
 * so the lock files of different tests do not meet. LockHolder starts the helper program, which
 * tries the same lock, reports the outcome as one line of text and then stays alive until told to
 * end or killed. The tests compare that answer, the results of acquire() and the files present in
 * the folder.
 */
#include "SingleInstance.h"
#include "TempDir.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace qvx;
using Result = SingleInstance::Result;

namespace {

// A second program holding (or failing to take) the lock.
class LockHolder {
public:
    // Blocks until the child has printed its answer, so the lock is already decided when the
    // constructor returns. If the child does not start or stays silent for 10 seconds, the answer
    // remains empty, which matches neither "held" nor "refused".
    LockHolder(const QString &folder, const QString &name)
    {
        m_process.start(QStringLiteral(QVX_PLATFORM_CHILD), {QStringLiteral("hold-lock"), folder, name});
        if (m_process.waitForStarted(10000) && m_process.waitForReadyRead(10000))
            m_answer = QString::fromLatin1(m_process.readLine()).trimmed();
    }
    // A failed ASSERT leaves a test early with the child still running; it is ended here.
    ~LockHolder()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QString answer() const { return m_answer; }
    // Ends the program normally: it releases its lock on the way out.
    bool quit()
    {
        // Closing the child's standard input is what tells it to finish.
        m_process.closeWriteChannel();
        return m_process.waitForFinished(10000) && m_process.exitCode() == 0;
    }
    // Ends it the hard way, leaving its lock file behind.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
    QString m_answer;
};

} // namespace

TEST(SingleInstance, SecondLockInTheSameFolderIsRefusedUntilTheFirstIsReleased)
{
    TempDir dir;
    SingleInstance first(QStringLiteral("QLE"), dir.path());
    SingleInstance second(QStringLiteral("QLE"), dir.path());
    ASSERT_EQ(first.acquire(), Result::Acquired);
    EXPECT_TRUE(first.isHeld());
    EXPECT_TRUE(QFileInfo::exists(dir.file("QLE.lock")));
    EXPECT_EQ(first.acquire(), Result::Acquired) << "asking again keeps the lock";

    // Two objects in one process count as separate owners, so the refusal does not depend on
    // differing process ids.
    EXPECT_EQ(second.acquire(), Result::AlreadyRunning);
    EXPECT_FALSE(second.isHeld());

    first.release();
    EXPECT_FALSE(QFileInfo::exists(dir.file("QLE.lock")));
    EXPECT_EQ(second.acquire(), Result::Acquired);
}

TEST(SingleInstance, EditorAndRuntimeLocksAreIndependent)
{
    TempDir dir;
    SingleInstance editor(QStringLiteral("QLE"), dir.path());
    SingleInstance runtime(QStringLiteral("QLRT"), dir.path());
    EXPECT_EQ(editor.acquire(), Result::Acquired);
    EXPECT_EQ(runtime.acquire(), Result::Acquired);
}

TEST(SingleInstance, NothingIsLeftBehindWhenTheObjectEnds)
{
    TempDir dir;
    {
        SingleInstance guard(QStringLiteral("QLRT"), dir.path());
        ASSERT_EQ(guard.acquire(), Result::Acquired);
    }
    // Hidden entries are listed too, so a leftover dot file would also fail the test.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST(SingleInstance, ALockHeldByAnotherRunningProgramIsRefusedHoweverOld)
{
    TempDir dir;
    LockHolder holder(dir.path(), QStringLiteral("QLRT"));
    ASSERT_EQ(holder.answer(), "held");

    // A long run: the lock file is hours old, its owner still alive.
    QFile lockFile(dir.file("QLRT.lock"));
    // ReadWrite keeps the content of the lock file, whereas WriteOnly alone would truncate it.
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-3 * 3600), QFileDevice::FileModificationTime));
    lockFile.close();

    // A rule that judged a lock by its age alone would take this one over.
    SingleInstance guard(QStringLiteral("QLRT"), dir.path());
    EXPECT_EQ(guard.acquire(), Result::AlreadyRunning);

    ASSERT_TRUE(holder.quit());
    EXPECT_FALSE(QFileInfo::exists(dir.file("QLRT.lock"))) << "the other program removed its lock at exit";
    EXPECT_EQ(guard.acquire(), Result::Acquired);
}

TEST(SingleInstance, AnotherProgramIsRefusedWhileWeHoldTheLock)
{
    TempDir dir;
    SingleInstance guard(QStringLiteral("QLE"), dir.path());
    ASSERT_EQ(guard.acquire(), Result::Acquired);
    LockHolder holder(dir.path(), QStringLiteral("QLE"));
    EXPECT_EQ(holder.answer(), "refused");
}

TEST(SingleInstance, TheLockOfAProgramThatDiedIsTakenOver)
{
    TempDir dir;
    LockHolder holder(dir.path(), QStringLiteral("QLRT"));
    ASSERT_EQ(holder.answer(), "held");
    holder.kill();
    // The file alone must not block the next start: its owner is dead, so acquire() has to succeed
    // although nobody removed it.
    ASSERT_TRUE(QFileInfo::exists(dir.file("QLRT.lock"))) << "a killed program leaves its lock file";

    SingleInstance guard(QStringLiteral("QLRT"), dir.path());
    EXPECT_EQ(guard.acquire(), Result::Acquired);
    guard.release();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST(SingleInstance, FolderComesFromTheOverrideOrTheRuntimeFolder)
{
    TempDir dir;
    // The variable belongs to the whole process, so its former value is put back at the end for
    // later tests.
    const QByteArray former = qgetenv("QVX_LOCK_DIR");
    qputenv("QVX_LOCK_DIR", dir.file("locks").toLocal8Bit());
    {
        SingleInstance guard(QStringLiteral("QLE"));
        EXPECT_EQ(guard.lockFilePath(), dir.file("locks/QLE.lock"));
        EXPECT_EQ(guard.acquire(), Result::Acquired) << "the folder is made when missing";
    }
    qunsetenv("QVX_LOCK_DIR");
    EXPECT_FALSE(SingleInstance::defaultFolder().isEmpty());
    if (!former.isEmpty())
        qputenv("QVX_LOCK_DIR", former);
}

TEST(SingleInstance, AFolderThatCannotBeMadeFailsWithAReason)
{
    TempDir dir;
    // A plain file as parent makes creating the folder fail whatever rights the user running the
    // test has.
    dir.write("file", "not a folder");
    SingleInstance guard(QStringLiteral("QLE"), dir.file("file/locks"));
    EXPECT_EQ(guard.acquire(), Result::Failed);
    EXPECT_FALSE(guard.errorText().isEmpty());
    EXPECT_FALSE(guard.isHeld());

    // Joined to the folder, this name would point to a file outside it, so it is refused although
    // the folder itself is usable.
    SingleInstance badName(QStringLiteral("../QLE"), dir.path());
    EXPECT_EQ(badName.acquire(), Result::Failed);
}
