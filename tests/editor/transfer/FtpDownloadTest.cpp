/*
 * Runs complete project downloads against a local FTP server and compares the terminal's folder
 * with the image byte by byte. The fixture puts an old project into "projekt"; start() launches an
 * FtpPeer with switches for the faults it is to play and enters its address in the dialog; run()
 * builds the image, uploads it and replaces the old files. The image built is kept in sent, and
 * the texts shown to the user in messages with their kinds. Those lists grow from run to run, so a
 * test that downloads twice clears them in between. The fault tests check both the folder and what
 * the message says about it.
 */
#include "DownloadFixture.h"
#include "FtpPeer.h"
#include "FtpTransfer.h"
#include "ProjectDownload.h"

#include <QTcpServer>

#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

const QString Erfolg = QString::fromUtf8("Übertragung erfolgreich.");
const QString Fehlschlag = QString::fromUtf8("Übertragung fehlgeschlagen !#Bitte wiederholen.");
const QString AltesProjekt = QString::fromUtf8("Das Gerät enthält weiter das alte Projekt.");
const QString KeinProjekt = QString::fromUtf8("Das Gerät enthält kein vollständiges Projekt mehr");

// A terminal: an FTP server whose root holds "projekt" with an old project.
class FtpDownload : public DownloadFixture {
public:
    FtpDownload()
    {
        // Project.run is also part of the new image, while 1.pic and 7.pic are not, so both a
        // replaced file and files to be removed are covered.
        terminal.write("projekt/Project.run", "old project");
        terminal.write("projekt/1.pic", "old picture");
        terminal.write("projekt/7.pic", "picture no longer in the project");
        optionen.FTPBenutzer = "panel";
        optionen.FTPPasswort = "s3cret-Wort";
    }

    // Faults are command-line switches for the server. The address is entered after the server
    // runs, so a test that wants another one has to set dialogs.answer after this call.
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
    // Demands exactly one message, so loops have to clear messages and kinds before each run. The
    // password is looked for in the whole text because server replies are quoted in it.
    void expectOnlyFailure(const char *why)
    {
        SCOPED_TRACE(why);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(Fehlschlag)) << messages[0].toStdString();
        EXPECT_EQ(kinds, QList<uint8_t>({MsgFehler}));
        EXPECT_FALSE(messages.join(' ').contains(Erfolg));
        EXPECT_FALSE(messages.join(' ').contains("s3cret-Wort"));
    }

    // Fails and says the device keeps its old image, which it does.
    void expectOldKept(const char *why)
    {
        SCOPED_TRACE(why);
        expectOnlyFailure(why);
        // value(0) gives an empty string if no message came; the ASSERT in expectOnlyFailure
        // leaves just that helper, so this line is still reached.
        EXPECT_TRUE(messages.value(0).contains(AltesProjekt)) << messages.value(0).toStdString();
        EXPECT_EQ(onTerminal(), oldProject());
        // Holds if the test called writeUserFiles() first; otherwise the two files are missing and
        // the check fails.
        EXPECT_EQ(contents(terminal.file("benutzer")), userFiles());
    }
    void writeUserFiles()
    {
        terminal.write("benutzer/notiz.txt", "user file");
        terminal.write("benutzer/rezept 1.csv", "1;2;3");
    }
    static QMap<QString, QByteArray> userFiles() { return {{"notiz.txt", "user file"}, {"rezept 1.csv", "1;2;3"}}; }

    // Declared before the peer, so the server ends while the folder it serves still exists.
    TempDir terminal;
    std::unique_ptr<FtpPeer> peer;
    ProjectDownload download{window, dialogs, mainWindow, program.path() + "/"};
};

