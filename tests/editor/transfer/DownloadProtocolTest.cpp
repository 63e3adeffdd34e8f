/*
 * Tests the master side of the download protocol, first its building blocks (frames with their
 * check value, file entries, timers) and then whole commands. For the commands, a test loader sits
 * at the other end of a pseudo-terminal, keeps a record of the requests and can spoil, delay or
 * lose answers as told. A test sets up files and faults, calls a bef_ method and compares its
 * result, the recorded requests and the files in the local and remote folders. The last tests deal
 * with late answers, which must not be taken for the acknowledgement of a later block.
 */
#include "DownloadProtocol.h"
#include "DownloaderFrame.h"
#include "DownloaderTimers.h"
#include "ShortString.h"
#include "TComm.h"
#include "srrec.h"

#include "PtyPair.h"
#include "TempDir.h"
#include "TestLoader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

using testloader::Fault;
using testloader::hex;

namespace {

constexpr int kPort = 5;

// A master on one side of a pseudo-terminal, the test loader on the other.
class MasterOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        comm.setPort(kPort);
        // A value the silent mode request further down must leave unchanged.
        comm.setBaud(14400);
        ASSERT_TRUE(comm.Open()) << qPrintable(comm.LastError());
        proto.init();
        proto.setPort(&comm);
        proto.setslave(1);
        proto.setmaster(true);
        proto.setLocalDir(local.path());
        // Started last, once the port is open and the master is set up, with the same station
        // number 1 that the master addresses.
        loader.start();
    }

    // The size is whatever the caller claims and is not read from a file, so a test can also
    // describe files that are missing or empty.
    srrec entry(const QString &name, uint32_t size) const
    {
        srrec sr;
        sr.attr = 0x20;
        sr.time = 0x58B1528F;
        sr.size = size;
        sr.name = name;
        return sr;
    }

    PtyPair pty {kPort};
    TempDir local, remote;
    TComm comm;
    DownloadProtocol proto;
    // Declared last and so destroyed first, while the terminal and the remote folder it works with
    // still exist.
    testloader::Loader loader {pty.controller(), 1, remote.path()};
};

// Each run of 256 bytes is shifted by one against the run before: byte 0 is 0, byte 256 is 1 and
// byte 1024 is 4. Blocks of 1024 bytes therefore differ, and a swapped or repeated block shows up
// in the comparison.
QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 256) & 0xFF);
    return bytes;
}

} // namespace

TEST(DownloaderFrame, WorkedVersionFrameToStationOne)
{
    const uint8_t version = 0;
    // The frame is address 01, length 00 01 with the high byte first, command 00, and then the
    // check value 0x54B5 with its low byte first.
    const QByteArray frame = DownloaderFrame::build(1, &version, 1);
    EXPECT_EQ(frame, hex("01 00 01 00 B5 54"));
    EXPECT_EQ(DownloaderFrame::crc(reinterpret_cast<const uint8_t *>(frame.constData()), 4), 0x54B5);
    EXPECT_EQ(DownloaderFrame::crc(reinterpret_cast<const uint8_t *>(frame.constData()), 6), 0) << "a whole frame checks to 0";
    EXPECT_EQ(testloader::crc16(frame), 0) << "the test loader agrees";
}

