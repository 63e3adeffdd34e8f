/*
 * Runs the serial project download against a test loader at the other end of a pseudo-terminal
 * pair. ProjectDownload drives the script and protocol, the loader stores what arrives in the
 * terminal folder, and the tests compare those files with the fixture's record of what was sent.
 * The loader must be running before a download starts, and the tests wait for its quit before
 * reading the folder.
 */
#include "DownloadFixture.h"
#include "DownloadProtocol.h"
#include "DownloadScript.h"
#include "ProjectDownload.h"

#include "PtyPair.h"
#include "TestLoader.h"

#include <thread>

namespace {

struct SerialCase {
    const char *name;
    int port;
    // The program folder is reached under this name (empty: its own); the
    // script must neither lower-case it nor cut it at "(", ")", "," or ";".
    const char *programName;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of SerialCase;
// otherwise a failing case is printed as raw bytes.
void PrintTo(const SerialCase &c, std::ostream *os)
{
    *os << c.name;
}

class ComDownload : public DownloadFixture, public ::testing::WithParamInterface<SerialCase> {
public:
    ComDownload()
    {
        protocol.init();
        protocol.setProgress(&window);
        dialogs.serialPort = GetParam().port;
        // With a name, the folder is reached through a link and the path has no trailing slash;
        // the default path has one.
        if (*GetParam().programName) {
            programpfad = huelle.path() + "/" + QString::fromUtf8(GetParam().programName);
            EXPECT_TRUE(QFile::link(program.path(), programpfad));
        }
        loader.start();
    }
    ~ComDownload() override { loader.stop(); }

    // Declaration order matters: script is built on protocol, and loader on pty and terminal, so
    // each must come after what it uses.
    PtyPair pty{GetParam().port};
    TempDir terminal;
    TempDir huelle;
    QString programpfad = program.path() + "/";
    DownloadProtocol protocol;
    DownloadScript script{protocol};
    testloader::Loader loader{pty.controller(), 1, terminal.path()};
};

const SerialCase serialCases[] = {
    {"Com6", 6, ""},
    {"Com12", 12, ""},
    {"FolderWithCapitalsAndDelimiters", 10, "Programme (X86);Zorv,Pro Ä"},
};

TEST_P(ComDownload, TheImageGoesOverTheSerialLineWithoutACfgFile)
{
    ASSERT_TRUE(pty.ok());
    ProjectDownload download{window, dialogs, mainWindow, programpfad};
    const ProjectDownload::Result result = download.com(offen, script);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(messages, QStringList({QString::fromUtf8("Übertragung erfolgreich.")}));
    // The loader works alongside the test, so wait for its quit, but at most 400 * 5 ms = 2 s.
    for (int i = 0; i < 400 && !loader.quitSeen(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto image = sent;
    EXPECT_FALSE(image.contains("QVX10.cfg"));
    // One name fewer than the full image, because the cfg file is left out.
    EXPECT_EQ(image.size(), imageNames().size() - 1);
    for (auto it = image.cbegin(); it != image.cend(); ++it)
        EXPECT_EQ(terminal.read(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(optionen.c_port, GetParam().port);
    EXPECT_EQ(optionen.b_rate, 6);
    EXPECT_EQ(window.maximum, protocol.gesamtsumme);
}

// Cancelling gives a result that is not ok, yet shows no message and puts no request on the line.
TEST_P(ComDownload, ACancelledDialogSendsNothing)
{
    dialogs.confirm = false;
    ProjectDownload download{window, dialogs, mainWindow, programpfad};
    EXPECT_FALSE(download.com(offen, script).ok);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(loader.requests().empty());
}

// The loader answers a file's only block past the time-out, answers the
// retry at once after it and loses the next request: the download either
// ends with every file whole at the loader or reports its failure.
class ComDownloadLateAnswer : public ComDownload {};

TEST_P(ComDownloadLateAnswer, NeverEndsInSuccessWithAFileCut)
{
    ASSERT_TRUE(pty.ok());
    // The three steps are the late answer, the quick answer to the retry and the lost request, and
    // apply to 10.pic alone.
    loader.plan(10, {{1600, false}, {60, false}, {0, true}}, "10.pic");
    ProjectDownload download{window, dialogs, mainWindow, programpfad};
    const ProjectDownload::Result result = download.com(offen, script);
    for (int i = 0; i < 400 && !loader.quitSeen(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(loader.planPlayed()) << "the faults were played on a file of one block";
    EXPECT_LE(sent.value("10.pic").size(), 1024);
    ASSERT_FALSE(messages.isEmpty());
    // Failure is an accepted outcome, provided the last message does not claim success. The file
    // checks below apply only to a reported success.
    if (!result.ok) {
        EXPECT_NE(messages.last(), QString::fromUtf8("Übertragung erfolgreich."));
        return;
    }
    EXPECT_EQ(messages, QStringList({QString::fromUtf8("Übertragung erfolgreich.")}));
    EXPECT_EQ(sent.size(), imageNames().size() - 1);
    for (auto it = sent.cbegin(); it != sent.cend(); ++it)
        EXPECT_EQ(terminal.read(it.key()), it.value()) << it.key().toStdString() << " arrived whole";
}

// The derived fixture gives this test its own parameter list, so it runs for one port and not for
// all of serialCases.
INSTANTIATE_TEST_SUITE_P(OnePort, ComDownloadLateAnswer, ::testing::Values(SerialCase{"Com7", 7, ""}),
                         [](const ::testing::TestParamInfo<SerialCase> &info) { return std::string(info.param.name); });

// Test names may hold only letters, digits and underscores, so they come from name and not from
// programName.
INSTANTIATE_TEST_SUITE_P(Ports, ComDownload, ::testing::ValuesIn(serialCases),
                         [](const ::testing::TestParamInfo<SerialCase> &info) { return std::string(info.param.name); });

} // namespace