TEST_F(FtpDownload, EveryFileOfTheImageArrivesByteEqualAndNothingElseStays)
{
    // 3 MiB and 17 bytes, so the last piece of the upload is a short one for the usual buffer
    // sizes.
    program.write("Resource/QLRuntime/Gross.RLF", muster(3 * 1024 * 1024 + 17, 9));
    start();
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(messages, QStringList({Erfolg}));
    EXPECT_EQ(kinds, QList<uint8_t>({MsgInformation}));
    const auto image = sent;
    QStringList names = imageNames();
    names << "Gross.RLF";
    // QMap gives its keys sorted, so the appended name has to be sorted in before the lists can be
    // compared.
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
    // The first six labels belong to building the image; the steps on the network start after
    // them.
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
    // expectOnlyFailure looks for the right password; the mistyped one must not appear in the
    // message either.
    EXPECT_FALSE(messages[0].contains("falsch"));
    EXPECT_EQ(onTerminal(), oldProject());
}

TEST_F(FtpDownload, AServerThatIsNotThereIsNotReached)
{
    // Listening briefly and closing again gives a port number on which nobody answers, so the
    // connection is refused at once rather than after a timeout.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    // One dead address, two malformed ones and an empty one. They share one message, which repeats
    // the input unchanged, and it is shown as information rather than as an error.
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
    // The rate limit keeps the 409600-byte file on its way long enough for onFile to report a
    // position inside it.
    start({"--rate", "65536"});
    window.onFile = [this](int64_t position, int64_t size) {
        // The size picks out Gross.RLF, and a position above 0 means its upload has begun, so the
        // server stops in the middle of a file.
        if (size == 400 * 1024 && position > 0)
            peer->stop();
    };
    const ProjectDownload::Result result = run();
    EXPECT_FALSE(result.ok);
    expectOnlyFailure("server gone");
    EXPECT_TRUE(messages[0].contains(AltesProjekt)) << messages[0].toStdString();
    // The old files are checked one by one instead of comparing the folder, because files uploaded
    // before the stop cannot be deleted once the server is gone.
    EXPECT_EQ(onTerminal().value("Project.run"), "old project");
    EXPECT_EQ(onTerminal().value("1.pic"), "old picture");
    EXPECT_EQ(onTerminal().value("7.pic"), "picture no longer in the project");
}

// The step that replaces the image, failing at each of its renames: the
// first one only shows whether the server renames; then the old files go
// aside (Project.run first) and the new ones come in place (Project.run last).
struct RenameFault {
    const char *name;
    // Passed on as --fail-how. With "done-close" the rename takes effect but the connection drops,
    // so the client gets no answer that tells it so.
    const char *how;
};

void PrintTo(const RenameFault &c, std::ostream *os)
{
    *os << c.name;
}

class FtpRenameFaults : public FtpDownload, public ::testing::WithParamInterface<RenameFault> {
public:
    FtpRenameFaults()
    {
        // Adds a second old file whose name is also in the new image, so two files have to go
        // aside instead of one.
        terminal.write("projekt/10.pic", "old picture ten");
        writeUserFiles();
    }
    // Hides the base version, which is not virtual: expectOldKept() would still compare with the
    // base project without 10.pic, so these tests compare the folder themselves.
    QMap<QString, QByteArray> oldProject() const
    {
        QMap<QString, QByteArray> old = FtpDownload::oldProject();
        old.insert("10.pic", "old picture ten");
        return old;
    }
};

const RenameFault renameFaults[] = {
    {"Refused", "refuse"},
    {"ConnectionClosed", "close"},
    {"RenamedThenConnectionClosed", "done-close"},
};