TEST(DownloaderRecords, ShortStringsAndEntries)
{
    // One byte more than the field needs; the 0xEE in it reveals a write past the end.
    uint8_t field[14];
    std::fill(std::begin(field), std::end(field), 0xEE);
    ShortString::put(field, ShortString::Str12, QString("LONGFILENAME.PIC"));
    EXPECT_EQ(field[0], 12);
    EXPECT_EQ(ShortString::text(field, 12), "LONGFILENAME");
    EXPECT_EQ(field[13], 0xEE) << "the field is 13 bytes";
    // The ü takes a single byte, FC, so the length is 8. The zero after the text replaces an N
    // left by the longer name before, so old contents do not leak into a frame.
    ShortString::put(field, ShortString::Str12, QString("Grün.txt"));
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(field), 10), hex("08 'Gr' FC 'n.txt' 00"));

    srrec sr;
    sr.attr = 0x21;
    sr.time = 0x58B1528F;
    sr.size = 0x01020304;
    sr.name = "PIC1.BMP";
    uint8_t bytes[srrec::Size];
    sr.write(bytes);
    // An entry takes 22 bytes: attribute (1), time (4), size (4) and name field (13), with the
    // numbers low byte first.
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(bytes), srrec::Size), hex("21 8F 52 B1 58 04 03 02 01 08 'PIC1.BMP' 00*4"));
    const srrec back = srrec::read(bytes);
    EXPECT_EQ(back.attr, sr.attr);
    EXPECT_EQ(back.time, sr.time);
    EXPECT_EQ(back.size, sr.size);
    EXPECT_EQ(back.name, sr.name);

    const QDateTime stamp(QDate(2024, 5, 17), QTime(10, 20, 30));
    // The upper half 0x58B1 holds year 44 after 1980, month 5 and day 17; the lower half 0x528F
    // holds hour 10, minute 20 and 15 steps of two seconds. An odd second would not survive the
    // way back.
    EXPECT_EQ(srrec::dosTime(stamp), 0x58B1528Fu);
    EXPECT_EQ(srrec::fromDosTime(0x58B1528F), stamp);

    // put() cuts a long name without notice, so this check has to come before it. 3_______.FON
    // just fits with 12 characters; the others fail for length, for a letter without a byte of its
    // own, and for being empty.
    EXPECT_TRUE(srrec::fitsNameField("PROJECT.RUN"));
    EXPECT_TRUE(srrec::fitsNameField("3_______.FON"));
    EXPECT_FALSE(srrec::fitsNameField("LONGFILENAME.PIC"));
    EXPECT_FALSE(srrec::fitsNameField(QString::fromUtf8("Ω.PIC")));
    EXPECT_FALSE(srrec::fitsNameField(""));
}

TEST(DownloaderRecords, EntryOfALocalFile)
{
    TempDir dir;
    const QString path = dir.write("Project.run", "12345");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime(QDate(2024, 5, 17), QTime(10, 20, 30)), QFileDevice::FileModificationTime);
    file.close();
    const srrec sr = srrec::convertsr(QFileInfo(path));
    EXPECT_TRUE(sr.isFile());
    EXPECT_EQ(sr.size, 5u);
    EXPECT_EQ(sr.time, 0x58B1528Fu);
    EXPECT_EQ(sr.name, "Project.run");
    QDir(dir.path()).mkdir("sub");
    EXPECT_FALSE(srrec::convertsr(QFileInfo(dir.file("sub"))).isFile());
}

// The flag comes one tick after the count is used up: a count of 11 shows it on tick 12, a count
// of 1 on tick 2.
TEST(DownloaderTimers, ZeroFlagOnTheTickAfterTheCount)
{
    DownloaderTimers timers;
    const int t = timers.GetTimerHandle();
    ASSERT_EQ(t, 1);
    timers.SetTimerValue(t, 500); // count 11
    for (int i = 0; i < 11; ++i) {
        timers.tick();
        EXPECT_FALSE(timers.zeroFlag(t)) << "tick " << i + 1;
    }
    timers.tick();
    EXPECT_TRUE(timers.zeroFlag(t));

    timers.SetTimerValue(t, 2); // count 1
    timers.tick();
    EXPECT_FALSE(timers.zeroFlag(t));
    timers.tick();
    EXPECT_TRUE(timers.zeroFlag(t));

    // Handles outside 1 to 25 read as run out, so a wait on one, such as the 0 returned when all
    // are taken, ends at once instead of hanging.
    EXPECT_TRUE(timers.zeroFlag(0));
    EXPECT_TRUE(timers.zeroFlag(26));
    for (int i = 2; i <= 25; ++i)
        EXPECT_EQ(timers.GetTimerHandle(), i);
    EXPECT_EQ(timers.GetTimerHandle(), 0) << "all 25 taken";
    timers.FreeTimerHandle(7);
    // Freeing a handle that does not exist must change nothing: the next one handed out is 7, the
    // one really freed.
    timers.FreeTimerHandle(99);
    EXPECT_EQ(timers.GetTimerHandle(), 7);
}

// One command and the first frame it must put on the line. The request returns 0 when the command
// went as expected, whatever the command's own result was.
struct MasterFrame {
    const char *name;
    std::function<uint8_t(DownloadProtocol &)> request;
    const char *frame;
};

