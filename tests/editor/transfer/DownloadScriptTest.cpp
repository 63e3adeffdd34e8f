/*
 * Checks the download script at two levels. The first tests feed single script lines and job lists
 * to DownloadScript and look at the parsed words, return codes and generated lines. The
 * SerialDownload tests run whole transfers: the fixture lays out an image folder, DownloadScript
 * drives DownloadProtocol over one end of a PtyPair, and a Loader at the other end answers the
 * requests and writes what it receives into the terminal folder. Tests then compare that folder
 * with the list in files, look at the requests the loader recorded, and read the questions and
 * labels kept by RecordingProgress.
 */
#include "DownloadProgress.h"
#include "DownloadProtocol.h"
#include "DownloadScript.h"
#include "TComm.h"

#include "PtyPair.h"
#include "TempDir.h"
#include "TestLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <deque>

using testloader::Fault;

namespace {

// The pty pair is set up under this number, and serialDownload and TComm are given the same one,
// so the places have to agree.
constexpr int kPort = 4;

// Records what the engine shows and answers its questions from a queue.
class RecordingProgress : public DownloadProgress {
public:
    // The flag splits the texts into two lists, so the checks on labels see just those sent with
    // wo false.
    void setprogresstext(bool wo, const QString &st) override { (wo ? overall : labels) << st; }
    void totalMaximum(int64_t bytes) override { maximum = bytes; }
    void totalProgress(int64_t bytes) override { total = bytes; }
    bool repeatFailedFile(const QString &file) override
    {
        asked << file;
        // With no answer queued the reply is no, so a run with a lasting fault ends instead of
        // sending the file again and again.
        if (answers.empty())
            return false;
        const bool repeat = answers.front();
        answers.pop_front();
        return repeat;
    }
    void nameTooLong(const QString &file) override { tooLong << file; }

    QStringList overall, labels, asked, tooLong;
    std::deque<bool> answers;
    // Starting at -1 keeps "not reported yet" apart from a reported 0.
    int64_t maximum = -1, total = -1;
};

// The i / 251 term breaks the period of 256 that i * 13 has alone, so a block that is doubled or
// misplaced changes the content. With seed 1, byte 0 is 1, but byte 256 is (3328 + 1 + 1) & 0xFF =
// 2.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + seed + i / 251) & 0xFF);
    return bytes;
}

// A target image in a program folder whose name has capitals and "(".
class SerialDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        program.useAsProgramDir();
        // The path also holds blanks, a comma and a semicolon, which separate words and lines in a
        // script, so the transfers show that serialDownload takes such a folder as it is.
        image = program.path() + "/Programme (x86)/QVX, Zorv;pro/download.$$$";
        ASSERT_TRUE(QDir().mkpath(image));
        // 1.pic is exactly 1024 bytes and PIC1.bmp is 5 * 1024 + 3, so sizes on and just past a
        // multiple of 1024 are covered. Each file has its own seed, so exchanged contents would be
        // noticed.
        files = {{"Project.run", pattern(3000, 1)}, {"1.pic", pattern(1024, 2)}, {"PIC1.bmp", pattern(5123, 3)},
                 {"3_______.FON", pattern(700, 4)}, {"user.dat", pattern(10, 5)}};
        for (const auto &[name, content] : files)
            write(name, content);
        QDir().mkpath(image + "/sub");
        write("sub/inner.txt", "not sent");
        write(".hidden", "not sent");
        protocol.init();
        protocol.setProgress(&progress);
        loader.start();
    }

    // A failed open leaves just this helper: the failure is recorded, but the calling test carries
    // on.
    void write(const QString &name, const QByteArray &content)
    {
        QFile file(image + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void expectEveryFileArrived()
    {
        for (const auto &[name, content] : files)
            EXPECT_EQ(terminal.read(name), content) << qPrintable(name);
        // Hidden files are counted, so a transferred .hidden or inner.txt would show up as a sixth
        // file.
        EXPECT_EQ(QDir(terminal.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), int(files.size()));
    }

    // Waits at most 400 * 5 ms = 2 s and returns either way; the caller's check of quitSeen()
    // decides.
    void waitForQuit() const
    {
        for (int i = 0; i < 400 && !loader.quitSeen(); ++i)
            warte_ms(5); // the last broadcast may still be on its way
    }

    // Counts requests that begin with byte 10 and carry block number 1, low byte first, at offset
    // 23. The && keeps le16 from reading that offset in other requests, which may be shorter.
    int blockOneRequests() const
    {
        int count = 0;
        for (const QByteArray &r : loader.requests())
            count += quint8(r[0]) == 10 && testloader::le16(r, 23) == 1;
        return count;
    }

    // The order of these members matters: the loader uses the controller end and the terminal
    // path, and the script refers to the protocol, so those are built earlier and destroyed later.
    PtyPair pty {kPort};
    TempDir program, terminal;
    QString image;
    std::vector<std::pair<QString, QByteArray>> files;
    RecordingProgress progress;
    DownloadProtocol protocol;
    DownloadScript script {protocol};
    testloader::Loader loader {pty.controller(), 7, terminal.path()};
};

} // namespace

