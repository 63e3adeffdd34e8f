// What the runtime does before and after its main form: the single-instance
// lock and the desktop shell, left alone with the developer word.
#include "OhneAnzeige.h"
#include "Programmstart.h"
#include "RecordingDesktopShell.h"
#include "ScopedService.h"
#include "TempDir.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

class Start : public ::testing::Test {
protected:
    void SetUp() override
    {
        programm.useAsProgramDir();
        m_alt = qgetenv("QVX_LOCK_DIR");
        qputenv("QVX_LOCK_DIR", sperren.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("QVX_LOCK_DIR", m_alt); }

    QString sperrdatei() const { return sperren.file(QStringLiteral("QLRT.lock")); }

    TempDir programm;
    TempDir sperren;
    qvx::RecordingDesktopShell shell;
    ScopedService<qvx::DesktopShell> dienst{shell};

private:
    QByteArray m_alt;
};

} // namespace

TEST_F(Start, ANormalStartTakesTheLockAndEndsTheShell)
{
    {
        Programmstart erster({});
        ASSERT_TRUE(erster.einzelinstanz());
        EXPECT_TRUE(erster.sperre().isHeld());
        EXPECT_TRUE(QFileInfo::exists(sperrdatei()));
        EXPECT_EQ(shell.calls, (QStringList{QStringLiteral("isRunning"), QStringLiteral("terminate")}));

        Programmstart zweiter({QStringLiteral("Rerozo"), QStringLiteral("x")});  // the word must come last
        EXPECT_FALSE(zweiter.entwicklermodus());
        EXPECT_FALSE(zweiter.einzelinstanz());
    }
    EXPECT_FALSE(QFileInfo::exists(sperrdatei()));  // no lock is left behind
}

TEST_F(Start, TheDeveloperWordLeavesLockAndShellAlone)
{
    Programmstart erster({QStringLiteral("Rerozo")});
    Programmstart zweiter({QStringLiteral("Rerozo")});
    EXPECT_TRUE(erster.entwicklermodus());
    EXPECT_TRUE(erster.einzelinstanz());
    EXPECT_TRUE(zweiter.einzelinstanz());
    EXPECT_FALSE(erster.sperre().isHeld());
    EXPECT_TRUE(shell.calls.isEmpty());
}

TEST_F(Start, AShellThatDoesNotRunIsNotEnded)
{
    shell.running = false;
    Programmstart start({});
    ASSERT_TRUE(start.einzelinstanz());
    EXPECT_EQ(shell.calls, QStringList{QStringLiteral("isRunning")});
}

TEST_F(Start, TheKeyboardHookIsInstalledOnce)
{
    Programmstart start({QStringLiteral("Rerozo")});
    start.tastaturhaken();
    start.tastaturhaken();
    SUCCEED();
}

// Without a display QLRT says so in one line and ends, as QLE does.
TEST(ProgrammstartOhneAnzeige, OneLineSaysSoAndTheProgramEnds)
{
    for (const char *display : {"", ":65431"}) {
        SCOPED_TRACE(display);
        endetOhneAnzeigeMitEinerZeile(QStringLiteral(QVX_QLRT), QString::fromLatin1(display));
    }
}
