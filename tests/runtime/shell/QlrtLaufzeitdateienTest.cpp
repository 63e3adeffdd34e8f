// The runtime's own files under hostile names: links out of the root and
// FIFOs in history/ and projekt/ are refused and journalled, the start goes
// on with the defaults, nothing outside the root changes, and the sound user
// of a user file with damaged lines logs on. Damaged user files open no
// menu without a log-on and are kept; an absurd screen size in the project
// file takes neither memory nor the journal.
#include "QlrtProzess.h"
#include "ShellTestHilfen.h"
#include "Warten.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace {

class QlrtDateien : public QlrtProzess {
protected:
    QString journal() const { return QString::fromUtf8(root.read(QStringLiteral("history/Meldung.log"))); }
    bool istFifo(const QString &relativ) const
    {
        struct stat info {};
        return ::lstat(QFile::encodeName(root.file(relativ)).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
    }
    // Waits for the program's own end; its stderr when it does not come.
    void endeAbwarten(QProcess &p)
    {
        if (p.waitForFinished(60000))
            return;
        p.kill();
        p.waitForFinished();
        FAIL() << "the runtime did not end: " << p.readAllStandardError().constData();
    }
};

const QStringList Gesperrt = {"history/Settings.cfg", "history/History.log", "history/LocalUser.dat"};

// The peak resident memory of a running process, in MB.
qint64 spitzeMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+) kB")).match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() / 1024 : -1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 GrenzeMb = 900;  // the sanitizer's own memory comes on top
#else
constexpr qint64 GrenzeMb = 300;
#endif

} // namespace

TEST_F(QlrtDateien, LinksOutOfTheRootAreRefusedJournalledAndTheSoundUserLogsOn)
{
    testhilfe::demobildKopieren(root);
    testhilfe::schriftenKopieren(root);
    root.write(QStringLiteral("projekt/user.dat"), "-(Benutzer;\"Admin\";\"demo\";0;1;True;10;True)\r\n"
                                                   "-(Benutzer;\"b\"\r\n");
    TempDir draussen;
    for (const QString &name : Gesperrt) {
        draussen.write(QFileInfo(name).fileName(), "draussen\r\n");
        ASSERT_TRUE(QFile::link(draussen.file(QFileInfo(name).fileName()), root.file(name)));
    }
    QProcess p;
    starten(p, {}, QStringLiteral("bestaetigen|funktion 0|text ComboBoxUser Admin|text EditPasswort demo|"
                                  "klick AnmeldenButton|funktion 9|klick Button2"));
    endeAbwarten(p);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const QString texte = journal();
    for (const QString &name : Gesperrt) {
        EXPECT_EQ(draussen.read(QFileInfo(name).fileName()), QByteArray("draussen\r\n")) << name.toStdString();
        EXPECT_TRUE(QFileInfo(root.file(name)).isSymLink()) << name.toStdString();
        EXPECT_TRUE(texte.contains(QFileInfo(name).fileName() + " is no regular file of the folder"))
            << name.toStdString();
    }
    EXPECT_TRUE(texte.contains(QStringLiteral("user.dat, line 2: the record has no closing parenthesis")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Benutzer [Admin] hat sich angemeldet")));
    EXPECT_FALSE(texte.contains(QStringLiteral("[b]")));
    EXPECT_TRUE(QFileInfo::exists(root.file(QStringLiteral("projekt/user.dat"))))
        << "kept for a start whose own user file can be written";
}

TEST_F(QlrtDateien, FifosNeverBlockTheStartAndStayAsTheyAre)
{
    testhilfe::demobildKopieren(root);
    const QStringList fifos = Gesperrt + QStringList{"projekt/user.dat"};
    for (const QString &name : fifos)
        ASSERT_EQ(::mkfifo(QFile::encodeName(root.file(name)).constData(), 0600), 0) << name.toStdString();
    QElapsedTimer uhr;
    uhr.start();
    QProcess p;
    starten(p);
    // The user files are refused while the project loads, after the settings.
    ASSERT_TRUE(testhilfe::warten([&] { return journal().contains("LocalUser.dat is no regular file"); }, 20000))
        << journal().toStdString();
    EXPECT_LT(uhr.elapsed(), 10000);
    const QString texte = journal();
    for (const QString &name : fifos)
        EXPECT_TRUE(texte.contains(QFileInfo(name).fileName() + " is no regular file of the folder"))
            << name.toStdString();
    EXPECT_EQ(beenden(p), 0);
    for (const QString &name : fifos)
        EXPECT_TRUE(istFifo(name)) << name.toStdString();
}

// A downloaded user file that cannot be used leaves the runtime without
// users, yet no project without users: the Setup key and the menu function
// open no menu, the files stay as they were, and the journal says why.
TEST_F(QlrtDateien, DamagedUserFilesOpenNoMenuAndAreKept)
{
    struct Fall {
        const char *name;
        QByteArray datei;
        const char *grund;
    };
    const Fall faelle[] = {
        {"a line cut before the parenthesis", "-(Benutzer;\"Admin\";\"demo\";0;1;True;10;True\r\n",
         "user.dat, line 1: the record has no closing parenthesis"},
        {"a level of 0.5", "-(Benutzer;\"Admin\";\"demo\";0.5;1;True;10;True)\r\n",
         "user.dat, line 1: field 3 (Ebene) is not a whole number"},
    };
    testhilfe::demobildKopieren(root);
    testhilfe::schriftenKopieren(root);
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(root.file(QStringLiteral("history/Meldung.log")));
        root.write(QStringLiteral("projekt/user.dat"), fall.datei);
        const QString setup = root.file(QStringLiteral("setup.txt")), menue = root.file(QStringLiteral("menue.txt"));
        QFile::remove(setup);
        QFile::remove(menue);
        QProcess p;
        starten(p, {},
                QStringLiteral("bestaetigen|taste Pause|dialog %1|klick Button1|funktion 5|dialog %2|klick Button1")
                    .arg(setup, menue));
        ASSERT_TRUE(testhilfe::warten([&] { return QFile::exists(menue); }, 30000))
            << p.readAllStandardError().constData();
        // Each opened the message box, not the menu.
        EXPECT_EQ(root.read(QStringLiteral("setup.txt")), "Messagedialog");
        EXPECT_EQ(root.read(QStringLiteral("menue.txt")), "Messagedialog");
        EXPECT_EQ(beenden(p), 0);
        EXPECT_EQ(root.read(QStringLiteral("projekt/user.dat")), fall.datei);
        EXPECT_FALSE(QFileInfo::exists(root.file(QStringLiteral("history/LocalUser.dat"))));
        const QString texte = journal();
        EXPECT_TRUE(texte.contains(QString::fromLatin1(fall.grund))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("menu stays locked until a valid administrator exists")));
        // Both refusals, in the runtime's words, and no menu opened.
        EXPECT_EQ(texte.count(QString::fromUtf8("das Menü bleibt gesperrt")), 2) << texte.toStdString();
        EXPECT_FALSE(texte.contains(QString::fromUtf8("das Runtimemenü")));
    }
}