TEST(DownloadScriptLines, WordsAndArguments)
{
    QString line = "Send(/a/B,*.PIC);rest";
    // Each call cuts a word and the one delimiter behind it off the front of line. The third call
    // takes the ")" with it, but the ";" stays.
    EXPECT_EQ(DownloadScript::getwort(line), "Send");
    EXPECT_EQ(line, "/a/B,*.PIC);rest");
    EXPECT_EQ(DownloadScript::getwort(line), "/a/B");
    EXPECT_EQ(DownloadScript::getwort(line), "*.PIC");
    EXPECT_EQ(line, ";rest");
    QString plain = "quit";
    EXPECT_EQ(DownloadScript::getwort(plain), "quit");
    EXPECT_TRUE(plain.isEmpty());

    DownloadProtocol protocol;
    RecordingProgress progress;
    protocol.setProgress(&progress);
    DownloadScript script(protocol);
    QString bef, ordname, qpfad, qdatei;
    // Two arguments go to qpfad and qdatei, a single one to ordname. The same four strings are
    // reused below, so getdir has to clear the "C:\X" that setdir left in ordname.
    script.splitbefehl("SEND(/Tmp/Image,*.*)", bef, ordname, qpfad, qdatei);
    EXPECT_EQ(bef, "send");
    EXPECT_EQ(qpfad, "/Tmp/Image") << "arguments keep their case";
    EXPECT_EQ(qdatei, "*.*");
    script.splitbefehl("mode(6)", bef, ordname, qpfad, qdatei);
    EXPECT_EQ(ordname, "6");
    EXPECT_EQ(progress.labels.last(), "mode\" 6 \"");
    script.splitbefehl("setdir(C:\\X)", bef, ordname, qpfad, qdatei);
    EXPECT_EQ(progress.labels.last(), "");
    script.splitbefehl("getdir", bef, ordname, qpfad, qdatei);
    EXPECT_TRUE(ordname.isEmpty());

    // A trailing separator is dropped except at a drive root, where a missing one is added.
    EXPECT_EQ(DownloadScript::normalisePath("c:"), "c:\\");
    EXPECT_EQ(DownloadScript::normalisePath("c:\\"), "c:\\");
    EXPECT_EQ(DownloadScript::normalisePath("c:\\projekt\\"), "c:\\projekt");
    EXPECT_EQ(DownloadScript::normalisePath("/tmp/x/"), "/tmp/x");
    EXPECT_TRUE(DownloadScript::vergleich("C:\\Projekt", "c:\\PROJEKT"));
}

TEST(DownloadScriptLines, UnknownWordsAndAbortedLinesFail)
{
    DownloadProtocol protocol;
    DownloadScript script(protocol);
    EXPECT_EQ(script.get_bef_line("fly(away)"), 255);
    TempDir dir;
    EXPECT_EQ(script.get_bef_line("CD(" + dir.path() + ")"), 0);
    EXPECT_EQ(protocol.localDir(), dir.path());
    // The name is relative, so it is created under the folder the cd before it made current; a
    // second md finds it there and returns 5.
    EXPECT_EQ(script.get_bef_line("md(New Folder)"), 0);
    EXPECT_TRUE(QFileInfo(dir.file("New Folder")).isDir());
    EXPECT_EQ(script.get_bef_line("md(New Folder)"), 5);
    EXPECT_EQ(script.get_bef_line("cd(New Folder\\)"), 0);
    EXPECT_EQ(protocol.localDir(), dir.file("New Folder"));
    EXPECT_EQ(script.get_bef_line("cd(missing)"), 3);
    // The abort flag stays set until clearAbort(): the same cd line gives 255 before that call and
    // 0 after it.
    protocol.AdvToolBarButton2Click();
    EXPECT_EQ(script.get_bef_line("cd(" + dir.path() + ")"), 255) << "the abort flag skips the line";
    protocol.clearAbort();
    EXPECT_EQ(script.get_bef_line("cd(" + dir.path() + ")"), 0);
}

