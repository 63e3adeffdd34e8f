// The runtime's own files under hostile names: links out of the root and
// FIFOs in history/ and projekt/ are refused and journalled, the start goes
// on with the defaults, nothing outside the root changes, and the sound user
// of a user file with damaged lines logs on.
#include "QlrtProzess.h"
#include "ShellTestHilfen.h"
#include "Warten.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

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