TEST_P(FtpRenameFaults, LeaveTheOldImageOrTheNewOneWholeAndSayWhich)
{
    // One probe, two old files aside, eleven new ones in place.
    const int renames = 1 + 2 + int(imageNames().size());
    // A refused probe means a server without renames: the old order follows.
    const int first = QString(GetParam().how) == "refuse" ? 2 : 1;
    // With eleven image files the last k is 1 + 2 + 11 = 14. Rename 2 puts Project.run aside, 3
    // does the same for 10.pic, 4 brings the first new file in place and 14 the new Project.run.
    for (int k = first; k <= renames; ++k) {
        SCOPED_TRACE("rename " + std::to_string(k));
        messages.clear();
        kinds.clear();
        start({"--fail-rename", QString::number(k), "--fail-how", GetParam().how});
        const ProjectDownload::Result result = run();
        EXPECT_FALSE(result.ok);
        expectOnlyFailure("rename fails");
        const QMap<QString, QByteArray> now = onTerminal();
        if (now == oldProject()) {
            EXPECT_TRUE(messages.value(0).contains(AltesProjekt)) << messages.value(0).toStdString();
        } else {
            // A rename may have been done although its answer was lost, so the complete new image
            // is accepted too, even though the run reports a failure.
            EXPECT_EQ(now, sent) << "neither image whole: " << QStringList(now.keys()).join(' ').toStdString();
        }
        EXPECT_EQ(contents(terminal.file("benutzer")), userFiles());
        // The server has to end before its folder is rebuilt; removing the folder whole also
        // clears what the failed round left, so the next k starts from the same state.
        peer.reset();
        QDir(terminal.file("projekt")).removeRecursively();
        for (auto [name, bytes] : oldProject().asKeyValueRange())
            terminal.write("projekt/" + name, bytes);
    }
}

// The server ends while the old files are going aside: nothing can be taken
// back, the runtime finds no Project.run (never a mixed image), and the
// message says the device holds no whole project.
TEST_F(FtpRenameFaults, AServerGoneDuringTheReplaceLeavesNoMixedImageAndSaysSo)
{
    // Rename 2 has already moved Project.run aside when the server exits at rename 3, which was to
    // move 10.pic. Hence Project.run is found under its aside name and 10.pic under its own.
    start({"--fail-rename", "3", "--fail-how", "exit"});
    EXPECT_FALSE(run().ok);
    expectOnlyFailure("server gone");
    EXPECT_TRUE(messages[0].contains(KeinProjekt)) << messages[0].toStdString();
    const QMap<QString, QByteArray> now = onTerminal();
    EXPECT_FALSE(now.contains("Project.run"));
    EXPECT_EQ(now.value(FtpTransfer::asideName("Project.run")), "old project");
    EXPECT_EQ(now.value("10.pic"), "old picture ten");
    EXPECT_EQ(contents(terminal.file("benutzer")), userFiles());
}