TEST(DownloadScriptLines, JobListsBecomeScriptLines)
{
    // Each job is four strings: source folder, name, target folder and a code. Here 0 becomes
    // send, 3 makedir, 10 deldir, 40 receive and 5 md.
    const QStringList jobs = {"/src/", "*.PIC", "\\PROJEKT", "0",  "/src", "NEU", "\\PROJEKT", "3",
                              "/src", "ALT", "\\PROJEKT", "10",  "/loc", "*.LOG", "/loc", "40",
                              "/loc", "Sub", "/loc", "5"};
    // Five jobs give seven lines because setdir or cd is put in where the target folder changes:
    // three jobs share the setdir, two share the cd. "/src/" loses its slash in the send line.
    EXPECT_EQ(DownloadScript::scriptOfJobs(jobs),
              (QStringList {"setdir(\\PROJEKT);", "send(/src,*.PIC);", "makedir(NEU);", "deldir(ALT);", "cd(/loc);",
                            "receive(/loc,*.LOG);", "md(Sub);"}));
}

TEST_F(SerialDownload, EveryFileArrivesByteForByte)
{
    ASSERT_TRUE(script.serialDownload(kPort, 1, 7, image));
    expectEveryFileArrived();
    waitForQuit();
    EXPECT_TRUE(loader.quitSeen());
    EXPECT_EQ(loader.modeSeen(), 6) << "back to 14400 Bd at the end";
    const auto requests = loader.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), testloader::hex("0E 01")) << "first the chosen speed";
    int64_t volume = 0;
    for (const auto &[name, content] : files)
        volume += content.size();
    EXPECT_EQ(protocol.gesamtsumme, volume);
    // The five files add up to 9857 bytes, and .hidden adds the 8 bytes of "not sent", so the
    // announced maximum is 9865 while gesamtsumme ends at 9857.
    EXPECT_EQ(progress.maximum, volume + 8) << "the hidden file counts, the sub-folder's does not";
    EXPECT_EQ(progress.labels.first(), "Öffnen der Schnittstelle");
    EXPECT_TRUE(progress.asked.isEmpty());
    EXPECT_FALSE(script.comm1());
}

struct TransientFault {
    const char *name;
    Fault fault;
    // How often one try puts the block request on the line. Just the SerialDownloadFailures checks
    // use it.
    int exchangesPerTry;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const TransientFault &c, std::ostream *os)
{
    *os << c.name;
}

class SerialDownloadFaults : public SerialDownload, public ::testing::WithParamInterface<TransientFault> {};