void PrintTo(const MasterFrame &c, std::ostream *os)
{
    *os << c.name;
}

class MasterFrames : public MasterOnPty, public ::testing::WithParamInterface<MasterFrame> {};

TEST_P(MasterFrames, AreSentByteForByte)
{
    // Needed by the Send and Receive rows, which read HALLO.TXT from the local and ABC.TXT from
    // the remote folder.
    local.write("HALLO.TXT", "Hallo");
    remote.write("ABC.TXT", "abc");
    EXPECT_EQ(GetParam().request(proto), 0);
    // Polls for at most 400 times 5 ms, two seconds in all, and stops as soon as a frame is there.
    for (int i = 0; i < 400 && loader.frames().empty(); ++i)
        warte_ms(5); // a broadcast returns before the loader has read it
    const auto frames = loader.frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().toHex(' '), hex(GetParam().frame).toHex(' '));
}

namespace {
srrec fixedEntry(const char *name, uint32_t size, uint32_t time)
{
    srrec sr;
    sr.attr = 0x20;
    sr.time = time;
    sr.size = size;
    sr.name = name;
    return sr;
}

// In the Send row the length 0x24 is 36: command (1), entry (22), block (2), offset (4), count (2)
// and five data bytes. Receive has neither count nor data and comes to 29, or 0x1D. Quit and Mode
// start with 00 because they go to all stations.
const MasterFrame masterFrames[] = {
    {"Version", [](DownloadProtocol &p) { return p.bef_version(); }, "01 00 01 00 B5 54"},
    {"GetLw", [](DownloadProtocol &p) { return p.bef_getlw(); }, "01 00 01 01 CC 43"},
    {"SetLw", [](DownloadProtocol &p) { return p.bef_setlw(u'c'); }, "01 00 03 02 43 00 51 3B"},
    {"GetDir", [](DownloadProtocol &p) { return p.bef_getdir(); }, "01 00 01 03 3E 6D"},
    {"SetDir", [](DownloadProtocol &p) { return p.bef_setdir("C:\\PROJEKT"); },
     "01 00 82 04 0A 43 3A 5C 50 52 4F 4A 45 4B 54 00*118 D0 E5"},
    {"MakeDir", [](DownloadProtocol &p) { return p.bef_makedir("NEU"); }, "01 00 82 05 03 4E 45 55 00*125 B6 3F"},
    {"DelDir", [](DownloadProtocol &p) { return p.bef_deldir("ALT"); }, "01 00 82 06 03 41 4C 54 00*125 03 B1"},
    {"FirstDir",
     [](DownloadProtocol &p) {
         srrec sr;
         return p.bef_firstdir("*.PIC", sr);
     },
     "01 00 0E 07 05 2A 2E 50 49 43 00*7 BC BD"},
    {"NextDir",
     [](DownloadProtocol &p) {
         srrec sr;
         // No search was started, so 18 is the right result here and is turned into 0. Starting
         // one first would make that request the first frame and spoil the comparison.
         return uint8_t(p.bef_nextdir(sr) == 18 ? 0 : 1);
     },
     "01 00 01 08 7D EF"},
    {"Erase", [](DownloadProtocol &p) { return p.bef_erase(fixedEntry("A.TXT", 5, 0x58AA5145)); },
     "01 00 17 09 20 45 51 AA 58 05 00 00 00 05 41 2E 54 58 54 00*7 60 27"},
    {"Send", [](DownloadProtocol &p) { return p.bef_send(fixedEntry("HALLO.TXT", 5, 0x58B1528F)); },
     "01 00 24 0A 20 8F 52 B1 58 05 00 00 00 09 48 41 4C 4C 4F 2E 54 58 54 00 00 00 01 00*5 05 00 48 61 6C 6C 6F 77 24"},
    {"Receive",
     [](DownloadProtocol &p) {
         srrec sr = fixedEntry("ABC.TXT", 3, 0x58B1528F);
         return p.bef_receive(sr);
     },
     "01 00 1D 0B 20 8F 52 B1 58 03 00 00 00 07 41 42 43 2E 54 58 54 00*5 01 00*5 4A 0B"},
    {"Speed",
     [](DownloadProtocol &p) {
         uint16_t time = 1;
         return p.bef_speed(time);
     },
     "01 00 01 0C 99 B2"},
    {"Quit", [](DownloadProtocol &p) { return p.bef_quit(); }, "00 00 01 0D 26 A5"},
    {"Mode", [](DownloadProtocol &p) { return p.bef_mode(6); }, "00 00 02 0E 06 27 AF"},
    {"Format", [](DownloadProtocol &p) { return p.bef_format(); }, "01 00 01 0F 12 8B"},
    {"DiskSize",
     [](DownloadProtocol &p) {
         int32_t size = 0, free = 0;
         return p.bef_disksize(size, free);
     },
     "01 00 01 10 AE 25"},
    {"Kennung", [](DownloadProtocol &p) { return p.bef_kennung(); }, "01 00 01 11 D7 32"},
};
} // namespace

