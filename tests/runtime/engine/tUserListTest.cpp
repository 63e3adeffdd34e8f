// The runtime users: merging the editor's user file into the runtime's own,
// password hashes, comparisons, deletion, the log-off time and write errors.
#include "PasswortHash.h"
#include "SafeFile.h"
#include "Schreibschutz.h"
#include "TempDir.h"
#include "tUserList.h"
#include "udeclare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <sys/stat.h>

using namespace qvx::rt;

namespace {

const QString ProjektDatei = QStringLiteral("projekt/user.dat");
const QString LokaleDatei = QStringLiteral("history/LocalUser.dat");

// Builds one record with its line end: satz("A", "1", 3) gives
// -(Benutzer;"A";"1";3;7;False;5;False). The fields are name, password, level, number, automatic
// log-off, minutes and administrator. Name and password go in as they are, so a caller who wants a
// quote inside them has to double it.
QByteArray satz(const char *name, const char *passwort, int ebene = 0, bool admin = false)
{
    return QByteArray("-(Benutzer;\"") + name + "\";\"" + passwort + "\";" + QByteArray::number(ebene) + ";7;False;5;" +
           (admin ? "True" : "False") + ")\r\n";
}

class Benutzer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both folders are made up front so that a test can put a file, a link or a FIFO straight
        // into either of them.
        root.useAsRoot();
        QDir().mkpath(root.file(QStringLiteral("history")));
        QDir().mkpath(root.file(QStringLiteral("projekt")));
    }
    // Stands for one program start: a new list that knows only what the files hold. The message
    // hook is set before loading so that messages raised by the load itself are caught too. It
    // captures the fixture, so the list must not outlive the test.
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
    // A stands in both files with different passwords and B only in the runtime's own, so the
    // merge has to prefer the download for A and still keep B.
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
    // Removing the download is what makes the takeover happen once. If it stayed, the next start
    // would merge it again and undo password changes made at runtime.
    EXPECT_FALSE(existiert(ProjektDatei));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(root.file(LokaleDatei)).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const QByteArray inhalt = root.read(LokaleDatei);
    // Searched with its quotes, because a bare 1 could also turn up inside a hash or another
    // field.
    EXPECT_FALSE(inhalt.contains("\"1\"")) << inhalt.constData();
    EXPECT_FALSE(inhalt.contains("geheim"));
    EXPECT_EQ(inhalt.count("$argon2id$"), 2);
    EXPECT_TRUE(inhalt.endsWith(")\r\n"));

    // Now only the own file is left to read. A's password still fits, so the stored hash was
    // recognised as one and not hashed a second time.
    auto zweiterStart = laden();
    EXPECT_EQ(zweiterStart->NameList(), QStringList({"A", "B"}));
    EXPECT_TRUE(zweiterStart->CheckPasswort("A", "1"));
    EXPECT_EQ(root.read(LokaleDatei).count("$argon2id$"), 2);
}

TEST_F(Benutzer, AnOlderFileWithPlainPasswordsStillLogsOnAndIsRewrittenHashed)
{
    // Inside quotes a semicolon separates nothing and a doubled quote stands for one, so the
    // stored alt;""x is the password alt;"x.
    root.write(LokaleDatei, satz("Meister", "alt;\"\"x"));
    auto liste = laden();
    EXPECT_TRUE(liste->CheckPasswort("Meister", "alt;\"x"));
    // Nothing was saved by the test: loading alone has already replaced the plain password in the
    // file.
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
    // The user with an empty password gets in with exactly that and not with a blank, whereas an
    // empty password does not open Admin and does not make the unknown name a user.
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
    EXPECT_FALSE(PasswortHash::istHash("geheim"));
    EXPECT_EQ(PasswortHash::form("geheim"), PasswortHash::Form::Klartext);
    // Starting with "$" is not enough: without a second "$" closing the method's name the text
    // still counts as a plain password.
    EXPECT_EQ(PasswortHash::form("$ohne Abschluss"), PasswortHash::Form::Klartext);
    // Texts of the hash form that are not ours are no plain passwords either.
    QString andereKosten = hash;
    // In an argon2 hash m is the memory in KiB and t the number of passes. These values ask for 4
    // GiB and over four billion passes, so a check that really ran them would not come back in any
    // useful time; the form has to be refused from its text.
    andereKosten.replace(QRegularExpression("m=\\d+,t=\\d+"), "m=4194304,t=4294967295");
    QString anderesVerfahren = hash;
    anderesVerfahren.replace("$argon2id$", "$argon2i$");
    // The list covers a method name with nothing usable behind it, changed costs, another argon2
    // variant, one character too many behind a good hash, and two other hash families.
    for (const QString &fremd : {QString("$argon2id$kein"), andereKosten, anderesVerfahren, hash + "A",
                                 QString("$2y$10$abcdefghijklmnopqrstuv"), QString("$6$salz$hash")}) {
        EXPECT_FALSE(PasswortHash::istHash(fremd)) << fremd.toStdString();
        EXPECT_EQ(PasswortHash::form(fremd), PasswortHash::Form::Fremd) << fremd.toStdString();
        // The text is checked against itself, which would succeed if a foreign form were ever
        // compared as a plain password.
        EXPECT_FALSE(PasswortHash::pruefen(fremd, fremd));
        tUserItem b;
        // SetByText takes the record from behind its tag and returns an error text, empty on
        // success. A foreign hash is therefore no parse error; the user exists but cannot log on.
        ASSERT_TRUE(b.SetByText("\"X\";" + text_quoten(fremd) + ";0;0;False;1;False)").isEmpty());
        EXPECT_TRUE(b.PasswortUnbrauchbar());
        EXPECT_EQ(b.Passwort, fremd) << "kept as it stands";
        EXPECT_FALSE(b.PasswortPasst(fremd)) << "never taken as a plain password";
        EXPECT_FALSE(b.PasswortPasst(""));
    }
}