TEST_P(SerialDownloadFaults, AreRetriedAndTheFilesStillArriveWhole)
{
    // Three faults on requests of type 10 stay below the six tries a block gets, so the user is
    // not asked.
    loader.inject(GetParam().fault, 3, 10);
    ASSERT_TRUE(script.serialDownload(kPort, 2, 7, image));
    expectEveryFileArrived();
    EXPECT_EQ(loader.faultsPlayed(), 3);
    EXPECT_TRUE(progress.asked.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, SerialDownloadFaults,
                         ::testing::Values(TransientFault {"CorruptedByte", Fault::CorruptByte, 1},
                                           TransientFault {"LostAnswer", Fault::LoseAnswer, 1},
                                           TransientFault {"WrongStation", Fault::WrongStation, 1}),
                         [](const ::testing::TestParamInfo<TransientFault> &info) { return info.param.name; });

class SerialDownloadFailures : public SerialDownload, public ::testing::WithParamInterface<TransientFault> {};

TEST_P(SerialDownloadFailures, AskToRepeatTheFileAndThenReportFailure)
{
    // A count of -1 keeps the fault going, so every try fails. Block 1 is then requested 2 * 6 * 3
    // = 36 times for the unusable answers and 2 * 6 * 1 = 12 times for the device error.
    loader.inject(GetParam().fault, -1, 10);
    progress.answers = {true, false};
    EXPECT_FALSE(script.serialDownload(kPort, 1, 7, image));
    EXPECT_EQ(progress.asked, (QStringList {"1.pic", "1.pic"})) << "Ja sends the file again, Nein ends";
    EXPECT_EQ(blockOneRequests(), 2 * 6 * GetParam().exchangesPerTry) << "six tries of block 1 for each round";
    waitForQuit();
    EXPECT_TRUE(loader.quitSeen()) << "speed back and quit run after a failed send";
    EXPECT_EQ(loader.modeSeen(), 6);
}

INSTANTIATE_TEST_SUITE_P(Table, SerialDownloadFailures,
                         ::testing::Values(TransientFault {"CorruptedByte", Fault::CorruptByte, 3},
                                           TransientFault {"WrongStation", Fault::WrongStation, 3},
                                           TransientFault {"DeviceError", Fault::ErrorResult, 1}),
                         [](const ::testing::TestParamInfo<TransientFault> &info) { return info.param.name; });

TEST_F(SerialDownload, ASilentModeRequestStopsEverything)
{
    // 14 is the 0x0E that starts the mode request. Unlike a failed send, an unanswered mode
    // request ends the run without speed reset or quit.
    loader.inject(Fault::LoseAnswer, -1, 14);
    EXPECT_FALSE(script.serialDownload(kPort, 1, 7, image));
    EXPECT_EQ(loader.requests().size(), 1u) << "nothing is sent after the mode request";
    EXPECT_FALSE(loader.quitSeen());
}

TEST_F(SerialDownload, ANameLongerThanTheFieldStopsBeforeAnythingIsSent)
{
    write("LONGFILENAME.PIC", "x");
    EXPECT_FALSE(script.serialDownload(kPort, 1, 7, image));
    EXPECT_EQ(progress.tooLong, QStringList {"LONGFILENAME.PIC"});
    // The name check covers the whole folder before the first block, so the files with fitting
    // names are held back too.
    EXPECT_EQ(blockOneRequests(), 0);
    EXPECT_TRUE(QDir(terminal.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SerialDownload, FilesComeBackWithTheFetchLoop)
{
    for (const auto &[name, content] : files)
        terminal.write(name, content);
    TempDir back;
    TComm comm;
    comm.setPort(kPort);
    ASSERT_TRUE(comm.Open());
    protocol.setPort(&comm);
    protocol.setslave(7);
    protocol.setmaster(true);
    QStringList lines = {"cd(" + back.path() + ")", "RECEIVE(" + back.path() + "/,*.*)", "version", "firstdir(*.*)"};
    EXPECT_EQ(script.getbefehl(lines), 0);
    // antwort keeps the answer to the last line, here firstdir; 1024 is the size of 1.pic.
    EXPECT_EQ(script.antwort, "32;0;1024;1.pic;");
    for (const auto &[name, content] : files)
        EXPECT_EQ(back.read(name), content) << qPrintable(name);
    EXPECT_FALSE(comm.Active()) << "the job list closes the port";
}

TEST_F(SerialDownload, JobListsAreRecordedAndRun)
{
    // Points the root at the temporary folder, so the log under Befehlsliste lands there and is
    // the single file in it.
    program.useAsRoot();
    TComm comm;
    comm.setPort(kPort);
    // The port is just named here; befehlsliste opens it itself, while getbefehl in the test above
    // is handed an open one.
    protocol.setPort(&comm);
    protocol.setslave(7);
    protocol.setmaster(true);
    // Script arguments cannot hold "(", ",", ";": a plain source folder.
    const QString source = program.write("plain/user.dat", files.back().second).section('/', 0, -2);
    program.write("plain/1.pic", "x");
    // Three jobs in groups of four. user.dat comes third because the makedir swallows the job
    // right behind it, and one transfer has to get through.
    QStringList jobs = {"x", "c_terminal", "\\PROJEKT", "3", source, "1.pic", "\\PROJEKT", "0", source, "user.dat", "\\PROJEKT", "0"};
    EXPECT_EQ(script.befehlsliste(jobs), 0);
    EXPECT_EQ(terminal.read("user.dat"), files.back().second);
    EXPECT_FALSE(QFileInfo::exists(terminal.file("1.pic"))) << "makedir of a terminal folder drops the next job line";
    const QStringList recorded = QDir(program.file("Befehlsliste")).entryList(QDir::Files);
    ASSERT_EQ(recorded.size(), 1);
    QFile log(program.file("Befehlsliste/" + recorded.first()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.startsWith("Slave: 7 Zeit: "));
    EXPECT_TRUE(text.contains("makedir(c_terminal);"));
}