INSTANTIATE_TEST_SUITE_P(EveryCommand, MasterFrames, ::testing::ValuesIn(masterFrames),
                         [](const ::testing::TestParamInfo<MasterFrame> &info) { return info.param.name; });

TEST_F(MasterOnPty, AnswersAreReadIntoTheirFields)
{
    EXPECT_EQ(proto.bef_version(), 0);
    // The answer starts with command and result, so the data begins at index 2.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(proto.answer()) + 2, 3), hex("02 00 00"));
    EXPECT_EQ(proto.bef_kennung(), 0);
    EXPECT_EQ(proto.answerText(2), "123456789012");
    EXPECT_EQ(proto.bef_quit(), 0);
    EXPECT_EQ(proto.getslave(), 1) << "the own address comes back after a broadcast";
    // Quit brings no answer, so its return does not show that the loader has read it; the loop
    // allows one second. The mode request below is answered and can be checked at once.
    for (int i = 0; i < 200 && !loader.quitSeen(); ++i)
        warte_ms(5);
    EXPECT_TRUE(loader.quitSeen());
    EXPECT_EQ(proto.bef_mode(1), 0);
    EXPECT_EQ(loader.modeSeen(), 1);
    EXPECT_EQ(proto.getslave(), 1);
}

// A count of -1 keeps the fault on for every answer. The field requests is the total number sent,
// the first attempt included.
struct ExchangeFault {
    const char *name;
    Fault fault;
    int count;
    uint8_t result;
    size_t requests;
};

void PrintTo(const ExchangeFault &c, std::ostream *os)
{
    *os << c.name;
}

class ExchangeFaults : public MasterOnPty, public ::testing::WithParamInterface<ExchangeFault> {};

TEST_P(ExchangeFaults, AreRetriedOrReported)
{
    const ExchangeFault &c = GetParam();
    loader.inject(c.fault, c.count);
    EXPECT_EQ(proto.bef_getlw(), c.result);
    EXPECT_EQ(loader.requests().size(), c.requests);
}

// Damaged, lost or foreign answers cost one of three attempts, and 255 is returned when the third
// fails too. A well-formed answer ends the exchange at once, even if it names the wrong command
// (154) or carries an error from the device (101).
INSTANTIATE_TEST_SUITE_P(Table, ExchangeFaults,
                         ::testing::Values(ExchangeFault {"CorruptedOnce", Fault::CorruptByte, 1, 0, 2},
                                           ExchangeFault {"LostOnce", Fault::LoseAnswer, 1, 0, 2},
                                           ExchangeFault {"WrongStationTwice", Fault::WrongStation, 2, 0, 3},
                                           ExchangeFault {"SplitOverManyTicks", Fault::Split, 1, 0, 1},
                                           ExchangeFault {"AnswerToAllStations", Fault::StationZero, 1, 0, 1},
                                           ExchangeFault {"WrongCommandNotRetried", Fault::WrongCommand, 1, 154, 1},
                                           ExchangeFault {"AlwaysCorrupted", Fault::CorruptByte, -1, 255, 3},
                                           ExchangeFault {"AlwaysWrongStation", Fault::WrongStation, -1, 255, 3},
                                           ExchangeFault {"DeviceError", Fault::ErrorResult, 1, 101, 1}),
                         [](const ::testing::TestParamInfo<ExchangeFault> &info) { return info.param.name; });

