/*
 * Runs the installer form TForm1 on temporary folders and checks what it reports and what it
 * leaves on disk. The form takes a folder with the update and an installation folder;
 * NewImageButton1Click does the whole run, and statusVerlauf returns its messages, the last of
 * which tells the outcome. InstallerFixture covers the plain cases, while Nachbarschaft puts
 * medium and installation side by side so that reads and writes outside them show up. Most checks
 * compare snapshots made by baum, so an unexpected file fails a test as surely as a missing one.
 */
#include "OhneAnzeige.h"
#include "SafeFile.h"
#include "Schreibschutz.h"
#include "TForm1.h"
#include "TNewImageButton.h"
#include "TempDir.h"
#include "tOberflaeche.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using qvx::inst::TForm1;

// GoogleTest finds PrintTo through the namespace of the type, and the Qt types are global, so
// these overloads have to stay outside the unnamed namespace.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toStdString() << '"';
}

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so the checks compare
// with content that is not empty.
QByteArray datei(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below a folder with its content, relative paths.
QMap<QString, QByteArray> baum(const QString &wurzel)
{
    QMap<QString, QByteArray> dateien;
    // Hidden files count too, so a leftover temporary file with a leading dot would be noticed.
    // Empty folders do not appear, and linked folders are not entered.
    QDirIterator it(wurzel, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        dateien.insert(QDir(wurzel).relativeFilePath(pfad), datei(pfad));
    }
    return dateien;
}

// The current folder ("basis") and an installation tree as the build lays it out.
struct InstallerFixture : ::testing::Test {
    InstallerFixture()
    {
        // The spelling differs on purpose from that in vollstaendigesUpdate, for example fonts
        // against FONTS: the folders have to be found without regard to case.
        for (const char *ordner : {"fonts", "Resource/QLRuntime", "system/kopplungen", "system/Terminals"})
            QDir().mkpath(ziel.file(ordner));
        ziel.write("fonts/Alt.fon", "old font");
    }
    // Creates the folders the installer insists on, without files; each test adds its own.
    void vollstaendigesUpdate()
    {
        for (const char *ordner : {"Update/FONTS", "Update/Resource/QLRuntime", "Update/system/KOPPLUNGEN",
                                   "Update/system/Terminals"})
            QDir().mkpath(basis.file(ordner));
    }
    void installieren()
    {
        form.NewImageButton1Click();
    }
    QStringList verlauf() const { return form.statusVerlauf(); }

    TempDir basis;
    TempDir ziel;
    // Has to stay below basis and ziel: members are initialised in the order of their declaration,
    // and the form needs both paths.
    TForm1 form{basis.path(), ziel.path(), TForm1::Pausen{1, 1}};
};

} // namespace

// Without a display QLInstall says so in one line and ends, as QLE and QLRT do.
TEST(InstallerOhneAnzeige, OneLineSaysSoAndTheProgramEnds)
{
    // Once with an empty display name and once with a display on which no server is expected.
    for (const char *display : {"", ":65431"}) {
        SCOPED_TRACE(display);
        endetOhneAnzeigeMitEinerZeile(QStringLiteral(QVX_QLINSTALL), QString::fromLatin1(display));
    }
}