// Damaged or foreign lines between good ones, in either user file: none makes
// a user that can log on, each is reported with its line, the good ones load.
struct Zeilenfall {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char *name;
    QByteArray zeile;
    const char *bericht;  // what the report of the line says
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter; without it the output would be a dump of the object's bytes.
void PrintTo(const Zeilenfall &fall, std::ostream *os)
{
    *os << fall.name;
}

// The parameter is a pair of the damaged line and the user file it is written to, so the same
// damage can be tried in both files.
class BeschaedigteZeilen : public ::testing::TestWithParam<std::tuple<Zeilenfall, const char *>> {};

TEST_P(BeschaedigteZeilen, MakeNoUserThatCanLogOnAndAreReportedWithTheirLine)
{
    const auto &[fall, datei] = GetParam();
    // The suite does not derive from the Benutzer fixture, so it sets up its own root and folders.
    TempDir root;
    root.useAsRoot();
    QDir().mkpath(root.file("history"));
    QDir().mkpath(root.file("projekt"));
    // A blank line 2 is no damage; the case is line 3.
    root.write(QString(datei), satz("Gut", "1") + "\r\n" + fall.zeile + "\r\n" + satz("Auch", "2"));
    tUserList liste;
    liste.LoadUserList();
    EXPECT_TRUE(liste.CheckPasswort("Gut", "1"));
    EXPECT_TRUE(liste.CheckPasswort("Auch", "2"));
    // The empty password would fit if a record cut short had become a user with default fields,
    // and "geheim" is the password most of the lines carry.
    for (const char *versuch : {"", "b", "geheim"})
        EXPECT_FALSE(liste.CheckPasswort("b", versuch)) << versuch;
    const QString name = QFileInfo(datei).fileName();
    // Exactly one report: neither the good lines nor the blank one may add to it, though the blank
    // line still counts in the numbering.
    ASSERT_EQ(liste.Lesefehler().size(), 1) << liste.Lesefehler().join('\n').toStdString();
    const QString bericht = liste.Lesefehler()[0];
    EXPECT_TRUE(bericht.startsWith(name + ", line 3: ")) << bericht.toStdString();
    EXPECT_TRUE(bericht.contains(fall.bericht)) << bericht.toStdString();
    EXPECT_FALSE(bericht.contains("geheim")) << "no password in a report";
    // What is stored afterwards logs nobody on as "b" either.
    tUserList wieder;
    // Loads again from whatever the first load left on disk, so a damaged record that had been
    // stored in a repaired form would show up here.
    wieder.LoadUserList();
    EXPECT_FALSE(wieder.CheckPasswort("b", ""));
    EXPECT_TRUE(wieder.CheckPasswort("Gut", "1"));
}

// Has the outline of an argon2id hash but asks for costs the runtime does not use. It must stay
// defined above the tables that build lines from it, because objects in one source file are
// initialised in the order of their definition.
const QByteArray FremderHash = "$argon2id$v=19$m=4194304,t=4294967295,p=1$c2FsenNhbHpzYWx6c2Fseg$"
                               "aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g";

// The numeric rows keep a value from being rounded, cut or wrapped into a valid one: 0.5, 5e-1 and
// -0.4 could all end up as level 0, and 65536 would be 0 in 16 bits. Level 0 to 25 and 0 to 65535
// for number and minutes are the accepted ranges. In the last row the name is "Gut", so there it
// is the first user's password, still "1", that shows the second record was skipped.
const Zeilenfall Zeilenfaelle[] = {
    {"cut_after_the_name", "-(Benutzer;\"b\"", "no closing parenthesis"},
    {"cut_after_the_password", "-(Benutzer;\"b\";\"geheim\"", "no closing parenthesis"},
    {"cut_before_the_parenthesis", "-(Benutzer;\"b\";\"geheim\";0;1;False;5;True", "no closing parenthesis"},
    {"closed_after_the_name", "-(Benutzer;\"b\")", "field 2 (Passwort) is missing"},
    {"level_not_a_number", "-(Benutzer;\"b\";\"geheim\";null;1;False;5;True)", "field 3 (Ebene) is not a number"},
    {"level_with_a_suffix", "-(Benutzer;\"b\";\"geheim\";1x;1;False;5;True)", "field 3 (Ebene) is not a number"},
    {"level_a_fraction", "-(Benutzer;\"b\";\"geheim\";0.5;1;False;5;True)", "field 3 (Ebene) is not a whole number"},
    {"level_with_an_exponent", "-(Benutzer;\"b\";\"geheim\";5e-1;1;False;5;True)",
     "field 3 (Ebene) is not a whole number"},
    {"level_a_negative_fraction", "-(Benutzer;\"b\";\"geheim\";-0.4;1;False;5;True)",
     "field 3 (Ebene) is not a whole number"},
    {"number_a_fraction", "-(Benutzer;\"b\";\"geheim\";0;1.5;False;5;True)", "field 4 (Kennung) is not a whole number"},
    {"level_four_and_a_half", "-(Benutzer;\"b\";\"geheim\";4.5;1;False;5;True)", "field 3 (Ebene) is not a whole number"},
    {"level_negative", "-(Benutzer;\"b\";\"geheim\";-1;1;False;5;True)",
     "field 3 (Ebene) is not a whole number from 0 to 25: \"-1\""},
    {"level_above_25", "-(Benutzer;\"b\";\"geheim\";26;1;False;5;True)", "field 3 (Ebene) is not a whole number from 0 to 25"},
    {"number_beyond_16_bits", "-(Benutzer;\"b\";\"geheim\";0;65536;False;5;True)",
     "field 4 (Kennung) is not a whole number from 0 to 65535"},
    {"number_negative", "-(Benutzer;\"b\";\"geheim\";0;-1;False;5;True)", "field 4 (Kennung) is not a whole number"},
    {"duration_a_fraction", "-(Benutzer;\"b\";\"geheim\";0;1;True;1.5;True)", "field 6 (Dauer) is not a whole number"},
    {"duration_beyond_16_bits", "-(Benutzer;\"b\";\"geheim\";0;1;True;99999;True)",
     "field 6 (Dauer) is not a whole number from 0 to 65535"},
    {"flag_not_a_boolean", "-(Benutzer;\"b\";\"geheim\";0;1;Ja;5;True)", "field 5 (AutoLogout)"},
    {"name_not_quoted", "-(Benutzer;b;\"geheim\";0;1;False;5;True)", "field 1 (Benutzername)"},
    {"without_the_tag", "(Benutzer \"b\";\"geheim\";0;1;False;5;True)", "no user record"},
    {"two_records_on_one_line", "-(Benutzer;\"b\";\"geheim\";0;1;False;5;True)-(Benutzer;\"c\";\"x\";5;2;False;5;False)",
     "text follows the record's closing parenthesis"},
    {"two_records_apart_by_blanks", "-(Benutzer;\"b\";\"geheim\";0;1;False;5;True)  -(Benutzer;\"c\";\"x\";5;2;False;5;True)",
     "text follows the record's closing parenthesis"},
    {"eight_fields", "-(Benutzer;\"b\";\"geheim\";0;1;False;5;True;7)", "more than 7 fields"},
    {"an_empty_eighth_field", "-(Benutzer;\"b\";\"geheim\";0;1;False;5;True;)", "more than 7 fields"},
    {"a_second_user_of_a_name", "-(Benutzer;\"Gut\";\"geheim\";0;1;False;5;True)",
     "a second user named \"Gut\" (the first is on line 1); the line is skipped"},
};

// Only the runtime's own file holds stored hashes; in the editor's file
// every password is a plain one (see below).
const Zeilenfall Hashfaelle[] = {
    {"foreign_cost", "-(Benutzer;\"b\";\"" + FremderHash + "\";0;1;False;5;True)", "hash of a form"},
    {"malformed_hash", "-(Benutzer;\"b\";\"$argon2id$kaputt\";0;1;False;5;True)", "hash of a form"},
};

// Runs each line once in the download and once in the own file, since both are to be read by the
// same strict rules.
INSTANTIATE_TEST_SUITE_P(Benutzer, BeschaedigteZeilen,
                         ::testing::Combine(::testing::ValuesIn(Zeilenfaelle),
                                            ::testing::Values("projekt/user.dat", "history/LocalUser.dat")),
                         [](const auto &info) {
                             // The suffix keeps the names apart; GoogleTest rejects two tests of
                             // one suite with the same name, and each case occurs once per file.
                             return std::string(std::get<0>(info.param).name) +
                                    (QByteArray(std::get<1>(info.param)).startsWith("projekt") ? "_download"
                                                                                              : "_local");
                         });
// Kept out of the combination above, because the same lines in the download would make users with
// odd but valid plain passwords.
INSTANTIATE_TEST_SUITE_P(Hashes, BeschaedigteZeilen,
                         ::testing::Combine(::testing::ValuesIn(Hashfaelle), ::testing::Values("history/LocalUser.dat")),
                         [](const auto &info) { return std::string(std::get<0>(info.param).name) + "_local"; });

// The editor writes plain passwords into its file, whatever they look like:
// one of the form "$x$..." logs on with exactly that text, and the own file
// holds a hash of it.
TEST_F(Benutzer, PasswordsOfTheDownloadedFileArePlainWhateverTheyLookLike)
{
    // A real hash of "anders" serves as the plain password of user C. The user must then type the
    // whole hash text, and "anders" must not work.
    const QString hash = PasswortHash::hashen("anders");
    const QByteArray wieHash = hash.toLatin1();
    // As the editor writes them: quoted, a "/" of the text doubled.
    const auto quotiert = [](const char *name, const QString &passwort) {
        // Latin-1 is enough for the passwords here, which consist of ASCII characters.
        return QByteArray("-(Benutzer;\"") + name + "\";" + text_quoten(passwort).toLatin1() + ";0;7;False;5;False)\r\n";
    };
    root.write(ProjektDatei, quotiert("A", "$x$abc") + quotiert("B", "$6$salz/hash") + quotiert("C", hash) +
                                 quotiert("D", QString::fromLatin1(FremderHash)));
    auto liste = laden();
    EXPECT_TRUE(liste->Lesefehler().isEmpty()) << liste->Lesefehler().join('\n').toStdString();
    EXPECT_TRUE(liste->CheckPasswort("A", "$x$abc"));
    EXPECT_TRUE(liste->CheckPasswort("B", "$6$salz/hash"));
    // Together with the next check this tells the two readings apart: taken as a stored hash, the
    // file's text would accept "anders" and refuse itself.
    EXPECT_TRUE(liste->CheckPasswort("C", hash));
    EXPECT_FALSE(liste->CheckPasswort("C", "anders"));
    EXPECT_TRUE(liste->CheckPasswort("D", QString::fromLatin1(FremderHash)));
    EXPECT_FALSE(existiert(ProjektDatei));
    const QByteArray lokal = root.read(LokaleDatei);
    // The hash text of C must be gone as well. Its presence would mean it was stored as it came,
    // and the next start would then read it as a hash of "anders".
    EXPECT_FALSE(lokal.contains("$x$abc") || lokal.contains("$6$") || lokal.contains(wieHash)) << lokal.constData();
    // This time the passwords come from the own file, where they are read as stored hashes, so the
    // check shows that the kind was settled correctly at the takeover.
    auto zweiterStart = laden();
    EXPECT_TRUE(zweiterStart->CheckPasswort("A", "$x$abc"));
    EXPECT_TRUE(zweiterStart->CheckPasswort("C", hash));
}

// User files that are there but cannot be used are kept exactly as they
// are, and the list is no "project without users" then: nobody gets in
// without a valid log-on. Only without any user file, or with an own file
// that holds no user, is it one.
TEST_F(Benutzer, UserFilesThatCannotBeUsedAreKeptAndLeaveNoProjectWithoutUsers)
{
    struct Fall {
        const char *name;
        // A default-made QByteArray is null and stands for no file, whereas QByteArray("") is
        // empty but not null and stands for a file of zero bytes. The last two rows depend on this
        // difference, so the code below asks isNull() and not isEmpty().
        QByteArray download, lokal;  // empty: no such file
        bool ohneBenutzer;
        bool adminGesperrt;  // the reason says the menu stays locked
    };
    const QByteArray gut = satz("Chef", "1", 0, true);
    // chopped(2) takes the line end off a record, which puts two records on one line; the whole
    // line is then refused, the first user included. The rows marked as not locked still have an
    // administrator from a sound line, in the same file or in the other one.
    const Fall faelle[] = {
        {"a downloaded line cut before the parenthesis", "-(Benutzer;\"Chef\";\"1\";0;7;False;5;True\r\n", {}, false,
         true},
        {"a downloaded file cut in the tag", "-(Benut", {}, false, true},
        {"a downloaded file of blank lines", "\r\n\r\n", {}, false, true},
        {"a downloaded level 0.5", "-(Benutzer;\"Chef\";\"1\";0.5;7;False;5;True)\r\n", {}, false, true},
        {"a damaged own file", {}, "-(Benutzer;\"Chef\";\"1\";0;7", false, true},
        {"a damaged download over a good own file", "-(Benutzer;\"Neu\";\"2\"", gut, false, false},
        {"a good download beside a damaged own line", gut, satz("Alt", "2") + "-(Benutzer;\"X\"", false, false},
        {"a downloaded line of two users, the administrator second",
         satz("Bediener", "1", 5).chopped(2) + satz("Chef", "2", 0, true), {}, false, true},
        {"a downloaded user with eight fields", "-(Benutzer;\"Chef\";\"1\";0;7;False;5;True;False)\r\n", {}, false,
         true},
        {"an own line of two users", {}, satz("Bediener", "1", 5).chopped(2) + satz("Chef", "2", 0, true), false, true},
        {"an own file of blank lines", {}, "\r\n", false, true},
        {"an own file of blanks", {}, "   ", false, true},
        {"a downloaded second user of a name, the administrator second", satz("Chef", "1", 5) + satz("Chef", "2", 0, true),
         {}, false, true},
        {"an own second user of a name", {}, satz("Chef", "1", 0, true) + satz("Chef", "2", 5), false, false},
        {"an own second user of a name the download replaces", gut, satz("Chef", "2") + satz("Chef", "3"), false,
         false},
        {"an own line of two users, the first replaced by the download", satz("Bediener", "3", 5),
         satz("Bediener", "1", 5).chopped(2) + satz("Chef", "2", 0, true), false, true},
        {"no user files", {}, {}, true, false},
        {"an empty own file, as the last deletion leaves it", {}, QByteArray(""), true, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases share one root, so files kept by the previous case have to go first.
        QFile::remove(root.file(ProjektDatei));
        QFile::remove(root.file(LokaleDatei));
        if (!f.download.isNull())
            root.write(ProjektDatei, f.download);
        if (!f.lokal.isNull())
            root.write(LokaleDatei, f.lokal);
        auto liste = laden();
        EXPECT_EQ(liste->OhneBenutzer(), f.ohneBenutzer);
        // The reason for holding back is empty exactly when the list is a project without users,
        // so one value can be tested against the other.
        EXPECT_EQ(liste->Zurueckgehalten().isEmpty(), f.ohneBenutzer) << liste->Zurueckgehalten().toStdString();
        EXPECT_EQ(liste->Zurueckgehalten().contains("menu stays locked"), f.adminGesperrt);
        if (!f.ohneBenutzer) {
            EXPECT_FALSE(liste->Lesefehler().isEmpty());
        }
        // Covers both directions: a file that was there is not removed, and one that was not there
        // is not created, which rules out a half-done takeover.
        EXPECT_EQ(existiert(ProjektDatei), !f.download.isNull());
        EXPECT_EQ(existiert(LokaleDatei), !f.lokal.isNull());
        if (!f.download.isNull()) {
            EXPECT_EQ(root.read(ProjektDatei), f.download);
        }
        if (!f.lokal.isNull()) {
            EXPECT_EQ(root.read(LokaleDatei), f.lokal);
        }
        // Unusable files are reported through Lesefehler and Zurueckgehalten, not through the
        // message hook.
        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('\n').toStdString();
    }
}

// A second user of a name in one file: the first stays as the only user of
// that name, the second is reported with both lines and never logs on.
// Names count with case, as at the log-on: "chef" is a user of its own.
TEST_F(Benutzer, ASecondUserOfANameIsReportedAndNamesCountWithCase)
{
    struct Fall {
        const char *name;
        QString datei;
        QByteArray inhalt;
        QStringList namen;
        const char *bericht;  // empty: no report, the file is taken over
    };
    const Fall faelle[] = {
        {"downloaded", ProjektDatei, satz("Chef", "1", 0, true) + satz("B", "2") + "\r\n" + satz("Chef", "3", 5),
         {"Chef", "B"}, "user.dat, line 4: a second user named \"Chef\" (the first is on line 1)"},
        {"own", LokaleDatei, satz("B", "2") + satz("Chef", "1", 0, true) + satz("Chef", "3", 5), {"B", "Chef"},
         "LocalUser.dat, line 3: a second user named \"Chef\" (the first is on line 2)"},
        {"downloaded, other case", ProjektDatei, satz("Chef", "1", 0, true) + satz("chef", "3", 5), {"Chef", "chef"},
         ""},
        {"own, other case", LokaleDatei, satz("Chef", "1", 0, true) + satz("CHEF", "3", 5), {"Chef", "CHEF"}, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(root.file(ProjektDatei));
        QFile::remove(root.file(LokaleDatei));
        root.write(f.datei, f.inhalt);
        auto liste = laden();
        EXPECT_EQ(liste->NameList(), f.namen);
        EXPECT_TRUE(liste->CheckPasswort("Chef", "1"));
        EXPECT_FALSE(liste->CheckPasswort("Chef", "3"));
        // Level and rights must also come from the first record, not only the password: the second
        // Chef has level 5 and is no administrator.
        EXPECT_EQ(liste->GetUser("Chef")->Ebene, 0);
        EXPECT_TRUE(liste->GetUser("Chef")->Admin);
        EXPECT_FALSE(liste->OhneBenutzer());
        // Only the rows with a duplicate expect a report; the test adds the common ending of the
        // message itself.
        if (*f.bericht) {
            EXPECT_EQ(liste->Lesefehler(), QStringList({QString(f.bericht) + "; the line is skipped"}));
            EXPECT_FALSE(liste->Zurueckgehalten().isEmpty());
            EXPECT_EQ(root.read(f.datei), f.inhalt) << "kept byte for byte";
            // For a damaged download the own file must not appear. In the other row the own file
            // is the input and is of course still there.
            EXPECT_EQ(existiert(LokaleDatei), f.datei == LokaleDatei) << "no own file written";
        } else {
            EXPECT_TRUE(liste->Lesefehler().isEmpty()) << liste->Lesefehler().join('\n').toStdString();
            EXPECT_TRUE(liste->Zurueckgehalten().isEmpty());
            EXPECT_FALSE(existiert(ProjektDatei));
            // Read back by a new list, after the download is gone, so both spellings must have
            // reached the own file.
            EXPECT_EQ(laden()->NameList(), f.namen) << "both stored";
        }
    }
}

TEST_F(Benutzer, AUserWithAForeignHashStaysListedAndANewPasswordMakesItUsable)
{
    root.write(LokaleDatei, "-(Benutzer;\"b\";\"" + FremderHash + "\";3;1;False;5;True)\r\n");
    auto liste = laden();
    ASSERT_EQ(liste->NameList(), QStringList({"b"}));
    // The name stays in the list although its line was reported, so that an administrator can
    // still pick the user and give a new password.
    EXPECT_TRUE(liste->GetUser("b")->PasswortUnbrauchbar());
    liste->ChangePassword("b", "neu");
    // A new list reads the file, so the change must have replaced the foreign hash on disk and not
    // only in memory, even though the load had reported that line.
    EXPECT_TRUE(laden()->CheckPasswort("b", "neu"));
}

TEST_F(Benutzer, LogoutTimeRunsOnTheTick)
{
    root.write(ProjektDatei, satz("A", ""));
    auto liste = laden();
    uint64_t tick = 1'000'000;
    // The clock is a variable captured by reference, so the test moves time forward by adding to
    // it, without waiting.
    liste->Tick = [&tick] { return tick; };
    EXPECT_EQ(liste->GetLogoutTime(), 0) << "nobody logged on";
    liste->CurrentUser = liste->GetUser("A");
    liste->TriggerLogoutTicker();
    // The record says 5 minutes, which gives 300 seconds. Its automatic log-off is False, so the
    // time is counted whether or not that flag is set.
    EXPECT_EQ(liste->GetLogoutTime(), 300);
    // 301,000 ms is one second more than the 300 granted; -1 then means run out, as opposed to 0
    // for nobody logged on.
    tick += 301'000;
    EXPECT_EQ(liste->GetLogoutTime(), -1);
}

TEST_F(Benutzer, TheLogoffMinutesAreKeptAsWrittenUpTo65535)
{
    tUserItem b;
    b.SetByText("\"X\";\"\";0;0;True;65535;False)");
    EXPECT_EQ(b.Dauer, 65535);
    tUserItem zuViel;
    // One more than the largest value has to fail with a text. Kept in 16 bits it would turn into
    // 0 minutes.
    EXPECT_FALSE(zuViel.SetByText("\"X\";\"\";0;0;True;65536;False)").isEmpty());

    root.write(ProjektDatei, "-(Benutzer;\"Lang\";\"p\";0;1;True;65535;False)\r\n");
    auto liste = laden();
    EXPECT_TRUE(liste->Lesefehler().isEmpty()) << liste->Lesefehler().join("; ").toStdString();
    EXPECT_TRUE(root.read(LokaleDatei).contains(";True;65535;False)")) << root.read(LokaleDatei).constData();
    EXPECT_EQ(laden()->GetUser("Lang")->Dauer, 65535) << "and so it reads back";

    // Its milliseconds are far beyond 32 bits: the log-off comes after them.
    uint64_t tick = 5'000'000'000ull;
    liste->Tick = [&tick] { return tick; };
    liste->CurrentUser = liste->GetUser("Lang");
    liste->TriggerLogoutTicker();
    EXPECT_EQ(liste->GetLogoutTime(), 65535 * 60);
    // Stops 1,000 ms before the end, leaving 1 second; the 2,000 ms added afterwards pass the end
    // by one second.
    tick += 65535ull * 60000 - 1000;
    EXPECT_EQ(liste->GetLogoutTime(), 1);
    tick += 2000;
    EXPECT_EQ(liste->GetLogoutTime(), -1);
}

TEST_F(Benutzer, AByteOrderMarkInFrontIsReadPast)
{
    // These three bytes are the UTF-8 byte order mark. Left in place they would stand before the
    // first tag, and the first record would no longer be recognised.
    const QByteArray bom("\xEF\xBB\xBF");
    for (const QString &datei : {ProjektDatei, LokaleDatei}) {
        SCOPED_TRACE(datei.toStdString());
        QFile::remove(root.file(ProjektDatei));
        QFile::remove(root.file(LokaleDatei));
        // The editor that put the mark there wrote its text as UTF-8.
        root.write(datei, bom + satz("Jürgen", "1") + satz("B", "2"));
        auto liste = laden();
        EXPECT_TRUE(liste->Lesefehler().isEmpty()) << liste->Lesefehler().join("; ").toStdString();
        EXPECT_EQ(liste->NameList(), QStringList({QString::fromUtf8("Jürgen"), "B"}));
        EXPECT_TRUE(liste->CheckPasswort(QString::fromUtf8("Jürgen"), "1"));
    }
    // A mark before text that is no UTF-8 leaves the code page as it was.
    QFile::remove(root.file(LokaleDatei));
    // The byte FC followed by r is not valid UTF-8 but is ü in Windows-1252. So the mark alone
    // does not decide the encoding; the text behind it has to fit.
    root.write(ProjektDatei, bom + QByteArray("-(Benutzer;\"J\xfcrgen\";\"1\";0;7;False;5;False)\r\n"));
    EXPECT_EQ(laden()->NameList(), QStringList({QString::fromUtf8("Jürgen")}));
}

// The user files hold Windows-1252: a name of UTF-8 text after a mark that
// it cannot hold is not taken over under another name.
TEST_F(Benutzer, ANameTheUserFileCannotHoldIsSkippedAndTheFilesKept)
{
    const QByteArray bom("\xEF\xBB\xBF");
    for (const QString &datei : {ProjektDatei, LokaleDatei}) {
        SCOPED_TRACE(datei.toStdString());
        QFile::remove(root.file(ProjektDatei));
        QFile::remove(root.file(LokaleDatei));
        // C5 81 is Ł in UTF-8, a letter Windows-1252 does not have. Writing it there would need a
        // substitute, and the user would come back under a name nobody gave.
        const QByteArray inhalt = bom + satz("\xC5\x81ukasz", "1", 0, true) + satz("B", "2", 0, true);
        root.write(datei, inhalt);
        auto liste = laden();
        // Only the first record is refused. The sound one next to it still loads, as B in the list
        // shows.
        ASSERT_EQ(liste->Lesefehler().size(), 1);
        EXPECT_TRUE(liste->Lesefehler().first().contains(", line 1: ")) << liste->Lesefehler().first().toStdString();
        EXPECT_TRUE(liste->Lesefehler().first().contains(QString::fromUtf8("\"Łukasz\"")))
            << liste->Lesefehler().first().toStdString();
        EXPECT_EQ(liste->NameList(), QStringList({"B"}));
        EXPECT_EQ(root.read(datei), inhalt);
        // The other file must not appear: a download is not taken over while one of its users
        // would be lost.
        EXPECT_EQ(existiert(datei == ProjektDatei ? LokaleDatei : ProjektDatei), false);
    }
}

TEST_F(Benutzer, TheLastAdministratorStaysWhileOthersExist)
{
    root.write(ProjektDatei, satz("Chef", "", 0, true) + satz("B", ""));
    auto liste = laden();
    // Read after the load, which has already written the own file, so the comparison below sees
    // only what the refused deletion does.
    const QByteArray vorher = root.read(LokaleDatei);
    EXPECT_FALSE(liste->DeleteUser("Chef"));
    EXPECT_EQ(meldungen, QStringList({"Hinweis: Der letzte Runtime-Administrator kann nicht gelöscht werden, solange "
                                      "noch andere Benutzer vorhanden sind !!"}));
    EXPECT_EQ(root.read(LokaleDatei), vorher);
    // An unknown name also gives false but adds no message, so the caller cannot tell the two
    // refusals apart by the result alone.
    EXPECT_FALSE(liste->DeleteUser("Niemand"));
    liste->CurrentUser = liste->GetUser("B");
    EXPECT_TRUE(liste->DeleteUser("B"));
    // The list owns its users, so the pointer to the logged-on one has to be cleared with the
    // deletion or it would point to freed memory.
    EXPECT_EQ(liste->CurrentUser, nullptr);
    // The rule protects the last administrator only while others remain. Chef could not be deleted
    // above and can be now that B is gone.
    EXPECT_TRUE(liste->DeleteUser("Chef")) << "the only user";
    EXPECT_EQ(liste->Count(), 0);
    // Deleting the last user leaves an empty own file, which the next load takes as a project
    // without users.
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
    // The result is the index of the new user, and -1 when the name is taken; the first user stays
    // in place and is not replaced.
    EXPECT_EQ(liste.Add(std::move(nochmal)), -1);
    EXPECT_EQ(liste.Count(), 1);
}

TEST_F(Benutzer, ChangePasswordHashesLogsOnAndSaves)
{
    root.write(ProjektDatei, satz("A", "alt"));
    auto liste = laden();
    liste->ChangePassword("A", "neu");
    EXPECT_EQ(liste->CurrentUser, liste->GetUser("A"));
    // Checked through a second list, which can know the new password only from the file.
    EXPECT_TRUE(laden()->CheckPasswort("A", "neu"));
    // The first change logged A on, so this has to be reset, or the check after the unknown name
    // could not show that nobody was logged on.
    liste->CurrentUser = nullptr;
    liste->ChangePassword("Niemand", "x");
    EXPECT_EQ(liste->CurrentUser, nullptr);
}

TEST_F(Benutzer, AnUnwritableFileIsReportedAndLeftAsItWas)
{
    root.write(LokaleDatei, satz("A", "1"));
    auto liste = laden();
    // The load has already turned the plain password into a hash and saved it, so these bytes, not
    // the ones the test wrote, are the state to keep.
    const QByteArray vorher = root.read(LokaleDatei);
    // Must come after the load, which still has to write. The protection is put on the folder and
    // is still in force while the password changes.
    Schreibschutz schutz(root.file(QStringLiteral("history")));
    liste->ChangePassword("A", "2");
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith("Fehler: Die Benutzerdatei konnte nicht gespeichert werden: "));
    EXPECT_EQ(root.read(LokaleDatei), vorher);
    // Memory and file differ from here on: the new password works until the program ends, and the
    // file still holds the old one.
    EXPECT_TRUE(liste->CheckPasswort("A", "2")) << "the list keeps the change";
}

TEST_F(Benutzer, ADamagedFileLoadsWhatItCan)
{
    root.write(LokaleDatei, "Unsinn\r\n" + satz("A", "1") + "-(Benutzer;\"B\";\"2\";zwei)\r\n" + satz("C", "3"));
    auto liste = laden();
    EXPECT_EQ(liste->NameList(), QStringList({"A", "C"}));
    EXPECT_FALSE(liste->CheckPasswort("B", "2"));
    ASSERT_EQ(liste->Lesefehler().size(), 2);
    EXPECT_TRUE(liste->Lesefehler()[0].startsWith("LocalUser.dat, line 1: no user record"));
    EXPECT_TRUE(liste->Lesefehler()[1].startsWith("LocalUser.dat, line 3: ")) << liste->Lesefehler()[1].toStdString();
    // The password of B is 2, and a report that quoted its field would contain it followed by a
    // quote.
    EXPECT_FALSE(liste->Lesefehler()[1].contains("2\"")) << "no password in a report";
}

TEST_F(Benutzer, AddMakesNoUserOfADamagedRecord)
{
    tUserList liste;
    // The text starts behind the record's tag, as for SetByText. It lacks both the other fields
    // and the closing parenthesis.
    EXPECT_EQ(liste.Add(QString("\"b\"")), -1);
    // Index 0 shows that the refused record left no entry behind, not even an empty one.
    EXPECT_EQ(liste.Add(QString("\"b\";\"x\";0;1;False;5;True)")), 0);
    EXPECT_EQ(liste.NameList(), QStringList({"b"}));
}

// A user file that is a FIFO, or a link to a file out of its folder, is
// neither read nor written and never blocks; the downloaded one stays.
TEST_F(Benutzer, UserFilesBehindOutsideLinksOrFifosAreRefused)
{
    TempDir draussen;
    // The outside file holds a valid record, so the user would appear in the list if the link were
    // followed.
    const QString fremd = draussen.write("users.txt", satz("Fremd", "x"));
    const QString local = root.file(LokaleDatei);
    struct Fall {
        const char *name;
        QString pfad;
        bool fifo;
    };
    for (const Fall &f : {Fall{"download link", root.file(ProjektDatei), false},
                          Fall{"download fifo", root.file(ProjektDatei), true},
                          Fall{"local link", local, false}, Fall{"local fifo", local, true}}) {
        SCOPED_TRACE(f.name);
        QFile::remove(root.file(ProjektDatei));
        QFile::remove(local);
        // The file that is not under test gets one good user, which shows that refusing one file
        // does not stop the other from loading.
        if (f.pfad == local)
            root.write(ProjektDatei, satz("Neu", "1"));
        else
            root.write(LokaleDatei, satz("Alt", "2"));
        // Opening a FIFO for reading normally waits until someone opens it for writing. Nobody
        // does here, so a load that opened it like a file would hang the test instead of failing
        // it.
        ASSERT_TRUE(f.fifo ? ::mkfifo(QFile::encodeName(f.pfad).constData(), 0600) == 0
                           : QFile::link(fremd, f.pfad));
        auto liste = laden();
        EXPECT_FALSE(liste->ExistsUser("Fremd"));
        ASSERT_EQ(liste->Lesefehler().size(), 1);
        EXPECT_TRUE(liste->Lesefehler()[0].contains("is no regular file of the folder"))
            << liste->Lesefehler()[0].toStdString();
        // Guards the writing side: saving through the link would have overwritten a file outside
        // the root.
        EXPECT_EQ(draussen.read("users.txt"), satz("Fremd", "x")) << "the outside file is unchanged";
        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('\n').toStdString();
        if (f.pfad == local) {
            EXPECT_TRUE(liste->CheckPasswort("Neu", "1"));
            // With the own file refused there is nowhere to store the users, so removing the
            // download would lose them at the next start.
            EXPECT_TRUE(existiert(ProjektDatei)) << "not taken over while the own file is refused";
        } else {
            EXPECT_TRUE(liste->CheckPasswort("Alt", "2"));
        }
    }
}

// The log-on number tells one log-on from the next: it changes with another
// user's log-on, a log-off and deleting the logged-on user, not with the
// same user logging on again while logged on, nor with a log-off of nobody.
TEST_F(Benutzer, TheLogOnNumberChangesWithEveryLogOnOfAnotherUserAndEveryLogOff)
{
    root.write(ProjektDatei, satz("A", "") + satz("B", "", 0, true));
    auto liste = laden();
    // Keeps the numbers seen so far, beginning with the one before any log-on.
    std::vector<uint64_t> nummern{liste->Anmeldung()};
    // True only if the current number has not occurred before at all. Comparing with the last one
    // would miss a number that goes back to an earlier value, such as after A, B and a log-off.
    // The number is added in either case, so back() is the latest one.
    const auto neu = [&] {
        const bool anders = std::find(nummern.begin(), nummern.end(), liste->Anmeldung()) == nummern.end();
        nummern.push_back(liste->Anmeldung());
        return anders;
    };
    liste->Abmelden();
    EXPECT_EQ(liste->Anmeldung(), nummern.back()) << "a log-off of nobody";
    liste->Anmelden(liste->GetUser("A"));
    EXPECT_TRUE(neu()) << "A logged on";
    liste->Anmelden(liste->GetUser("A"));
    EXPECT_EQ(liste->Anmeldung(), nummern.back()) << "A again";
    liste->Anmelden(liste->GetUser("B"));
    EXPECT_TRUE(neu()) << "B instead of A";
    liste->Abmelden();
    EXPECT_TRUE(neu()) << "the log-off";
    liste->ChangePassword("A", "neu");
    EXPECT_TRUE(neu()) << "a new password logs A on";
    // A is logged on at this point through the password change, so the deletion is also a log-off
    // and must count as one.
    EXPECT_TRUE(liste->DeleteUser("A"));
    EXPECT_TRUE(neu()) << "the logged-on user deleted";
    EXPECT_EQ(liste->CurrentUser, nullptr);
}

// A copy or a restore left the own file readable by group or others: the
// load makes it 0600 and says so once; the users and the bytes stay.
TEST_F(Benutzer, AnOwnFileReadableByOthersIsMadeTheOwnersAloneOnceAndKeptWhole)
{
    struct Fall {
        const char *name;
        mode_t vorher;
        const char *gemeldet;  // the octal mode named; none when nothing was done
    };
    // 0604 gives the group nothing but lets others read, so looking at the group's bits alone
    // would miss it. The last row has nothing to repair and must stay without a message.
    const Fall faelle[] = {
        {"readable by all", 0644, "644"},
        {"readable by the group", 0640, "640"},
        {"writable by all", 0666, "666"},
        {"readable by others only", 0604, "604"},
        {"the owner's alone", 0600, nullptr},
    };
    const QString pfad = root.file(LokaleDatei);
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(pfad);
        root.write(ProjektDatei, satz("A", "1", 3, true) + satz("B", "2", 5));
        // The first load takes the download over and writes the own file with its hashes. After
        // that a load has nothing to rewrite, so any change in the bytes below would come from the
        // mode repair.
        laden();
        const QByteArray inhalt = root.read(LokaleDatei);
        ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), fall.vorher), 0);
        auto liste = laden();
        // A mode that cannot be read becomes -1 and fails the comparison.
        EXPECT_EQ(qvx::SafeFile::permissionBits(pfad).value_or(-1), 0600);
        EXPECT_EQ(liste->NameList(), QStringList({"A", "B"}));
        EXPECT_TRUE(liste->CheckPasswort("B", "2"));
        EXPECT_EQ(root.read(LokaleDatei), inhalt);
        // A repaired mode is a notice and not a read error; it is handed over through Geschuetzt
        // instead.
        EXPECT_TRUE(liste->Lesefehler().isEmpty()) << liste->Lesefehler().join(QLatin1Char('|')).toStdString();
        if (fall.gemeldet) {
            EXPECT_EQ(liste->Geschuetzt().toStdString(),
                      QStringLiteral("Die Benutzerdatei LocalUser.dat war auch für andere lesbar (%1) und ist jetzt "
                                     "nur noch für ihren Besitzer lesbar (600)")
                          .arg(QLatin1String(fall.gemeldet))
                          .toStdString());
        } else {
            EXPECT_TRUE(liste->Geschuetzt().isEmpty());
        }
        // A further load finds the mode already at 0600, which shows that the repair was made on
        // the file itself.
        EXPECT_TRUE(laden()->Geschuetzt().isEmpty()) << "said again at the next load";
    }
}

