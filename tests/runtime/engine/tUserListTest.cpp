// The runtime users: merging the editor's user file into the runtime's own,
// password hashes, comparisons, deletion, the log-off time and write errors.
#include "PasswortHash.h"
#include "Schreibschutz.h"
#include "TempDir.h"
#include "tUserList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qvx::rt;

namespace {

const QString ProjektDatei = QStringLiteral("projekt/user.dat");
const QString LokaleDatei = QStringLiteral("history/LocalUser.dat");

QByteArray satz(const char *name, const char *passwort, int ebene = 0, bool admin = false)
{
    return QByteArray("-(Benutzer;\"") + name + "\";\"" + passwort + "\";" + QByteArray::number(ebene) + ";7;False;5;" +
           (admin ? "True" : "False") + ")\r\n";
}

class Benutzer : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.useAsRoot();
        QDir().mkpath(root.file(QStringLiteral("history")));
        QDir().mkpath(root.file(QStringLiteral("projekt")));
    }
    std::unique_ptr<tUserList> laden()
    {
        auto liste = std::make_unique<tUserList>();
        liste->Meldung = [this](const QString &kopf, const QString &text) { meldungen << kopf + ": " + text; };
        liste->LoadUserList();
        return liste;
    }
    bool existiert(const QString &datei) const { return QFileInfo::exists(root.file(datei)); }

    TempDir root;
    QStringList meldungen;
};

} // namespace

TEST_F(Benutzer, DownloadedUsersWinAreTakenOverOnceAndStoredHashedOwnerOnly)
{
    root.write(ProjektDatei, satz("A", "1", 3));
    root.write(LokaleDatei, satz("A", "2") + satz("B", "geheim", 7));
    {
        auto liste = laden();
        ASSERT_EQ(liste->NameList(), QStringList({"A", "B"}));
        EXPECT_EQ(liste->GetUser("A")->Ebene, 3);
        EXPECT_TRUE(liste->CheckPasswort("A", "1"));
        EXPECT_FALSE(liste->CheckPasswort("A", "2"));
        EXPECT_TRUE(liste->CheckPasswort("B", "geheim"));
    }
    EXPECT_FALSE(existiert(ProjektDatei));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(root.file(LokaleDatei)).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const QByteArray inhalt = root.read(LokaleDatei);
    EXPECT_FALSE(inhalt.contains("\"1\"")) << inhalt.constData();
    EXPECT_FALSE(inhalt.contains("geheim"));
    EXPECT_EQ(inhalt.count("$argon2id$"), 2);
    EXPECT_TRUE(inhalt.endsWith(")\r\n"));

    auto zweiterStart = laden();
    EXPECT_EQ(zweiterStart->NameList(), QStringList({"A", "B"}));
    EXPECT_TRUE(zweiterStart->CheckPasswort("A", "1"));
    EXPECT_EQ(root.read(LokaleDatei).count("$argon2id$"), 2);
}

TEST_F(Benutzer, AnOlderFileWithPlainPasswordsStillLogsOnAndIsRewrittenHashed)
{
    root.write(LokaleDatei, satz("Meister", "alt;\"\"x"));
    auto liste = laden();
    EXPECT_TRUE(liste->CheckPasswort("Meister", "alt;\"x"));
    EXPECT_FALSE(root.read(LokaleDatei).contains("alt"));
    EXPECT_TRUE(PasswortHash::istHash(liste->GetUser("Meister")->Passwort));
}

TEST_F(Benutzer, NamesAndPasswordsAreComparedWithCase)
{
    root.write(ProjektDatei, satz("Admin", "Demo") + satz("Leer", ""));
    auto liste = laden();
    struct Fall {
        const char *name, *passwort;
        bool passt;
    };
    for (const Fall &f : {Fall{"Admin", "Demo", true}, Fall{"Admin", "demo", false}, Fall{"admin", "Demo", false},
                          Fall{"Leer", "", true}, Fall{"Leer", " ", false}, Fall{"Admin", "", false},
                          Fall{"Niemand", "", false}})
        EXPECT_EQ(liste->CheckPasswort(f.name, f.passwort), f.passt) << f.name << " / " << f.passwort;
}

TEST_F(Benutzer, AStoredFormIsToldApartFromAPlainPassword)
{
    const QString hash = PasswortHash::hashen("x");
    EXPECT_TRUE(PasswortHash::istHash(hash));
    EXPECT_NE(hash, PasswortHash::hashen("x")) << "each hash has its own salt";
    EXPECT_FALSE(PasswortHash::istHash("$argon2id$kein"));
    EXPECT_FALSE(PasswortHash::istHash("geheim"));
    // A plain password that looks like the tag is hashed, not taken as a hash.
    tUserItem b;
    b.SetByText("\"X\";\"$argon2id$kein\";0;0;False;1;False)");
    EXPECT_TRUE(b.PasswortPasst("$argon2id$kein"));
}