TEST_F(InstallerFixture, WithoutUpdateFolderNothingIsCopiedAndFinishCoversExit)
{
    form.show();
    EXPECT_TRUE(form.NewImageButton2->isHidden());
    const auto vorher = baum(ziel.path());
    installieren();
    EXPECT_EQ(verlauf(), (QStringList{"Check Update Structur...", "Update Folder not found",
                                      "Error occurred, Update installation not possible"}));
    EXPECT_EQ(form.Label1->text(), "Error occurred, Update installation not possible");
    EXPECT_EQ(baum(ziel.path()), vorher);
    EXPECT_TRUE(form.NewImageButton1->isHidden());
    // childAt returns the topmost widget at a point, so this proves that Finish lies over the exit
    // button and takes its clicks.
    EXPECT_EQ(form.childAt(form.NewImageButton3->geometry().center()), form.NewImageButton2);
    QTest::mouseClick(form.NewImageButton2, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(InstallerFixture, CopiesOnlyTheFilesLyingDirectlyInTheFiveFolders)
{
    // The five folders are Update itself, FONTS, QLRuntime, KOPPLUNGEN and Terminals. Resource and
    // system only hold others, so files lying directly in them are left out.
    vollstaendigesUpdate();
    basis.write("Update/liesmich.txt", "top");
    // Differs only in case from the installed Alt.fon: the content is replaced, while the file
    // keeps its installed spelling, and no second file appears.
    basis.write("Update/FONTS/ALT.FON", "new font");
    basis.write("Update/FONTS/sub/inner.fon", "inner");
    basis.write("Update/Resource/res.txt", "res");
    basis.write("Update/system/sys.txt", "sys");
    // Even an empty folder is named as left out, with a slash at its end.
    QDir().mkpath(basis.file("Update/extra"));
    basis.write("Update/Resource/QLRuntime/QLRT", "runtime");
    basis.write("Update/system/KOPPLUNGEN/099_Neu.def", "def");
    basis.write("Update/system/Terminals/ZEP999.def", "terminal");
    installieren();
    EXPECT_EQ(verlauf().first(), "Check Update Structur...");
    EXPECT_TRUE(verlauf().contains("copy new files..."));
    EXPECT_TRUE(verlauf().contains(" copy File \"ALT.FON\"..."));
    EXPECT_EQ(verlauf().last(),
              "Update installed, left out: \"extra/\", \"FONTS/sub/\", \"Resource/res.txt\", \"system/sys.txt\"")
        << "what is not copied is named";
    const QMap<QString, QByteArray> erwartet = {
        {"liesmich.txt", "top"},           {"fonts/Alt.fon", "new font"},
        {"Resource/QLRuntime/QLRT", "runtime"}, {"system/kopplungen/099_Neu.def", "def"},
        {"system/Terminals/ZEP999.def", "terminal"},
    };
    EXPECT_EQ(baum(ziel.path()), erwartet);
}

// An updated runtime program stays executable, a plain file keeps its mode.
TEST_F(InstallerFixture, CopiedFilesKeepTheirPermissionBits)
{
    vollstaendigesUpdate();
    basis.write("Update/Resource/QLRuntime/QLRT", "runtime");
    basis.write("Update/Resource/QLRuntime/Deutsch.RLF", "texts");
    const auto lesbar = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto ausfuehrbar = lesbar | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(basis.file("Update/Resource/QLRuntime/QLRT"), ausfuehrbar));
    ASSERT_TRUE(QFile::setPermissions(basis.file("Update/Resource/QLRuntime/Deutsch.RLF"), lesbar));
    installieren();
    EXPECT_EQ(verlauf().last(), "Update installed successfully");
    const auto bits = [&](const char *pfad) {
        // On Unix the User bits describe the rights of the current user and come on top of the
        // Owner bits that were set, so they are masked out before the comparison.
        return QFile::permissions(ziel.file(pfad)) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    EXPECT_EQ(bits("Resource/QLRuntime/QLRT"), ausfuehrbar);
    EXPECT_EQ(bits("Resource/QLRuntime/Deutsch.RLF"), lesbar);
}

TEST_F(InstallerFixture, ARefusedFileEndsWithTheErrorNamingItAndKeepsTheOldFile)
{
    vollstaendigesUpdate();
    basis.write("Update/FONTS/Alt.fon", "new font");
    basis.write("Update/system/Terminals/ZEP999.def", "terminal");
    {
        // The inner block ends the write protection before the results are checked.
        Schreibschutz schutz(ziel.file("fonts"));
        installieren();
    }
    EXPECT_EQ(verlauf().last(), "Error occurred, not copied: \"Alt.fon\"");
    EXPECT_EQ(datei(ziel.file("fonts/Alt.fon")), "old font");
    EXPECT_EQ(QDir(ziel.file("fonts")).entryList(QDir::Files), QStringList{"Alt.fon"}) << "no temporary file left";
    EXPECT_EQ(datei(ziel.file("system/Terminals/ZEP999.def")), "terminal") << "the other files are copied";
}

TEST_F(InstallerFixture, MissingFoldersAreReportedAndStopTheCopy)
{
    // One incomplete update: the folders it has and the messages expected between the opening line
    // and the final error.
    struct Fall {
        const char *name;
        QStringList ordner;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"no Resource: its sub-folder is not tested",
         {"Update/fonts", "Update/System/Kopplungen", "Update/System/Terminals"},
         {"Update Resource-Folder not found"}},
        {"no Kopplungen and no Terminals",
         {"Update/fonts", "Update/Resource/QLRuntime", "Update/System"},
         {"Update Kopplungen-Folder not found", "Update Terminals-Folder not found"}},
        {"no fonts", {"Update/Resource/QLRuntime", "Update/System/Kopplungen", "Update/System/Terminals"},
         {"Update Font-Folder not found"}},
    };
    // A missing parent is reported alone, without its sub-folder, but two missing folders below
    // the same parent are both reported, so the check does not stop at the first.
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TempDir b;
        for (const QString &ordner : fall.ordner)
            QDir().mkpath(b.file(ordner));
        // Lies directly in Update, which does exist, so it would reach the installation if copying
        // began before the check was complete.
        b.write("Update/a.txt", "a");
        TForm1 f(b.path(), ziel.path(), TForm1::Pausen{1, 1});
        f.NewImageButton1Click();
        QStringList erwartet = QStringList{"Check Update Structur..."} + fall.erwartet;
        erwartet << "Error occurred, Update installation not possible";
        EXPECT_EQ(f.statusVerlauf(), erwartet);
        EXPECT_FALSE(QFile::exists(ziel.file("a.txt")));
    }
}