TEST(Benutzername, TheFirstCharacterTheUserFilesCannotHoldIsNamedWhole)
{
    struct Fall {
        const char *name;
        QString benutzer;
        QString zeichen;
    };
    // An empty result means that the file can hold the name. The euro sign is beyond Latin-1 but
    // part of Windows-1252. The emoji takes two QChars, and both have to come back, since half of
    // the pair would be no printable character.
    const Fall faelle[] = {
        {"plain", QStringLiteral("Otto"), QString()},
        {"Windows-1252 letters and signs", QStringLiteral("Jörg €ß"), QString()},
        {"a macron", QStringLiteral("Ōta"), QStringLiteral("Ō")},
        {"the first of two", QStringLiteral("aŪŌ"), QStringLiteral("Ū")},
        {"outside the basic plane", QStringLiteral("Kai\U0001F600"), QStringLiteral("\U0001F600")},
        {"empty", QString(), QString()},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(tUserItem::FremdesZeichen(fall.benutzer).toStdString(), fall.zeichen.toStdString()) << fall.name;
}

// A file of another owner that this process may not change the mode of (a
// restore under another user): the load says so, and keeps every user and
// byte as they were.
TEST_F(Benutzer, AnOwnFileThatCannotBeMadeTheOwnersAloneIsReportedAndKept)
{
    root.write(ProjektDatei, satz("A", "1", 3, true) + satz("B", "2", 5));
    laden();
    const QString pfad = root.file(LokaleDatei);
    const QByteArray inhalt = root.read(LokaleDatei);
    // 65534 is the user id that Linux systems usually give to "nobody".
    constexpr uid_t Niemand = 65534;
    // Giving a file away needs root or the matching capability; without it the test stops here as
    // failed.
    ASSERT_EQ(::chown(QFile::encodeName(pfad).constData(), Niemand, Niemand), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0644), 0);
    // An owner may change the mode of a file, so under this user the load would succeed and there
    // would be no failure to look at.
    if (::geteuid() == Niemand)
        GTEST_SKIP() << "runs as the file's owner";
    // As root, only without the right to change any file's mode.
    const bool entzogen = faehigkeitSetzen(CAP_FOWNER, false);
    std::unique_ptr<tUserList> liste = laden();
    // Given back straight after the load, and only if it was really taken away, so that the rest
    // of the process runs with its former rights.
    if (entzogen)
        faehigkeitSetzen(CAP_FOWNER, true);
    // The mode is unchanged, so the load must neither claim success through Geschuetzt nor drop
    // the users; it reports the file with the mode it still has.
    EXPECT_EQ(qvx::SafeFile::permissionBits(pfad).value_or(-1), 0644);
    EXPECT_EQ(liste->NameList(), QStringList({"A", "B"}));
    EXPECT_TRUE(liste->CheckPasswort("A", "1"));
    EXPECT_EQ(root.read(LokaleDatei), inhalt);
    EXPECT_TRUE(liste->Geschuetzt().isEmpty());
    ASSERT_EQ(liste->Lesefehler().size(), 1);
    EXPECT_TRUE(liste->Lesefehler().first().startsWith(
        QStringLiteral("Die Benutzerdatei LocalUser.dat ist auch für andere lesbar (644) und konnte nicht geschützt "
                       "werden: ")))
        << liste->Lesefehler().first().toStdString();
}