TEST_F(MasterOnPty, SilenceAfterAModeRequestKeepsTheSpeed)
{
    loader.inject(Fault::LoseAnswer, -1);
    EXPECT_EQ(proto.bef_mode(1), 255);
    EXPECT_EQ(comm.Baud(), 14400);
    EXPECT_EQ(loader.requests().size(), 1u) << "a broadcast is sent once and not retried";
}

TEST_F(MasterOnPty, AFileGoesInBlocksOfAtMost1024Bytes)
{
    const QByteArray content = pattern(2500);
    local.write("BIG.BIN", content);
    EXPECT_EQ(proto.bef_send(entry("BIG.BIN", 2500)), 0);
    const auto requests = loader.requests();
    ASSERT_EQ(requests.size(), 3u);
    // 2500 bytes make two full blocks and a rest of 452. Recorded requests start at the command
    // byte, so block number, offset and count are at 23, 25 and 29, and the data starts at 31.
    const int counts[] = {1024, 1024, 452};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(testloader::le16(requests[i], 23), i + 1);
        EXPECT_EQ(testloader::le32(requests[i], 25), uint32_t(i * 1024));
        EXPECT_EQ(testloader::le16(requests[i], 29), counts[i]);
        EXPECT_EQ(requests[i].size(), 31 + counts[i]);
    }
    EXPECT_EQ(remote.read("BIG.BIN"), content);
    EXPECT_EQ(proto.gesamtsumme, 2500);
}

TEST_F(MasterOnPty, SendResults)
{
    local.write("A.BIN", pattern(1500));
    local.write("EMPTY.BIN", "");

    loader.setSendResult(103);
    EXPECT_EQ(proto.bef_send(entry("A.BIN", 1500)), 0) << "103 counts as accepted";
    loader.setSendResult(0);

    EXPECT_EQ(proto.bef_send(entry("EMPTY.BIN", 0)), 0);
    EXPECT_EQ(proto.bef_send(entry("MISSING.BIN", 10)), 2);
    srrec folder = entry("SUB", 0);
    folder.attr = srrec::Directory;
    EXPECT_EQ(proto.bef_send(folder), 0) << "folders are skipped";

    // Requests are counted from here, as the sends above have already left some in the record.
    const size_t before = loader.requests().size();
    loader.inject(Fault::WrongBlock, 1);
    // An acknowledgement for another block ends the file with 200 and is not tried again, though a
    // second block was still to go.
    EXPECT_EQ(proto.bef_send(entry("A.BIN", 1500)), 200);
    EXPECT_EQ(loader.requests().size(), before + 1);

    loader.inject(Fault::ErrorResult, -1);
    // Error results from the device are repeated by the send itself, unlike in a single exchange:
    // six requests for block 1 follow the one above, which makes seven since the count was taken.
    EXPECT_EQ(proto.bef_send(entry("A.BIN", 1500)), 101) << "the sixth failure in a row ends the file";
    EXPECT_EQ(loader.requests().size(), before + 7);
    for (size_t i = before + 1; i < before + 7; ++i)
        EXPECT_EQ(testloader::le16(loader.requests()[i], 23), 1) << "the same block again";
}

TEST_F(MasterOnPty, FetchedFilesArriveWholeAndOnlyUnderPlainNames)
{
    const QByteArray content = pattern(2100);
    remote.write("DATA.BIN", content);
    srrec sr = entry("DATA.BIN", 2100);
    EXPECT_EQ(proto.bef_receive(sr), 0);
    EXPECT_EQ(local.read("DATA.BIN"), content);

    // The name in the entry becomes a path in the local folder, and .. would lead out of it, so it
    // is refused, as is an entry of size 0.
    srrec outside = entry("..", 10);
    EXPECT_EQ(proto.bef_receive(outside), 255);
    srrec empty = entry("E.BIN", 0);
    EXPECT_EQ(proto.bef_receive(empty), 255);
    srrec missing = entry("NONE.BIN", 10);
    EXPECT_EQ(proto.bef_receive(missing), 2);
    EXPECT_FALSE(QFileInfo::exists(local.file("NONE.BIN"))) << "no half-written file";
}