TEST_F(InstallerFixture, InstallationTreeChecks)
{
    vollstaendigesUpdate();
    // This time the update is complete and the installation lacks a folder.
    QDir(ziel.file("system/Terminals")).removeRecursively();
    installieren();
    EXPECT_EQ(verlauf().mid(1), (QStringList{"QVX-Zorv-pro V7 Terminals-Folder not found",
                                             "Error occurred, Update installation not possible"}));

    // An installation folder that does not exist ends the run with its own message, and Finish
    // still appears.
    TForm1 ohneZiel(basis.path(), ziel.file("fehlt"), TForm1::Pausen{1, 1});
    ohneZiel.NewImageButton1Click();
    EXPECT_EQ(ohneZiel.statusVerlauf().last(), "QVX-Zorv-pro V7 folder not found");
    EXPECT_FALSE(ohneZiel.NewImageButton2->isHidden());
}

TEST_F(InstallerFixture, ALinkIsNoFolder)
{
    vollstaendigesUpdate();
    QDir(basis.file("Update/FONTS")).removeRecursively();
    QDir().mkpath(basis.file("echt"));
    // The link leads to a real folder and has a fitting name, so only a test for links can turn it
    // down.
    QFile::link(basis.file("echt"), basis.file("Update/fonts"));
    installieren();
    EXPECT_EQ(verlauf().mid(1, 1), QStringList{"Update Font-Folder not found"});
}