// The own file is a link to another file of its folder, of another owner and
// readable by all: the load changes neither that file's mode nor its owner
// (nothing is changed through a link) and says that the file is readable.
TEST_F(Benutzer, AnOwnFileThatIsALinkIsNotChangedThroughTheLink)
{
    root.write(ProjektDatei, satz("A", "1", 3, true));
    // Lets the runtime write its own file first, so that the link's target is a sound file with
    // hashes and needs no rewriting.
    laden();
    const QString ziel = root.file("history/Kopie.dat");
    ASSERT_TRUE(QFile::rename(root.file(LokaleDatei), ziel));
    constexpr uid_t Niemand = 65534;
    ASSERT_EQ(::chmod(QFile::encodeName(ziel).constData(), 0644), 0);
    // Succeeds only with the needed rights. Without them the file stays the test's own, whose mode
    // could be changed, so the mode check below still means something; just the owner check is
    // left out.
    const bool fremd = ::chown(QFile::encodeName(ziel).constData(), Niemand, Niemand) == 0;
    // A relative target is resolved from the link's own folder, so this leads to
    // history/Kopie.dat. It stays inside the folder, unlike the links that are refused altogether.
    ASSERT_TRUE(QFile::link(QStringLiteral("Kopie.dat"), root.file(LokaleDatei)));
    auto liste = laden();
    EXPECT_EQ(qvx::SafeFile::permissionBits(ziel).value_or(-1), 0644);
    // Asks for the target by its own name, so the owner seen is that of the file and not of the
    // link.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ziel).constData(), &st), 0);
    if (fremd) {
        EXPECT_EQ(st.st_uid, Niemand);
    }
    EXPECT_TRUE(liste->Geschuetzt().isEmpty()) << liste->Geschuetzt().toStdString();
    // Searches the joined reports for this one and leaves open whether others stand beside it.
    EXPECT_TRUE(liste->Lesefehler().join('|').contains(
        QStringLiteral("Die Benutzerdatei LocalUser.dat ist auch für andere lesbar (644) und konnte nicht geschützt")))
        << liste->Lesefehler().join('|').toStdString();
}