TEST_F(Benutzer, LogoutTimeRunsOnTheTick)
{
    root.write(ProjektDatei, satz("A", ""));
    auto liste = laden();
    uint64_t tick = 1'000'000;
    liste->Tick = [&tick] { return tick; };
    EXPECT_EQ(liste->GetLogoutTime(), 0) << "nobody logged on";
    liste->CurrentUser = liste->GetUser("A");
    liste->TriggerLogoutTicker();
    EXPECT_EQ(liste->GetLogoutTime(), 300);
    tick += 301'000;
    EXPECT_EQ(liste->GetLogoutTime(), -1);
}

TEST_F(Benutzer, DurationIsLimitedSoItsMillisecondsFit32Bits)
{
    tUserItem b;
    b.SetByText("\"X\";\"\";0;0;True;99999;False)");
    EXPECT_EQ(b.Dauer, 35791);
}

TEST_F(Benutzer, TheLastAdministratorStaysWhileOthersExist)
{
    root.write(ProjektDatei, satz("Chef", "", 0, true) + satz("B", ""));
    auto liste = laden();
    const QByteArray vorher = root.read(LokaleDatei);
    EXPECT_FALSE(liste->DeleteUser("Chef"));
    EXPECT_EQ(meldungen, QStringList({"Hinweis: Der letzte Runtime-Administrator kann nicht gelöscht werden, solange "
                                      "noch andere Benutzer vorhanden sind !!"}));
    EXPECT_EQ(root.read(LokaleDatei), vorher);
    EXPECT_FALSE(liste->DeleteUser("Niemand"));
    liste->CurrentUser = liste->GetUser("B");
    EXPECT_TRUE(liste->DeleteUser("B"));
    EXPECT_EQ(liste->CurrentUser, nullptr);
    EXPECT_TRUE(liste->DeleteUser("Chef")) << "the only user";
    EXPECT_EQ(liste->Count(), 0);
    EXPECT_TRUE(root.read(LokaleDatei).isEmpty());
}

TEST_F(Benutzer, AddingAnExistingNameAddsNothing)
{
    tUserList liste;
    auto a = std::make_unique<tUserItem>();
    a->Benutzername = "A";
    EXPECT_EQ(liste.Add(std::move(a)), 0);
    auto nochmal = std::make_unique<tUserItem>();
    nochmal->Benutzername = "A";
    EXPECT_EQ(liste.Add(std::move(nochmal)), -1);
    EXPECT_EQ(liste.Count(), 1);
}

TEST_F(Benutzer, ChangePasswordHashesLogsOnAndSaves)
{
    root.write(ProjektDatei, satz("A", "alt"));
    auto liste = laden();
    liste->ChangePassword("A", "neu");
    EXPECT_EQ(liste->CurrentUser, liste->GetUser("A"));
    EXPECT_TRUE(laden()->CheckPasswort("A", "neu"));
    liste->CurrentUser = nullptr;
    liste->ChangePassword("Niemand", "x");
    EXPECT_EQ(liste->CurrentUser, nullptr);
}

TEST_F(Benutzer, AnUnwritableFileIsReportedAndLeftAsItWas)
{
    root.write(LokaleDatei, satz("A", "1"));
    auto liste = laden();
    const QByteArray vorher = root.read(LokaleDatei);
    Schreibschutz schutz(root.file(QStringLiteral("history")));
    liste->ChangePassword("A", "2");
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith("Fehler: Die Benutzerdatei konnte nicht gespeichert werden: "));
    EXPECT_EQ(root.read(LokaleDatei), vorher);
    EXPECT_TRUE(liste->CheckPasswort("A", "2")) << "the list keeps the change";
}

TEST_F(Benutzer, ADamagedFileLoadsWhatItCan)
{
    root.write(LokaleDatei, "Unsinn\r\n" + satz("A", "1") + "-(Benutzer;\"B\";\"2\";zwei)\r\n" + satz("C", "3"));
    auto liste = laden();
    EXPECT_EQ(liste->NameList(), QStringList({"A", "B", "C"}));
    EXPECT_TRUE(liste->CheckPasswort("B", "2"));
    ASSERT_EQ(liste->Lesefehler().size(), 1);
    EXPECT_TRUE(liste->Lesefehler()[0].startsWith("LocalUser.dat, line 3: ")) << liste->Lesefehler()[0].toStdString();
    EXPECT_FALSE(liste->Lesefehler()[0].contains("2\"")) << "no password in a report";
}