TEST_F(InstallerFixture, TheEditorFindsTheInstalledFontCouplingAndTerminal)
{
    // The installation gets the stock couplings and terminals first, so that the editor loads the
    // new files alongside a full set.
    for (const char *ordner : {"system/kopplungen", "system/Terminals"})
        for (const QString &name : QDir(QStringLiteral(QVX_DATA_DIR "/") + ordner).entryList(QDir::Files))
            QFile::copy(QStringLiteral(QVX_DATA_DIR "/%1/%2").arg(ordner, name), ziel.file(QStringLiteral("%1/%2").arg(ordner, name)));
    vollstaendigesUpdate();
    QFile::copy(QVX_DATA_DIR "/fonts/S008X016.FON", basis.file("Update/FONTS/NEU8X16.FON"));
    QByteArray kopplung = datei(QVX_DATA_DIR "/system/kopplungen/000_Demo.def");
    // The coupling is known by the name inside the file, not by the file name. With a name of its
    // own, finding it below proves that the installed file was read.
    basis.write("Update/system/KOPPLUNGEN/099_Neu.def", kopplung.replace("-SPSKennung(\"Demo\")", "-SPSKennung(\"NeuDemo\")"));
    QByteArray terminal = datei(QVX_DATA_DIR "/system/Terminals/ZEP302.def");
    basis.write("Update/system/Terminals/ZEP999.def", terminal.replace("ZEP302", "ZEP999"));
    installieren();
    ASSERT_EQ(verlauf().last(), "Update installed successfully");

    // Has to come before the editor object is created and loads its data, so that it reads from
    // the installation under test.
    ziel.useAsProgramDir();
    tOberflaeche oberflaeche;
    oberflaeche.generieren();
    EXPECT_NE(oberflaeche.ZeichensatzSuchen("NEU8X16.FON"), nullptr);
    EXPECT_NE(oberflaeche.SteuerungSuchen("NeuDemo"), nullptr);
    EXPECT_NE(oberflaeche.TerminalSuchen("ZEP999"), nullptr);
}

namespace {

// A medium and an installation side by side in one folder, so that whatever
// an update writes or reads outside them can be seen.
struct Nachbarschaft : ::testing::Test {
    // Here too the spellings differ, Fonts in the installation against fonts on the medium.
    Nachbarschaft()
    {
        for (const char *ordner : {"Fonts", "Resource/QLRuntime", "System/Kopplungen", "System/Terminals"})
            QDir().mkpath(welt.file(QStringLiteral("inst/QVX/") + ordner));
        for (const char *ordner : {"Update/fonts", "Update/Resource/QLRuntime", "Update/System/Kopplungen",
                                   "Update/System/Terminals"})
            QDir().mkpath(welt.file(QStringLiteral("medium/") + ordner));
        // Both files lie outside medium and installation: the first must not be read into the
        // installation, the second must not be overwritten.
        welt.write("geheim.txt", "secret of the machine");
        welt.write("fremd.fon", "a font outside the installation");
    }
    QString ziel() const { return welt.file("inst/QVX"); }
    QString medium(const QString &relativ) const { return welt.file("medium/" + relativ); }
    // Every file outside the installation, with its content.
    QMap<QString, QByteArray> aussen() const
    {
        QMap<QString, QByteArray> alles = baum(welt.path());
        // erase returns the iterator behind the removed entry, so the loop advances in its body.
        // The medium stays in the result, which means that changes to it are noticed too.
        for (auto it = alles.begin(); it != alles.end();)
            it = it.key().startsWith("inst/QVX/") ? alles.erase(it) : std::next(it);
        return alles;
    }

    TempDir welt;
};

// Opens a FIFO for writing once the time is up, so a reader blocked in its
// open comes free and the test fails instead of hanging.
class Waechter {
public:
    explicit Waechter(const QString &fifo)
        : m_thread([this, fifo] {
              // Waits up to 1000 times 10 ms, about ten seconds, in short steps so that the
              // destructor is not held up once m_fertig is set.
              for (int i = 0; i < 1000 && !m_fertig; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (m_fertig)
                  return;
              m_ausgeloest = true;
              // On Linux, opening a FIFO for reading and writing succeeds without a partner and
              // releases a reader waiting in its open. The pause keeps this end open long enough
              // for the reader to get through; after the close it sees the end of the data.
              const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
              if (fd >= 0) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  ::close(fd);
              }
          })
    {
    }
    ~Waechter()
    {
        // The flag has to be set before the join, otherwise the join would last until the time is
        // up.
        m_fertig = true;
        m_thread.join();
    }
    bool ausgeloest() const { return m_ausgeloest; }

private:
    // Declared before m_thread, because the thread starts in the initialiser list and reads both
    // flags at once.
    std::atomic_bool m_fertig {false}, m_ausgeloest {false};
    std::thread m_thread;
};

} // namespace