// Names the user files can hold, however odd, come back whole at the next
// start with their passwords, and the file counts as sound.
TEST_F(Benutzer, OddNamesTheFilesCanHoldAreKeptWholeAcrossARestart)
{
    // The names carry the characters that have a meaning in a record, such as semicolon, quote and
    // parentheses, besides blanks at either end, a tab, and a backslash followed by n, which must
    // not become a line break. "otto" stands beside "Otto " and " Otto", so trimming or ignoring
    // case would make two names collide.
    const QStringList namen = {QStringLiteral("Jörg Süß"), QStringLiteral("€uro é"), QStringLiteral("a;b"),
                               QStringLiteral("Sa\"m"), QStringLiteral("x)y("), QStringLiteral("'O''Neil'"),
                               QString(200, QLatin1Char('L')), QStringLiteral(" Otto"), QStringLiteral("Otto "),
                               QStringLiteral("otto"), QStringLiteral("Tab\there"), QStringLiteral("\\n")};
    root.write(ProjektDatei, satz("Chef", "1", 0, true));
    {
        auto liste = laden();
        for (const QString &name : namen) {
            auto item = std::make_unique<tUserItem>();
            item->Benutzername = name;
            // Each password contains its user's name, so passwords that slipped to another record
            // would be noticed at the end.
            item->PasswortSetzen(QStringLiteral("pw") + name);
            item->Ebene = 4;
            // A negative index would mean that the name was refused or taken for one already in
            // the list.
            ASSERT_GE(liste->Add(std::move(item)), 0) << name.toStdString();
        }
        // Saved explicitly before the block frees this list, so the next one has only the file to
        // go by.
        ASSERT_TRUE(liste->SaveUserList());
    }
    auto liste = laden();
    EXPECT_TRUE(liste->Lesefehler().isEmpty()) << liste->Lesefehler().join('|').toStdString();
    EXPECT_TRUE(liste->Zurueckgehalten().isEmpty()) << liste->Zurueckgehalten().toStdString();
    // Compares the order too: Chef from the download comes first, then the names in the order they
    // were added.
    EXPECT_EQ(liste->NameList(), QStringList{QStringLiteral("Chef")} + namen);
    for (const QString &name : namen)
        EXPECT_TRUE(liste->CheckPasswort(name, QStringLiteral("pw") + name)) << name.toStdString();
}