TEST_F(MasterOnPty, AFetchAnswerForAnotherFileIsAskedForAgain)
{
    const QByteArray content = pattern(1500);
    remote.write("DATA.BIN", content);
    // The fault is limited to command 11, the receive request. The 1500 bytes need two blocks, so
    // the three requests are block 1, block 1 again and block 2.
    loader.inject(Fault::WrongFile, 1, 11);
    srrec sr = entry("DATA.BIN", 1500);
    EXPECT_EQ(proto.bef_receive(sr), 0);
    EXPECT_EQ(local.read("DATA.BIN"), content);
    EXPECT_EQ(loader.faultsPlayed(), 1);
    const auto requests = loader.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(testloader::le16(requests[1], 23), 1) << "block 1 asked for again";
}

TEST_F(MasterOnPty, FormatWaitsForTheSecondFrame)
{
    EXPECT_EQ(proto.bef_format(), 0);
    // While the master waits for the second frame it must not send the format request again.
    EXPECT_EQ(loader.requests().size(), 1u);
}

// The loader answers a file's only block past the time-out, answers the retry
// at once after it and then loses the next request: the retry's answer comes
// after the next file's first block went out and carries the same block 1.
TEST_F(MasterOnPty, ALateAnswerIsNeverTakenForTheNextFilesBlock)
{
    const QByteArray first = pattern(600);
    // Dropping three bytes makes the two files differ from the first byte on; otherwise a block of
    // 11.PIC stored in 12.PIC could go unnoticed. 2497 bytes remain, in blocks of 1024, 1024 and
    // 449.
    const QByteArray second = pattern(2500).mid(3);
    local.write("11.PIC", first);
    local.write("12.PIC", second);
    // Each send request (command 10) uses up one step: the delay of its answer in milliseconds,
    // and whether it is lost instead.
    loader.plan(10, {{1600, false}, {60, false}, {0, true}});
    EXPECT_EQ(proto.bef_send(entry("11.PIC", uint32_t(first.size()))), 0);
    EXPECT_EQ(proto.bef_send(entry("12.PIC", uint32_t(second.size()))), 0);
    EXPECT_EQ(remote.read("11.PIC"), first);
    EXPECT_EQ(remote.read("12.PIC"), second) << "12.PIC arrived whole";
    // Blocks sent twice count once: 600 and 2497 bytes give 3097.
    EXPECT_EQ(proto.gesamtsumme, first.size() + second.size());
    EXPECT_TRUE(loader.planPlayed());
    const auto requests = loader.requests();
    // 11.PIC twice, 12.PIC's block 1 lost and sent again; its lost request's
    // answer could still come, so a version request settles the line before
    // blocks 2 and 3.
    const std::pair<int, int> sequence[] = {{10, 1}, {10, 1}, {10, 1}, {10, 1}, {0, 0}, {10, 2}, {10, 3}};
    ASSERT_EQ(requests.size(), std::size(sequence));
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(quint8(requests[i][0]), sequence[i].first) << "request " << i;
        // The version request has no block field, so only send requests are checked for one.
        if (sequence[i].first == 10) {
            EXPECT_EQ(testloader::le16(requests[i], 23), sequence[i].second) << "request " << i;
        }
    }
}

// Answers still owed by an earlier attempt are waited for and dropped, so a
// stale answer of the same command is taken neither by a request of another
// kind nor by the next block.
TEST_F(MasterOnPty, AnAnswerOwedByAnEarlierAttemptIsDropped)
{
    // The first call uses two steps, as its first answer comes too late. The second call loses all
    // three of its attempts, so anything but 255 would mean that it took the answer still owed to
    // the first.
    loader.plan(1, {{1000, false}, {60, false}, {0, true}, {0, true}, {0, true}});
    EXPECT_EQ(proto.bef_getlw(), 0);
    EXPECT_EQ(proto.bef_getlw(), 255) << "the late second answer is not taken for the next request";
    EXPECT_EQ(loader.requests().size(), 5u);
    EXPECT_TRUE(loader.planPlayed());
}

// Chains of late answers to a one-block file, then the next file's first block
// is lost on the line: each stale acknowledgement carries block 1, as the lost
// request's would. The second file must arrive whole (or the send fail).
struct LateChain {
    const char *name;
    std::vector<testloader::Loader::Step> steps;
};