// The replace fails at its first rename in place, and then a rename back:
// the runtime finds the old image or no Project.run, never a mix.
TEST_F(FtpRenameFaults, ARenameBackThatFailsLeavesNoMixedImageAndSaysSo)
{
    // One probe, two old files aside, the first new one refused; then the
    // picture back, then Project.run back.
    for (const char *back : {"5", "6"}) {
        SCOPED_TRACE(back);
        messages.clear();
        kinds.clear();
        // The switch takes a list: 4 refuses the first new file, and 5 or 6 refuses one of the two
        // renames that bring the old files back.
        start({"--fail-rename", QStringLiteral("4,%1").arg(back)});
        EXPECT_FALSE(run().ok);
        expectOnlyFailure("rename back refused");
        EXPECT_TRUE(messages[0].contains(KeinProjekt)) << messages[0].toStdString();
        const QMap<QString, QByteArray> now = onTerminal();
        // With 5 refused the picture stays aside, and Project.run has to stay aside as well,
        // although its own rename would work: a Project.run beside missing pictures would be a
        // mixed image.
        EXPECT_FALSE(now.contains("Project.run")) << QStringList(now.keys()).join(' ').toStdString();
        EXPECT_EQ(now.value(FtpTransfer::asideName("Project.run")), "old project");
        // Temporary names end in ".$$$" without ".alt", so this also shows that the uploads
        // waiting under such names were deleted.
        for (const QString &name : now.keys())
            EXPECT_TRUE(oldProject().contains(name) || name.endsWith(".alt.$$$")) << name.toStdString();
        EXPECT_EQ(contents(terminal.file("benutzer")), userFiles());
        peer.reset();
        QDir(terminal.file("projekt")).removeRecursively();
        for (auto [name, bytes] : oldProject().asKeyValueRange())
            terminal.write("projekt/" + name, bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpRenameFaults, ::testing::ValuesIn(renameFaults),
                         [](const ::testing::TestParamInfo<RenameFault> &info) { return std::string(info.param.name); });

// Uploads that fail while the connection stands: the device keeps the old
// image and nothing of this download.
struct UploadFault {
    const char *name;
    QStringList faults;
    // A flag instead of a switch in faults, because the quota depends on file sizes that are known
    // after the image is built.
    bool diskFull;
    const char *reason;  // in the message
};

void PrintTo(const UploadFault &c, std::ostream *os)
{
    *os << c.name;
}

class FtpUploadFaults : public FtpDownload, public ::testing::WithParamInterface<UploadFault> {};

// The first two reasons quote the server's reply; the last two are the program's own finding that
// a file came in short. Upload 11 is Project.run because the image has eleven files and it is sent
// last.
const UploadFault uploadFaults[] = {
    {"DiskFullDuringTheSecondFile", {}, true, "FTP-Fehler: Transferred a partial file [426 "},
    {"ThirdUploadRefused", {"--refuse-stor", "3"}, false, "[550 Upload refused.]"},
    {"FileCutShortWithA226", {"--cut-stor", "1"}, false, "10.pic kam nicht vollständig auf dem Gerät an."},
    {"LastFileCutShort", {"--cut-stor", "11"}, false, "Project.run kam nicht vollständig auf dem Gerät an."},
};

TEST_P(FtpUploadFaults, LeaveTheOldImageAndNoFileOfTheDownload)
{
    writeUserFiles();
    const QString quota = program.file("quota");
    QStringList faults = GetParam().faults;
    if (GetParam().diskFull) {
        faults << "--quota-file" << quota;
        // Room for the old files, the first upload and half the second.
        window.onLabel = [&](const QString &label) {
            // This label comes when the image is complete and before the first upload, the moment
            // when the sizes can be read and the quota file can still take effect.
            if (label != QString::fromUtf8("Übertragungsmenge berechnen"))
                return;
            sent = contents(imageFolder());
            qint64 room = 0;
            for (const QString &dir : {QStringLiteral("projekt"), QStringLiteral("benutzer")})
                for (const QByteArray &bytes : contents(terminal.file(dir)))
                    room += bytes.size();
            // Uploads go in name order, so 10.pic fits and 3_______.FON runs out of room halfway.
            room += sent.value("10.pic").size() + sent.value("3_______.FON").size() / 2;
            QFile f(quota);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::number(room));
        };
    }
    start(faults);
    EXPECT_FALSE(run().ok);
    expectOldKept(GetParam().name);
    EXPECT_TRUE(messages.value(0).contains(QString::fromUtf8(GetParam().reason))) << messages.value(0).toStdString();
    if (GetParam().diskFull) {
        // The server's log confirms that it was the second upload, under its temporary name, that
        // broke off.
        EXPECT_TRUE(peer->log().contains("/projekt/3_______.FON.$$$ completed=0")) << peer->log().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpUploadFaults, ::testing::ValuesIn(uploadFaults),
                         [](const ::testing::TestParamInfo<UploadFault> &info) { return std::string(info.param.name); });

// The eleven files first go up under temporary names. When the rename is refused they are sent
// again under their real names, so upload 11 + 2 = 13 is the second of those.
TEST_F(FtpDownload, AFailureAfterTheOldFilesWereDeletedSaysTheDeviceHoldsNoWholeImage)
{
    // No renames: the old files go first; the second upload of the real names fails.
    start({"--no-rename", "--refuse-stor", QString::number(imageNames().size() + 2)});
    EXPECT_FALSE(run().ok);
    expectOnlyFailure("old order");
    EXPECT_TRUE(messages[0].contains(KeinProjekt)) << messages[0].toStdString();
    // The file that had already arrived under its real name is deleted again too, so the folder
    // ends empty.
    EXPECT_EQ(onTerminal(), (QMap<QString, QByteArray>())) << "no torn image under the real names";
}

// A listener on loopback standing for a company's proxy: it records what
// reaches it and answers each request with 500.
class RecordingListener {
public:
    RecordingListener()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        // The port stays 0 from the initialisation, which lets the system choose a free one;
        // getsockname then reads it back. If a step fails, m_port remains 0, which the test checks
        // for before it goes on.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), length) == 0 && ::listen(m_socket, 8) == 0
            && ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // The thread uses the socket, so it is stopped and joined before the close. Its poll returns
    // after 20 ms at the latest while idle, so the flag is noticed soon.
    ~RecordingListener()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_socket);
    }
    int port() const { return m_port; }
    int connections() const { return m_connections; }
    QByteArray received()
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    void serve()
    {
        pollfd waiting {m_socket, POLLIN, 0};
        while (!m_stop) {
            if (::poll(&waiting, 1, 20) <= 0)
                continue;
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            ++m_connections;
            pollfd reading {client, POLLIN, 0};
            char buffer[4096];
            // Waits up to 2 s for the client to speak and answers in any case, so a silent client
            // cannot block the thread for good.
            if (::poll(&reading, 1, 2000) > 0) {
                const ssize_t n = ::read(client, buffer, sizeof buffer);
                std::lock_guard lock(m_mutex);
                // read gives -1 on an error; that must not reach append as a length.
                m_received.append(buffer, n > 0 ? n : 0);
            }
            const char answer[] = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n";
            // sizeof counts the closing zero of the string, which does not belong in the answer.
            [[maybe_unused]] const ssize_t w = ::write(client, answer, sizeof answer - 1);
            ::close(client);
        }
    }

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_connections = 0;
    std::mutex m_mutex;
    QByteArray m_received;
    std::thread m_thread;
};

