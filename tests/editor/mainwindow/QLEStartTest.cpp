#include "QLEStart.h"

#include "TempDir.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A lock folder of its own for the duration of a test.
class SperrOrdner {
public:
    SperrOrdner()
        : m_vorher(qgetenv("QVX_LOCK_DIR"))
    {
        qputenv("QVX_LOCK_DIR", ordner.path().toLocal8Bit());
    }
    ~SperrOrdner() { qputenv("QVX_LOCK_DIR", m_vorher); }
    TempDir ordner;

private:
    QByteArray m_vorher;
};

TEST(QLEStart, SecondStartIsRefusedWithTheMessage)
{
    SperrOrdner sperre;
    QStringList gemeldet;
    QLEStart erster({}, [&](const QString &text) { gemeldet << text; });
    ASSERT_TRUE(erster.einzelinstanz());
    QLEStart zweiter({}, [&](const QString &text) { gemeldet << text; });
    EXPECT_FALSE(zweiter.einzelinstanz());
    EXPECT_EQ(gemeldet, QStringList{QStringLiteral("QVX-Zorv-pro is running already !")});
    EXPECT_TRUE(erster.sperre().isHeld());
}

TEST(QLEStart, StartsAgainAfterTheFirstEnded)
{
    SperrOrdner sperre;
    QStringList gemeldet;
    {
        QLEStart erster({}, [&](const QString &text) { gemeldet << text; });
        ASSERT_TRUE(erster.einzelinstanz());
    }
    QLEStart zweiter({}, [&](const QString &text) { gemeldet << text; });
    EXPECT_TRUE(zweiter.einzelinstanz());
    EXPECT_TRUE(gemeldet.isEmpty());
}

} // namespace
