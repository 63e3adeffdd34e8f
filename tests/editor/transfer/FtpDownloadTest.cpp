#include "DownloadFixture.h"
#include "FtpPeer.h"
#include "FtpTransfer.h"
#include "ProjectDownload.h"

#include <QTcpServer>

namespace {

const QString Erfolg = QString::fromUtf8("Übertragung erfolgreich.");
const QString Fehlschlag = QString::fromUtf8("Übertragung fehlgeschlagen !#Bitte wiederholen.");

// A terminal: an FTP server whose root holds "projekt" with an old project.
class FtpDownload : public DownloadFixture {
public:
    FtpDownload()
    {
        terminal.write("projekt/Project.run", "old project");
        terminal.write("projekt/1.pic", "old picture");
        terminal.write("projekt/7.pic", "picture no longer in the project");
        optionen.FTPBenutzer = "panel";
        optionen.FTPPasswort = "s3cret-Wort";
    }

    void start(const QStringList &faults = {})
    {
        peer = std::make_unique<FtpPeer>(terminal.path(), "panel", "s3cret-Wort", faults);
        ASSERT_TRUE(peer->running()) << peer->log().toStdString();
        dialogs.answer = peer->address();
    }

    ProjectDownload::Result run() { return download.ftp(offen); }
    QMap<QString, QByteArray> onTerminal() const { return contents(terminal.file("projekt")); }
    QMap<QString, QByteArray> oldProject() const
    {
        return {{"1.pic", "old picture"}, {"7.pic", "picture no longer in the project"}, {"Project.run", "old project"}};
    }
    void expectOnlyFailure(const char *why)
    {
        SCOPED_TRACE(why);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(Fehlschlag)) << messages[0].toStdString();
        EXPECT_EQ(kinds, QList<uint8_t>({MsgFehler}));
        EXPECT_FALSE(messages.join(' ').contains(Erfolg));
        EXPECT_FALSE(messages.join(' ').contains("s3cret-Wort"));
    }

    TempDir terminal;
    std::unique_ptr<FtpPeer> peer;
    ProjectDownload download{window, dialogs, mainWindow, program.path() + "/"};
};

TEST_F(FtpDownload, EveryFileOfTheImageArrivesByteEqualAndNothingElseStays)
{
    program.write("Resource/QLRuntime/Gross.RLF", muster(3 * 1024 * 1024 + 17, 9));
    start();
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(messages, QStringList({Erfolg}));
    EXPECT_EQ(kinds, QList<uint8_t>({MsgInformation}));
    const auto image = sent;
    QStringList names = imageNames();
    names << "Gross.RLF";
    names.sort();
    EXPECT_EQ(image.keys(), names);
    EXPECT_EQ(onTerminal(), image);
    EXPECT_TRUE(window.status.startsWith("Up speed ")) << window.status.toStdString();
    EXPECT_TRUE(window.status.endsWith(" KB/s"));
    EXPECT_GT(window.idles, 0);
}

TEST_F(FtpDownload, TheWindowShowsTheStepsOfTheTransfer)
{
    start();
    run();
    const QStringList labels = window.labels.mid(6);
    EXPECT_EQ(window.labels.value(3), "erzeuge PIC1");
    EXPECT_EQ(labels.value(0), QString::fromUtf8("Suche Gerät im Netzwerk..."));
    EXPECT_EQ(labels.value(1), "Gerätelogin...");
    EXPECT_EQ(labels.value(2), QString::fromUtf8("Neues Projekt übertragen..."));
    EXPECT_EQ(labels.value(3), QString::fromUtf8("Übertrage 10.pic ..."));
    EXPECT_TRUE(labels.contains("Altes Projekt in Gerät löschen..."));
    EXPECT_EQ(labels.last(), "Gerätelogout...");
    EXPECT_EQ(window.gauge.last(), 6);
    EXPECT_EQ(window.shown, QList<bool>({true, false}));
    EXPECT_EQ(dialogs.offered, QString());
}

TEST_F(FtpDownload, ARefusedLoginGivesTheFailureMessageAndTouchesNothing)
{
    optionen.FTPPasswort = "falsch";
    start();
    const ProjectDownload::Result result = run();
    EXPECT_FALSE(result.ok);
    expectOnlyFailure("login refused");
    EXPECT_TRUE(messages[0].contains("Anmeldung")) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains("falsch"));
    EXPECT_EQ(onTerminal(), oldProject());
}

TEST_F(FtpDownload, AServerThatIsNotThereIsNotReached)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    for (const QString &address : {QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("panel/../etc"),
                                   QStringLiteral("user:pw@panel"), QString()}) {
        SCOPED_TRACE(address.toStdString());
        messages.clear();
        kinds.clear();
        dialogs.answer = address;
        const ProjectDownload::Result result = run();
        EXPECT_FALSE(result.ok);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], QString::fromUtf8("Gerät [%1] nicht erreicht oder nicht vorhanden.").arg(address));
        EXPECT_EQ(kinds, QList<uint8_t>({MsgInformation}));
    }
}