// An environment variable set for one test, the old value back afterwards.
class EnvironmentSetting {
public:
    // m_had keeps "was not set" apart from "was set but empty", which qgetenv alone would not tell
    // clearly on restoring.
    EnvironmentSetting(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        // A null value removes the variable, while an empty but non-null one would set it to
        // nothing.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentSetting()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Just the pointer is kept, so the name has to outlive the object; the callers pass string
    // literals.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

struct ProxyCase {
    const char *name;
    const char *variable;
    const char *scheme;
};

void PrintTo(const ProxyCase &c, std::ostream *os)
{
    *os << c.name;
}

class FtpProxies : public FtpDownload, public ::testing::WithParamInterface<ProxyCase> {};

const ProxyCase proxyCases[] = {
    {"FtpProxy", "ftp_proxy", "http"},
    {"AllProxy", "all_proxy", "http"},
    {"AllProxyInCapitals", "ALL_PROXY", "http"},
    {"SocksProxy", "all_proxy", "socks5h"},
};

TEST_P(FtpProxies, AreNotUsedTheDeviceGetsTheImage)
{
    RecordingListener proxy;
    ASSERT_GT(proxy.port(), 0);
    const EnvironmentSetting noProxy("no_proxy", {}), noProxyCapitals("NO_PROXY", {});
    const EnvironmentSetting setting(GetParam().variable,
                                     QByteArray(GetParam().scheme) + "://127.0.0.1:" + QByteArray::number(proxy.port()));
    start();
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(onTerminal(), sent);
    EXPECT_EQ(proxy.connections(), 0) << proxy.received().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Environment, FtpProxies, ::testing::ValuesIn(proxyCases),
                         [](const ::testing::TestParamInfo<ProxyCase> &info) { return std::string(info.param.name); });

TEST_F(FtpDownload, ADataConnectionFromAnotherHostFailsTheTransferAndGetsNothing)
{
    const QString intruder = program.file("intruder.bin");
    start({"--intruder", intruder});
    EXPECT_FALSE(run().ok);
    expectOnlyFailure("intruder");
    EXPECT_TRUE(messages[0].contains("127.0.0.2")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(AltesProjekt)) << messages[0].toStdString();
    EXPECT_EQ(onTerminal(), oldProject());
    // Ending the peer first makes sure nothing more is written to the file before its size is
    // read.
    peer.reset();
    EXPECT_EQ(QFileInfo(intruder).size(), 0) << "the other host received bytes";
}

// The panel named by host name: its own data connections are taken.
TEST_F(FtpDownload, ADeviceNamedByHostNameGetsTheImage)
{
    start();
    // Replaces the numeric address set by start(). The data connection comes from an address, so
    // the check of its origin has to work with what the name resolves to.
    dialogs.answer = QStringLiteral("localhost:%1").arg(peer->port());
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(onTerminal(), sent);
}

TEST_F(FtpDownload, AServerThatRefusesRenamesGetsTheOldOrderAndTheMessageSaysSo)
{
    start({"--no-rename"});
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    ASSERT_EQ(messages.size(), 1);
    // "#" separates the parts of a message; the notice follows the success text, and the result
    // still counts as ok.
    EXPECT_EQ(messages[0], Erfolg + "#" + QString::fromUtf8(
        "Das Gerät erlaubt kein Umbenennen: das alte Projekt wurde vor der Übertragung gelöscht."));
    EXPECT_EQ(onTerminal(), sent);
}

TEST_F(FtpDownload, AServerThatRenamesButDoesNotReplaceGetsTheOldFilesDeletedFirst)
{
    start({"--no-replace"});
    EXPECT_TRUE(run().ok);
    // The bare success text matters: a server that merely refuses to rename onto an existing name
    // must not be treated as one without renames, which would add the notice.
    EXPECT_EQ(messages, QStringList({Erfolg}));
    EXPECT_EQ(onTerminal(), sent);
}

TEST_F(FtpDownload, AnOldFileInAnotherCaseIsReplacedNotKeptBeside)
{
    // On a terminal that tells cases apart, PROJECT.RUN and Project.run could stand side by side.
    // Comparing the whole folder with sent shows that the old spelling and both leftovers are
    // gone.
    QFile::remove(terminal.file("projekt/Project.run"));
    terminal.write("projekt/PROJECT.RUN", "old project");
    terminal.write("projekt/old.$$$", "left over");
    terminal.write("projekt/" + FtpTransfer::asideName("PROJECT.RUN"), "left over aside");
    start();
    EXPECT_TRUE(run().ok);
    EXPECT_EQ(messages, QStringList({Erfolg}));
    EXPECT_EQ(onTerminal(), sent);
}

TEST_F(FtpDownload, AnEmptyFolderIsListedSixTimesBeforeTheUpload)
{
    QDir(terminal.file("projekt")).removeRecursively();
    QDir().mkpath(terminal.file("projekt"));
    start({"--log-listings"});
    EXPECT_TRUE(run().ok);
    // An empty listing is asked for again up to the limit before it is believed; after that the
    // upload goes ahead, whereas a missing folder, in the next test, is a failure.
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
    // Old entries that cannot be removed do not spoil the result, since the new image is complete;
    // they are listed after the "#" instead.
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(Erfolg + "#")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("0-Ordner")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("Z-Ordner")) << messages[0].toStdString();
    QMap<QString, QByteArray> erwartet = sent;
    EXPECT_EQ(onTerminal(), erwartet) << "7.pic is gone, the folders stay";
    EXPECT_TRUE(QFileInfo(terminal.file("projekt/0-Ordner")).isDir());
}

// What the device answers to SIZE for a file just written.
struct SizeCase {
    const char *name;
    QStringList faults;
    bool ok;
};

void PrintTo(const SizeCase &c, std::ostream *os)
{
    *os << c.name;
}

class FtpSizes : public FtpDownload, public ::testing::WithParamInterface<SizeCase> {};

const SizeCase sizeCases[] = {
    {"TheRightSize", {}, true},
    {"NotImplemented", {"--no-size"}, true},
    {"CannotTell", {"--size-answer", "550"}, true},
    {"AnotherSize", {"--size-answer", "wrong"}, false},
};

// Only a size that differs fails the transfer; the sizes never reach the
// program's output.
TEST_P(FtpSizes, OnlyADifferentSizeFails)
{
    // expectOldKept() also compares the benutzer folder, so the user files have to be there before
    // the failing case runs.
    writeUserFiles();
    start(GetParam().faults);
    // Capturing starts after the server is up, so just the download's own output is collected.
    testing::internal::CaptureStdout();
    const ProjectDownload::Result result = run();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");
    EXPECT_EQ(result.ok, GetParam().ok) << result.message.toStdString();
    if (GetParam().ok)
        EXPECT_EQ(onTerminal(), sent);
    else
        expectOldKept("size differs");
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpSizes, ::testing::ValuesIn(sizeCases),
                         [](const ::testing::TestParamInfo<SizeCase> &info) { return std::string(info.param.name); });

// Names an earlier, interrupted download left behind do not make a server
// that renames but does not replace look like one without renames (whose
// old image would go before the upload).
TEST_F(FtpDownload, LeftOversOfAnEarlierDownloadDoNotCostTheRenames)
{
    for (const QString &name : imageNames()) {
        terminal.write("projekt/" + FtpTransfer::temporaryName(name), "left over");
        // The rename probe uses the temporary name with "1" added as its target. If that is taken,
        // --no-replace refuses the probe just as a server without renames would; the plain success
        // text below shows that the two are told apart.
        terminal.write("projekt/" + FtpTransfer::temporaryName(name) + "1", "left over probe");
    }
    start({"--no-replace"});
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(messages, QStringList({Erfolg}));
    EXPECT_EQ(onTerminal(), sent);
}

// Files in "projekt" under the names the download travels under (a user's,
// or left by an earlier download) are the old folder's: a failure leaves them
// as they were, a success replaces the folder whole.
TEST_F(FtpDownload, FilesUnderTheDownloadsOwnNamesAreKeptOnFailure)
{
    terminal.write("projekt/10.pic", "old picture ten");
    QMap<QString, QByteArray> before = oldProject();
    before.insert("10.pic", "old picture ten");
    for (const QString &name : {FtpTransfer::temporaryName("10.pic"), FtpTransfer::asideName("10.pic"),
                                FtpTransfer::asideName("Project.run"), FtpTransfer::temporaryName("10.pic") + "1"}) {
        // The content repeats the name, so files that come back under each other's names would be
        // noticed.
        terminal.write("projekt/" + name, "user's " + name.toUtf8());
        before.insert(name, "user's " + name.toUtf8());
    }
    // 11 + 3 = 14 is the final rename, after one probe, two files aside and ten new ones in place.
    // This leaves the most to take back.
    start({"--fail-rename", QString::number(int(imageNames().size()) + 3)});
    EXPECT_FALSE(run().ok);
    expectOnlyFailure("last rename refused");
    EXPECT_TRUE(messages[0].contains(AltesProjekt)) << messages[0].toStdString();
    EXPECT_EQ(onTerminal(), before);

    messages.clear();
    kinds.clear();
    start();
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(onTerminal(), sent);
}

// The device was left without a whole image by an earlier download: a
// failure of this one must not claim it still holds the old project.
TEST_F(FtpDownload, AFailureAfterAnEarlierFailedOneDoesNotClaimAWholeOldImage)
{
    // Builds the state an interrupted replace leaves: the old Project.run exists just under its
    // aside name.
    QFile::rename(terminal.file("projekt/Project.run"), terminal.file("projekt/" + FtpTransfer::asideName("Project.run")));
    start({"--refuse-stor", "2"});
    EXPECT_FALSE(run().ok);
    expectOnlyFailure("second upload refused");
    EXPECT_TRUE(messages[0].contains(KeinProjekt)) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(AltesProjekt)) << messages[0].toStdString();
    // The aside file is the last copy of the old Project.run, so a failing download must leave it
    // there.
    EXPECT_EQ(onTerminal().value(FtpTransfer::asideName("Project.run")), "old project");
}

