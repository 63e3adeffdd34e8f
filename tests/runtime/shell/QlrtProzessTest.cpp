// The QLRT program itself: a second start ends silently, an end by signal
// leaves no lock behind, a missing project ends the program, and an operator
// who leaves the runtime ends it in order.
#include "QlrtProzess.h"
#include "SafeFile.h"
#include "ShellTestHilfen.h"
#include "TempDir.h"
#include "Warten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

class Qlrt : public QlrtProzess {};

} // namespace

TEST_F(Qlrt, ASecondStartEndsSilentlyAndTheFirstLeavesNoLock)
{
    testhilfe::demobildKopieren(root);
    QProcess erster;
    starten(erster);
    ASSERT_TRUE(testhilfe::warten([this] { return gesperrt(); }, 20000));
    QProcess zweiter;
    starten(zweiter);
    ASSERT_TRUE(zweiter.waitForFinished(20000));
    EXPECT_EQ(zweiter.exitCode(), 0);
    EXPECT_TRUE(gesperrt());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let the first one cycle a while
    EXPECT_EQ(beenden(erster), 0);
    EXPECT_FALSE(gesperrt());
}

TEST_F(Qlrt, WithoutAProjectItEndsAndLeavesNoLock)
{
    QProcess p;
    starten(p);
    ASSERT_TRUE(testhilfe::warten([this] { return gesperrt(); }, 20000));
    EXPECT_FALSE(p.waitForFinished(500));  // the message waits for the operator
    EXPECT_EQ(beenden(p), 1);
    EXPECT_FALSE(gesperrt());
}

TEST_F(Qlrt, AKilledRuntimeLeavesItsJournalOnDiskAndADamagedOneIsKept)
{
    testhilfe::demobildKopieren(root);
    const QByteArray alt = "-Message(\" 1.02.2025\";\"08:00:00\";\"Information\";\"Runtime\";\"vorher\");\r\n"
                           "\xFF\xFE kaputt -Message(\"abgeschnitten\r\n";
    root.write(QStringLiteral("history/Meldung.log"), alt);
    QProcess p;
    starten(p);
    auto journal = [this] { return QString::fromUtf8(root.read(QStringLiteral("history/Meldung.log"))); };
    ASSERT_TRUE(testhilfe::warten([&] { return journal().contains(QStringLiteral("Runtime gestartet")); }, 20000));
    p.kill();
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    const QStringList zeilen = journal().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(zeilen.size(), 2);
    EXPECT_TRUE(zeilen.front().endsWith(QStringLiteral("\"Information\";\"Runtime\";\"Runtime gestartet\");")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral(
        "-Message(\" 1.02.2025\";\"08:00:00\";\"Information\";\"Runtime\";\"vorher\");")));
    const QStringList kopien =
        QDir(root.file(QStringLiteral("history"))).entryList({QStringLiteral("Meldung-defekt-*.log")}, QDir::Files);
    ASSERT_EQ(kopien.size(), 1);
    EXPECT_EQ(root.read(QStringLiteral("history/") + kopien[0]), alt);
}

TEST_F(Qlrt, AnOperatorWhoLeavesEndsTheRuntimeInOrderAndJournalsWhoItWas)
{
    testhilfe::demobildKopieren(root);
    testhilfe::schriftenKopieren(root);
    root.write(QStringLiteral("projekt/user.dat"), "-(Benutzer;\"Admin\";\"demo\";0;1;True;10;True)\r\n");
    QProcess p;
    starten(p, {}, QStringLiteral("funktion 0|text ComboBoxUser Admin|text EditPasswort demo|klick AnmeldenButton|"
                                  "funktion 9|klick Button2"));
    ASSERT_TRUE(testhilfe::warten([this] { return gesperrt(); }, 20000));
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        FAIL() << "the runtime did not end: " << p.readAllStandardError().constData();
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(gesperrt());
    // The journal holds the newest entry first.
    QStringList texte;
    for (const QString &zeile :
         QString::fromLatin1(root.read(QStringLiteral("history/Meldung.log"))).split(QStringLiteral("\r\n")))
        texte << zeile.section(QLatin1Char('"'), -2, -2);
    ASSERT_GE(texte.size(), 3);
    EXPECT_EQ(texte.mid(0, 3), QStringList({"Runtime gestoppt", "Runtime wurde von [Admin] beendet",
                                            "Benutzer [Admin] hat sich angemeldet"}));
}