// Screen sizes no terminal has: the program refuses them with one journal
// entry and draws for a size of its own, so it neither takes the memory of
// pictures of 16384 x 16384 nor journals a failed redraw every cycle.
TEST_F(QlrtDateien, AnAbsurdScreenSizeTakesNeitherMemoryNorTheJournal)
{
    testhilfe::demobildKopieren(root);
    testhilfe::schriftenKopieren(root);
    const QByteArray vorlage = root.read(QStringLiteral("projekt/Project.run"));
    ASSERT_TRUE(vorlage.contains("-(Terminal;\"ZEP602\";640;480)"));
    for (const char *groesse : {"2147483647;2147483647", "-1;-1"}) {
        SCOPED_TRACE(groesse);
        QFile::remove(root.file(QStringLiteral("history/Meldung.log")));
        QByteArray inhalt = vorlage;
        inhalt.replace("-(Terminal;\"ZEP602\";640;480)", QByteArray("-(Terminal;\"ZEP602\";") + groesse + ")");
        root.write(QStringLiteral("projekt/Project.run"), inhalt);
        QProcess p;
        starten(p, {}, QStringLiteral("bestaetigen"));
        ASSERT_TRUE(testhilfe::warten([this] { return gesperrt(); }, 20000));
        // Long enough for a redraw failing every cycle to journal dozens of times.
        std::this_thread::sleep_for(std::chrono::seconds(6));
        const qint64 spitze = spitzeMb(p.processId());
        EXPECT_EQ(beenden(p), 0);
        EXPECT_GT(spitze, 0);
        EXPECT_LT(spitze, GrenzeMb);
        const QString texte = journal();
        EXPECT_LT(texte.count(QStringLiteral("\r\n")), 30) << texte.toStdString();
        EXPECT_EQ(texte.count(QStringLiteral("no screen size a terminal has")), 1) << texte.toStdString();
        EXPECT_FALSE(texte.contains(QStringLiteral("cannot displayed")));
    }
}