// The files of this download cannot be deleted while taking it back: the old
// files still come back under their names, and the rest is named.
TEST_F(FtpDownload, UndeletableUploadsDoNotKeepTheOldImageAside)
{
    // Renames 1 to 3 are the probe, Project.run going aside and the first new file coming in
    // place; the fourth is refused. Bringing Project.run back must then not depend on deleting the
    // uploads, which the server refuses for names with ".$$$".
    start({"--refuse-dele", ".$$$", "--fail-rename", "4"});
    EXPECT_FALSE(run().ok);
    expectOnlyFailure("rename refused, deletes refused");
    const QString message = messages[0];
    EXPECT_TRUE(message.contains(AltesProjekt)) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8("Dateien dieser Übertragung konnten nicht"))) << message.toStdString();
    const QMap<QString, QByteArray> now = onTerminal();
    EXPECT_EQ(now.value("Project.run"), "old project");
    EXPECT_EQ(now.value("1.pic"), "old picture");
    EXPECT_EQ(now.value("7.pic"), "picture no longer in the project");
    for (const QString &name : now.keys())
        EXPECT_TRUE(oldProject().contains(name) || name.endsWith(".$$$") || name.endsWith(".$$$1")) << name.toStdString();
}

// Odd names on the device: an old file and its replacement with spaces,
// umlauts, "%" and "#", replaced, and taken back after a failure.
TEST_F(FtpDownload, OddNamesAreReplacedAndTakenBack)
{
    // Blanks, "%", "#" and umlauts have to be escaped in an FTP URL: an unescaped "#" would cut
    // the name off, and "%" would start an escape.
    const QString odd = QString::fromUtf8("Grüße 100% #1.RLF");
    program.write("Resource/QLRuntime/" + odd, "new odd");
    terminal.write("projekt/" + odd, "old odd");
    start();
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(onTerminal(), sent);
    EXPECT_EQ(onTerminal().value(odd), "new odd");

    // The first run left the new image on the terminal. Putting back the old bytes of this one
    // file lets its content show whether the failed second run restored it.
    terminal.write("projekt/" + odd, "old odd");
    messages.clear();
    kinds.clear();
    start({"--fail-rename", QString::number(int(imageNames().size()) + 4)});
    EXPECT_FALSE(run().ok);
    expectOnlyFailure("last rename refused");
    EXPECT_TRUE(messages[0].contains(AltesProjekt)) << messages[0].toStdString();
    EXPECT_EQ(onTerminal().value(odd), "old odd");
}

struct ModeCase {
    const char *name;
    QStringList faults;
    // When false, success and the file contents are still demanded, but the modes are not looked
    // at.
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
    {"ServerWithoutSize", {"--no-size"}, true},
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
        // A second mode shows that each file gets its own bits instead of one setting for the
        // whole image.
        EXPECT_EQ(modeOf(terminal.file("projekt/user.dat")), 0600);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpModes, ::testing::ValuesIn(modeCases),
                         [](const ::testing::TestParamInfo<ModeCase> &info) { return std::string(info.param.name); });

TEST(FtpSpeed, IsTheAverageSinceTheStartInKilobytesPerSecond)
{
    double speed = 0;
    // 102400 bytes are 100 KB, and over 2000 ms that gives 50.00.
    EXPECT_EQ(FtpTransfer::speedText(true, 102400, 2000, speed), "Up speed 50.00 KB/s");
    // With no time elapsed there is nothing to divide by, so the value kept in speed from the call
    // before is shown again.
    EXPECT_EQ(FtpTransfer::speedText(true, 5000, 0, speed), "Up speed 50.00 KB/s");
    EXPECT_EQ(FtpTransfer::speedText(false, 1536, 1000, speed), "Dn speed 1.50 KB/s");
}

} // namespace