TEST_F(FtpDownload, AServerThatDisappearsMidUploadLeavesTheOldProject)
{
    program.write("Resource/QLRuntime/Gross.RLF", muster(400 * 1024, 9));
    start({"--rate", "65536"});
    window.onFile = [this](int64_t position, int64_t size) {
        if (size == 400 * 1024 && position > 0)
            peer->stop();
    };
    const ProjectDownload::Result result = run();
    EXPECT_FALSE(result.ok);
    expectOnlyFailure("server gone");
    EXPECT_EQ(onTerminal().value("Project.run"), "old project");
    EXPECT_EQ(onTerminal().value("1.pic"), "old picture");
    EXPECT_EQ(onTerminal().value("7.pic"), "picture no longer in the project");
}

TEST_F(FtpDownload, AServerThatRefusesRenamesGetsTheOldOrderAndTheMessageSaysSo)
{
    start({"--no-rename"});
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], Erfolg + "#" + QString::fromUtf8(
        "Das Gerät erlaubt kein Umbenennen: das alte Projekt wurde vor der Übertragung gelöscht."));
    EXPECT_EQ(onTerminal(), sent);
}

TEST_F(FtpDownload, AServerThatRenamesButDoesNotReplaceGetsTheOldFilesDeletedFirst)
{
    start({"--no-replace"});
    EXPECT_TRUE(run().ok);
    EXPECT_EQ(messages, QStringList({Erfolg}));
    EXPECT_EQ(onTerminal(), sent);
}

TEST_F(FtpDownload, AnOldFileInAnotherCaseIsReplacedNotKeptBeside)
{
    QFile::remove(terminal.file("projekt/Project.run"));
    terminal.write("projekt/PROJECT.RUN", "old project");
    terminal.write("projekt/old.$$$", "left over");
    start();
    EXPECT_TRUE(run().ok);
    EXPECT_EQ(onTerminal(), sent);
}

TEST_F(FtpDownload, AnEmptyFolderIsListedSixTimesBeforeTheUpload)
{
    QDir(terminal.file("projekt")).removeRecursively();
    QDir().mkpath(terminal.file("projekt"));
    start({"--log-listings"});
    EXPECT_TRUE(run().ok);
    EXPECT_EQ(peer->log().count("listing requested"), FtpTransfer::Listings) << peer->log().toStdString();
    EXPECT_EQ(onTerminal(), sent);
}

TEST_F(FtpDownload, AMissingProjectFolderFails)
{
    QDir(terminal.file("projekt")).removeRecursively();
    start();
    EXPECT_FALSE(run().ok);
    expectOnlyFailure("no folder");
}

TEST_F(FtpDownload, AnOldNameThatCannotBeDeletedIsNamedAndTheOthersAreStillDeleted)
{
    // Folders cannot be deleted as files; one sorts before and one after the others.
    terminal.write("projekt/0-Ordner/datei", "x");
    terminal.write("projekt/Z-Ordner/datei", "x");
    start();
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(Erfolg + "#")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("0-Ordner")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("Z-Ordner")) << messages[0].toStdString();
    QMap<QString, QByteArray> erwartet = sent;
    EXPECT_EQ(onTerminal(), erwartet) << "7.pic is gone, the folders stay";
    EXPECT_TRUE(QFileInfo(terminal.file("projekt/0-Ordner")).isDir());
}

struct ModeCase {
    const char *name;
    QStringList faults;
    bool modesSet;  // the server offers SITE CHMOD
};

void PrintTo(const ModeCase &c, std::ostream *os)
{
    *os << c.name;
}

class FtpModes : public FtpDownload, public ::testing::WithParamInterface<ModeCase> {};

const ModeCase modeCases[] = {
    {"ServerSetsModes", {}, true},
    {"ServerWithoutChmod", {"--no-chmod"}, false},
    {"ServerWithoutRenames", {"--no-rename"}, true},
};

// The runtime program keeps its execute bits on the terminal where the
// server can set them; without that the download still succeeds.
TEST_P(FtpModes, TheRuntimeProgramArrivesExecutableWhereTheServerAllowsIt)
{
    start(GetParam().faults);
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(onTerminal(), sent);
    if (GetParam().modesSet) {
        EXPECT_EQ(modeOf(terminal.file("projekt/QLRT")), 0755);
        EXPECT_EQ(modeOf(terminal.file("projekt/user.dat")), 0600);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpModes, ::testing::ValuesIn(modeCases),
                         [](const ::testing::TestParamInfo<ModeCase> &info) { return std::string(info.param.name); });

TEST(FtpSpeed, IsTheAverageSinceTheStartInKilobytesPerSecond)
{
    double speed = 0;
    EXPECT_EQ(FtpTransfer::speedText(true, 102400, 2000, speed), "Up speed 50.00 KB/s");
    EXPECT_EQ(FtpTransfer::speedText(true, 5000, 0, speed), "Up speed 50.00 KB/s");
    EXPECT_EQ(FtpTransfer::speedText(false, 1536, 1000, speed), "Dn speed 1.50 KB/s");
}

} // namespace