TEST_F(Nachbarschaft, AnUpdateWritesOnlyInsideTheInstallationAndReadsOnlyFromTheMedium)
{
    // On Linux a backslash is an ordinary character, so this is one file directly in Update. Read
    // as a path from inst/QVX, the name would lead two levels up, into welt itself.
    welt.write("medium/Update/..\\..\\OUTSIDE.TXT", "escaped two levels");
    welt.write("medium/Update/fonts/..\\DOTDOT2.TXT", "escaped one level");
    welt.write("medium/Update/fonts/NEW_0816.FON", "the new font");
    welt.write("medium/Update/fonts/echt.fon", "a font of the medium");
    // The target is relative and stays on the medium, so this link is followed and its content
    // installed; the next one leads to geheim.txt outside and is refused.
    ASSERT_TRUE(QFile::link("echt.fon", medium("Update/fonts/ALIAS.FON"))) << "a link inside the medium";
    ASSERT_TRUE(QFile::link(welt.file("geheim.txt"), medium("Update/fonts/LINK.FON")));
    // Opening a pipe without a writer blocks the reader, so the installer has to recognise it
    // before it opens it in the ordinary way.
    ASSERT_EQ(::mkfifo(QFile::encodeName(medium("Update/fonts/PIPE.FON")).constData(), 0600), 0);
    welt.write("medium/Update/System/Terminals/ZEP999.def", "terminal");
    // The installed font is itself a link to fremd.fon. Writing through it would change a file
    // outside the installation, so the link has to be replaced by a new file.
    ASSERT_TRUE(QFile::link(welt.file("fremd.fon"), welt.file("inst/QVX/Fonts/NEW_0816.FON")));
    // Taken only after the links and the pipe are in place. QDir::Files leaves pipes out, so the
    // snapshot itself does not block on PIPE.FON.
    const auto vorher = aussen();

    TForm1 form(welt.file("medium"), ziel(), TForm1::Pausen {1, 1});
    {
        // The watch covers just the installation; the block ends it before the other checks.
        Waechter waechter(medium("Update/fonts/PIPE.FON"));
        form.NewImageButton1Click();
        EXPECT_FALSE(waechter.ausgeloest()) << "the installer hung on the named pipe";
    }
    EXPECT_EQ(form.statusVerlauf().last(), "Error occurred, not copied: \"..\\..\\OUTSIDE.TXT\", "
                                           "\"..\\DOTDOT2.TXT\", \"LINK.FON\", \"PIPE.FON\"");
    EXPECT_FALSE(form.NewImageButton2->isHidden()) << "Finish comes";
    EXPECT_EQ(aussen(), vorher) << "nothing outside the installation was written or changed";
    const QMap<QString, QByteArray> erwartet = {
        {"Fonts/ALIAS.FON", "a font of the medium"},
        {"Fonts/echt.fon", "a font of the medium"},
        {"Fonts/NEW_0816.FON", "the new font"},
        {"System/Terminals/ZEP999.def", "terminal"},
    };
    EXPECT_EQ(baum(ziel()), erwartet) << "the rest is installed, nothing read from outside the medium";
    EXPECT_FALSE(QFileInfo(ziel() + "/Fonts/NEW_0816.FON").isSymLink()) << "the link itself was replaced";
}

TEST_F(Nachbarschaft, AnUpdateFolderLinkedOutOfTheMediumIsNoUpdate)
{
    QDir().mkpath(welt.file("anderswo/fonts"));
    welt.write("anderswo/fonts/AUSSEN.FON", "a font of the machine");
    QDir(medium("Update")).removeRecursively();
    // Update itself is now a link to a folder beside the medium, so AUSSEN.FON must not arrive in
    // the installation.
    ASSERT_TRUE(QFile::link(welt.file("anderswo"), medium("Update")));
    TForm1 form(welt.file("medium"), ziel(), TForm1::Pausen {1, 1});
    form.NewImageButton1Click();
    EXPECT_EQ(form.statusVerlauf().last(), "Error occurred, Update installation not possible");
    EXPECT_TRUE(baum(ziel()).isEmpty());
}