void PrintTo(const LateChain &chain, std::ostream *os)
{
    *os << chain.name;
}

class LateAnswerChain : public MasterOnPty, public ::testing::WithParamInterface<LateChain> {};

TEST_P(LateAnswerChain, TheNextFileIsNeverCutByAStaleAcknowledgement)
{
    const QByteArray first = pattern(600);
    const QByteArray second = pattern(2500).mid(5);
    local.write("11.PIC", first);
    local.write("12.PIC", second);
    loader.plan(10, GetParam().steps);
    const uint8_t one = proto.bef_send(entry("11.PIC", uint32_t(first.size())));
    const uint8_t two = proto.bef_send(entry("12.PIC", uint32_t(second.size())));
    // A send may fail under these delays, but it must not report 0 for a file that arrived
    // damaged, so contents are compared only after a success.
    if (one == 0) {
        EXPECT_EQ(remote.read("11.PIC"), first);
    }
    if (two == 0) {
        EXPECT_EQ(remote.read("12.PIC"), second) << "12.PIC arrived whole";
    }
    // Shows that every step was used; without this, a chain whose lost request never took place
    // would pass for no reason.
    EXPECT_TRUE(loader.planPlayed());
}

INSTANTIATE_TEST_SUITE_P(
    Timings, LateAnswerChain,
    ::testing::Values(LateChain{"RetryAnsweredJustOverTheWait", {{1600, false}, {1200, false}, {0, true}}},
                      LateChain{"RetryAnsweredByTwoTimeOuts", {{1600, false}, {2300, false}, {0, true}}},
                      LateChain{"FirstAnswerByTwoTimeOuts", {{2300, false}, {1200, false}, {1200, false}, {0, true}}},
                      LateChain{"EveryAnswerJustUnderTheTimeOut", {{1050, false}, {1050, false}, {1050, false}, {0, true}}},
                      LateChain{"EveryAnswerJustOverTheTimeOut", {{1150, false}, {1150, false}, {1150, false}, {0, true}}},
                      LateChain{"SeveralLateAnswersInARow",
                                {{1600, false}, {1200, false}, {1600, false}, {1200, false}, {0, true}, {1200, false}}},
                      LateChain{"LateThenLostThenLate", {{1600, false}, {0, true}, {2300, false}, {0, true}}}),
    [](const ::testing::TestParamInfo<LateChain> &info) { return std::string(info.param.name); });

// A terminal busy for longer than every version request's wait answers the
// owed acknowledgement of the last file's block 1 only after the line could
// not be settled; one that never answers a version request never settles it.
// Neither may cut the next file: it arrives whole or its send fails.
class UnsettledLine : public MasterOnPty, public ::testing::WithParamInterface<bool> {};

TEST_P(UnsettledLine, CutsNoFile)
{
    const QByteArray first = pattern(600);
    const QByteArray second = pattern(2500).mid(7);
    local.write("11.PIC", first);
    local.write("12.PIC", second);
    loader.plan(10, {{1600, false}, {5000, false}, {0, true}});
    // Command 0 is the version request, with which the master settles the line. Losing all its
    // answers leaves the master unable to tell whether an old acknowledgement is still to come.
    if (GetParam())
        loader.inject(Fault::LoseAnswer, -1, 0);
    // This succeeds in both cases: the answer due after 1600 ms arrives while the master waits for
    // its retry. The retry's own answer, five seconds late, is what remains owed when 12.PIC
    // starts.
    EXPECT_EQ(proto.bef_send(entry("11.PIC", uint32_t(first.size()))), 0);
    const uint8_t two = proto.bef_send(entry("12.PIC", uint32_t(second.size())));
    if (two == 0) {
        EXPECT_EQ(remote.read("12.PIC"), second) << "12.PIC arrived whole";
    }
    // If the line never settles, the send may give up before the plan's last step is reached, so
    // only the other case asks for the plan to be played out.
    if (GetParam()) {
        EXPECT_NE(two, 0) << "a line never settled takes no further block";
    } else {
        EXPECT_TRUE(loader.planPlayed());
    }
}

INSTANTIATE_TEST_SUITE_P(Terminal, UnsettledLine, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "VersionNeverAnswered" : "BusyPastEverySettleWait");
                         });