// Leaving from a menu that runs inside another dialog's loop: the program
// ends by itself only after every dialog has returned, with status 0, no lock
// and "Runtime gestoppt" as the journal's last entry. The fault this guards
// against came in most runs, not all, so the log-on path runs three times.
TEST_F(Qlrt, LeavingFromTheMenuOverAnotherDialogEndsInOrder)
{
    struct Fall {
        const char *name;
        bool benutzer;
        const char *schritte;
        int laeufe;
    };
    const Fall faelle[] = {
        {"menu of the log-on dialog", true,
         "funktion 0|text ComboBoxUser Admin|text EditPasswort demo|klick AnmeldenButton|"
         "taste Pause|klick MenueButton|klick ButtonBeenden|klick Button2",
         3},
        {"Setup key without users", false, "taste Pause|klick ButtonBeenden|klick Button2", 1},
    };
    testhilfe::demobildKopieren(root);
    testhilfe::schriftenKopieren(root);
    for (const Fall &fall : faelle) {
        for (int lauf = 0; lauf < fall.laeufe; ++lauf) {
            SCOPED_TRACE(std::string(fall.name) + ", run " + std::to_string(lauf + 1));
            QFile::remove(root.file(QStringLiteral("history/Meldung.log")));
            QFile::remove(root.file(QStringLiteral("projekt/user.dat")));
            QFile::remove(root.file(QStringLiteral("history/LocalUser.dat")));
            if (fall.benutzer)
                root.write(QStringLiteral("projekt/user.dat"), "-(Benutzer;\"Admin\";\"demo\";0;1;True;10;True)\r\n");
            QProcess p;
            starten(p, {}, QString::fromLatin1(fall.schritte));
            ASSERT_TRUE(testhilfe::warten([this] { return gesperrt(); }, 20000));
            ASSERT_TRUE(endeAbwarten(p));
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().constData();
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
            EXPECT_FALSE(gesperrt());
            const QStringList texte = journaltexte();
            ASSERT_FALSE(texte.isEmpty());
            EXPECT_EQ(texte.front(), QStringLiteral("Runtime gestoppt"));
            if (fall.benutzer) {
                EXPECT_EQ(texte.value(1), QStringLiteral("Runtime wurde von [Admin] beendet"));
            }
        }
    }
}

// A termination signal ends the runtime as the menu's way out does: status
// 0, no lock, and "Runtime gestoppt" the journal's newest entry, also while a
// dialog is open. The system asked for the end: the signal is journalled as
// the runtime's, and no user logged on is named as having ended it.
TEST_F(Qlrt, ATerminationSignalEndsInOrderAndJournalsTheStop)
{
    struct Fall {
        const char *name;
        const char *benutzer;  // user.dat; none: no users
        const char *schritte;  // "%1": the file the steps write once they are done
        const char *vorher;    // the journal's newest entry before the signal
        QStringList neueste;
    };
    const char *const Admin = "-(Benutzer;\"Admin\";\"demo\";0;1;True;10;True)\r\n";
    // Bediener may not leave the runtime.
    const char *const Bediener = "-(Benutzer;\"Bediener\";\"bedienen\";5;2;True;10;False)\r\n"
                                 "-(Benutzer;\"Admin\";\"demo\";0;1;True;10;True)\r\n";
    const Fall faelle[] = {
        {"running", nullptr, "bereit %1", "Runtime gestartet",
         {"Runtime gestoppt", "Runtime durch das Signal SIGTERM beendet", "Runtime gestartet"}},
        {"an administrator logged on", Admin,
         "funktion 0|text ComboBoxUser Admin|text EditPasswort demo|klick AnmeldenButton|bereit %1",
         "Benutzer [Admin] hat sich angemeldet",
         {"Runtime gestoppt", "Runtime durch das Signal SIGTERM beendet", "Benutzer [Admin] hat sich angemeldet"}},
        {"an operator logged on", Bediener,
         "funktion 0|text ComboBoxUser Bediener|text EditPasswort bedienen|klick AnmeldenButton|bereit %1",
         "Benutzer [Bediener] hat sich angemeldet",
         {"Runtime gestoppt", "Runtime durch das Signal SIGTERM beendet", "Benutzer [Bediener] hat sich angemeldet"}},
        {"the menu open", nullptr, "taste Pause|lage EinstellungForm %1", "Runtime gestartet",
         {"Runtime gestoppt", "Runtime durch das Signal SIGTERM beendet"}},
    };
    testhilfe::demobildKopieren(root);
    testhilfe::schriftenKopieren(root);
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(root.file(QStringLiteral("history/Meldung.log")));
        QFile::remove(root.file(QStringLiteral("projekt/user.dat")));
        QFile::remove(root.file(QStringLiteral("history/LocalUser.dat")));
        if (fall.benutzer)
            root.write(QStringLiteral("projekt/user.dat"), fall.benutzer);
        const QString schritte = QString::fromLatin1(fall.schritte);
        const QString fertig = root.file(QStringLiteral("fertig-%1").arg(&fall - faelle));
        QProcess p;
        starten(p, {}, schritte.arg(fertig));
        ASSERT_TRUE(testhilfe::warten(
            [&] { return QFileInfo::exists(fertig) && journaltexte().value(0) == QLatin1String(fall.vorher); },
            60000))
            << p.readAllStandardError().constData();
        EXPECT_EQ(beenden(p), 0) << p.readAllStandardError().constData();
        EXPECT_FALSE(gesperrt());
        const QStringList texte = journaltexte();
        EXPECT_EQ(texte.mid(0, int(fall.neueste.size())).join(QLatin1Char('|')).toStdString(),
                  fall.neueste.join(QLatin1Char('|')).toStdString());
        EXPECT_TRUE(texte.filter(QStringLiteral("wurde von")).isEmpty()) << texte.join(QLatin1Char('|')).toStdString();
    }
}