// Names of the medium that differ only in case go to one file of the
// installation: the first is copied, the others are refused by name. A name
// that is no text in the system's encoding is named as left out. Spaces and
// umlauts are plain names.
TEST_F(Nachbarschaft, NamesOfTheMediumThatCannotAllBeInstalledAreNamed)
{
    welt.write("medium/Update/fonts/A.FON", "upper");
    welt.write("medium/Update/fonts/a.fon", "lower");
    welt.write("medium/Update/fonts/caf\xc3\xa9.fon", "umlaut");
    welt.write("medium/Update/fonts/mit leer.fon", "space");
    // The single byte E9 is not valid UTF-8, and a QString could not carry it through unchanged,
    // so the path is built from bytes and the file created and removed with system calls.
    const QByteArray roh = QFile::encodeName(medium("Update/fonts/")) + QByteArray("bad\xe9.fon");
    const int fd = ::open(roh.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "latin1", 6), 6);
    ::close(fd);
    TForm1 form(welt.file("medium"), ziel(), TForm1::Pausen {1, 1});
    form.NewImageButton1Click();
    ::unlink(roh.constData());
    // Refused files come first, then the names left out together with their folder. The byte that
    // cannot be decoded is shown as the replacement character U+FFFD, whose UTF-8 form is EF BF
    // BD.
    EXPECT_EQ(form.statusVerlauf().last(),
              QString::fromUtf8("Error occurred, not copied: \"a.fon\"; left out: \"fonts/bad\xef\xbf\xbd.fon\""));
    const QMap<QString, QByteArray> erwartet = {
        {"Fonts/A.FON", "upper"},
        {QString::fromUtf8("Fonts/caf\xc3\xa9.fon"), "umlaut"},
        {"Fonts/mit leer.fon", "space"},
    };
    EXPECT_EQ(baum(ziel()), erwartet);
}

// While the first font is written the second is replaced by a link to a file
// of the machine: the link is refused, the file of the machine not read.
TEST_F(Nachbarschaft, AFileReplacedByALinkWhileInstallingIsRefused)
{
    welt.write("medium/Update/fonts/A.FON", "first");
    welt.write("medium/Update/fonts/B.FON", "second");
    bool getauscht = false;
    // The hook is called at steps within SafeFile, and getauscht limits the exchange to the first
    // call. B.FON was an ordinary file until then, so a check made only before copying starts
    // would miss the change.
    qvx::SafeFile::setStepHook([&] {
        if (getauscht)
            return;
        getauscht = true;
        // QFile::link does not overwrite an existing file, so the font has to go first.
        QFile::remove(medium("Update/fonts/B.FON"));
        QFile::link(welt.file("geheim.txt"), medium("Update/fonts/B.FON"));
    });
    TForm1 form(welt.file("medium"), ziel(), TForm1::Pausen {1, 1});
    form.NewImageButton1Click();
    // The hook is shared state and its lambda refers to locals of this test, so it has to be
    // cleared before they go out of scope.
    qvx::SafeFile::setStepHook({});
    EXPECT_TRUE(getauscht);
    EXPECT_EQ(form.statusVerlauf().last(), "Error occurred, not copied: \"B.FON\"");
    EXPECT_EQ(datei(welt.file("geheim.txt")), "secret of the machine");
    EXPECT_EQ(baum(ziel()), (QMap<QString, QByteArray> {{"Fonts/A.FON", "first"}}));
}

// An installation reached through a link is not updated, and nothing behind
// the link changes.
TEST_F(Nachbarschaft, AnInstallationFolderThatIsALinkIsLeftAlone)
{
    welt.write("medium/Update/fonts/A.FON", "first");
    // The link leads to a complete installation, so the refusal can only come from the link
    // itself.
    ASSERT_TRUE(QFile::link(ziel(), welt.file("inst/LINK")));
    TForm1 form(welt.file("medium"), welt.file("inst/LINK"), TForm1::Pausen {1, 1});
    form.NewImageButton1Click();
    EXPECT_EQ(form.statusVerlauf().last(), "QVX-Zorv-pro V7 folder not found");
    EXPECT_TRUE(baum(ziel()).isEmpty());
}
