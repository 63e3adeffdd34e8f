/*
 * Checks the start of the program: German Qt texts, the lock that admits one instance at a time,
 * and the end without a display. The lock is tested first with two QLEStart objects in this
 * process, then with two real processes. Both ways depend on QVX_LOCK_DIR naming a folder of the
 * test's own, so a SperrOrdner must exist before the lock is taken. Messages come back through a
 * callback in the first case and through standard error in the second.
 */
#include "QLEStart.h"

#include "OhneAnzeige.h"
#include "TempDir.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QProcess>
#include <QThread>
#include <QTranslator>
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
    // The destructor body runs before the members are destroyed, so the variable stops naming the
    // folder while its TempDir still exists.
    ~SperrOrdner() { qputenv("QVX_LOCK_DIR", m_vorher); }
    TempDir ordner;

private:
    QByteArray m_vorher;
};

// Qt's own dialogs and standard buttons speak German like the program.
TEST(QLEStart, QtTextsAreGerman)
{
    QTranslator *texte = QLEStart::qtTexteLaden(*QCoreApplication::instance());
    ASSERT_NE(texte, nullptr) << "Qt's German translations (qt6-translations-l10n) are missing";
    // Built after the translator is loaded, since the buttons take their texts when they are
    // created.
    QDialogButtonBox knoepfe(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Save)->text(), QStringLiteral("Speichern"));
    // The translator is taken out again and deleted here, so later tests in this process do not
    // inherit the German texts.
    QCoreApplication::removeTranslator(texte);
    delete texte;
}

TEST(QLEStart, SecondStartIsRefusedWithTheMessage)
{
    SperrOrdner sperre;
    QStringList gemeldet;
    QLEStart erster({}, [&](const QString &text) { gemeldet << text; });
    ASSERT_TRUE(erster.einzelinstanz());
    QLEStart zweiter({}, [&](const QString &text) { gemeldet << text; });
    EXPECT_FALSE(zweiter.einzelinstanz());
    // Both objects report into the same list, so this equality also proves that the first start
    // said nothing.
    EXPECT_EQ(gemeldet, QStringList{QStringLiteral("QVX-Zorv-pro is running already !")});
    EXPECT_TRUE(erster.sperre().isHeld());
}

TEST(QLEStart, StartsAgainAfterTheFirstEnded)
{
    SperrOrdner sperre;
    QStringList gemeldet;
    {
        // The inner scope ends the first object, and its lock with it, before the second one asks.
        QLEStart erster({}, [&](const QString &text) { gemeldet << text; });
        ASSERT_TRUE(erster.einzelinstanz());
    }
    QLEStart zweiter({}, [&](const QString &text) { gemeldet << text; });
    EXPECT_TRUE(zweiter.einzelinstanz());
    EXPECT_TRUE(gemeldet.isEmpty());
}

} // namespace

namespace {

// Two real QLE processes: the second tells why it does not start and opens no
// window, the first goes on.
TEST(QLEStart, SecondProgramIsRefusedWhileTheFirstRuns)
{
    SperrOrdner sperre;
    TempDir einstellungen;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), einstellungen.path());
    umgebung.insert(QStringLiteral("QVX_LOCK_DIR"), sperre.ordner.path());
    // Declared after the folders, so an early return from an ASSERT destroys the processes first,
    // and QProcess kills a running one then.
    QProcess erster, zweiter;
    for (QProcess *p : {&erster, &zweiter}) {
        p->setProcessEnvironment(umgebung);
        p->setProcessChannelMode(QProcess::SeparateChannels);
    }
    erster.start(QStringLiteral(QLE_PROGRAMM), {});
    ASSERT_TRUE(erster.waitForStarted(10000));
    const QString sperrdatei = sperre.ordner.file(QStringLiteral("QLE.lock"));
    // The second program may start only once the lock file exists, or either could win the race.
    // The wait is at most 200 times 50 ms, about 10 seconds.
    for (int i = 0; i < 200 && !QFileInfo::exists(sperrdatei); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(sperrdatei));
    zweiter.start(QStringLiteral(QLE_PROGRAMM), {});
    ASSERT_TRUE(zweiter.waitForStarted(10000));
    QByteArray fehler;
    // Output can arrive in pieces, so it is gathered until the message shows up.
    // waitForReadyRead() watches standard output by default; its short limit keeps standard error
    // polled.
    for (int i = 0; i < 200 && !fehler.contains("running already"); ++i) {
        zweiter.waitForReadyRead(50);
        fehler += zweiter.readAllStandardError();
    }
    EXPECT_TRUE(fehler.contains("QLE: QVX-Zorv-pro is running already !")) << fehler.toStdString();
    EXPECT_EQ(erster.state(), QProcess::Running);
    for (QProcess *p : {&zweiter, &erster}) {
        p->kill();
        p->waitForFinished(10000);
    }
}

// Without a display QLE says so in one line and ends; an X display that
// does not answer (none runs on :65431) is told as such.
TEST(QLEStart, WithoutADisplayOneLineSaysSoAndTheProgramEnds)
{
    for (const char *display : {"", ":65431"}) {
        // The checks sit in a shared helper, so the trace tells which display value failed.
        SCOPED_TRACE(display);
        endetOhneAnzeigeMitEinerZeile(QStringLiteral(QLE_PROGRAMM), QString::fromLatin1(display));
    }
}

} // namespace