// A user file found readable by group or others (after a copy or a
// restore): after the start it is the owner's alone and holds every user as
// before; the change is journalled once, not again at the next start.
TEST_F(Qlrt, AUserFileReadableByOthersIsTheOwnersAloneAfterTheStart)
{
    testhilfe::demobildKopieren(root);
    testhilfe::schriftenKopieren(root);
    const QString lokal = root.file(QStringLiteral("history/LocalUser.dat"));
    const QString Eintrag = QStringLiteral("Die Benutzerdatei LocalUser.dat war auch für andere lesbar (%1)");
    auto laufen = [&](int lauf) {
        const QString fertig = root.file(QStringLiteral("fertig-%1").arg(lauf));
        QProcess p;
        starten(p, {}, QStringLiteral("bereit ") + fertig);
        ASSERT_TRUE(testhilfe::warten([&] { return QFileInfo::exists(fertig); }, 60000))
            << p.readAllStandardError().constData();
        EXPECT_EQ(beenden(p), 0) << p.readAllStandardError().constData();
    };
    int lauf = 0;
    for (const int modus : {0644, 0640}) {
        SCOPED_TRACE(modus);
        QFile::remove(root.file(QStringLiteral("history/Meldung.log")));
        QFile::remove(lokal);
        root.write(QStringLiteral("projekt/user.dat"), "-(Benutzer;\"Admin\";\"demo\";0;1;True;10;True)\r\n"
                                                       "-(Benutzer;\"Bediener\";\"bedienen\";5;2;True;10;False)\r\n");
        laufen(++lauf);  // takes the downloaded users over
        const QByteArray inhalt = root.read(QStringLiteral("history/LocalUser.dat"));
        ASSERT_EQ(inhalt.count("-(Benutzer;"), 2);
        ASSERT_EQ(::chmod(QFile::encodeName(lokal).constData(), mode_t(modus)), 0);
        laufen(++lauf);
        EXPECT_EQ(qvx::SafeFile::permissionBits(lokal).value_or(-1), 0600);
        EXPECT_EQ(root.read(QStringLiteral("history/LocalUser.dat")), inhalt);
        auto journal = [this] { return QString::fromUtf8(root.read(QStringLiteral("history/Meldung.log"))); };
        EXPECT_EQ(journal().count(Eintrag.arg(modus, 0, 8)), 1) << journal().toStdString();
        EXPECT_FALSE(journal().contains(QStringLiteral("\"Fehler\""))) << journal().toStdString();
        laufen(++lauf);
        EXPECT_EQ(journal().count(QStringLiteral("war auch für andere lesbar")), 1) << journal().toStdString();
    }
}
