/*
 * Plays the master against the device side of the download protocol: requests go in at one end of
 * a pseudo-terminal and the device's raw answers are read back there. Each test gets a fresh
 * folder tree and device; exchange() writes one request, lets the device serve it in the same
 * thread and collects the reply. Tables check exact answer bytes and paths that lead out of the
 * root. The later tests send sequences, where the current folder, a running search or a half-sent
 * file carries over between requests.
 */
#include "DownloadDevice.h"
#include "DownloadProtocol.h"
#include "TComm.h"

#include "PtyPair.h"
#include "TempDir.h"
#include "TestLoader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <gtest/gtest.h>

#include <sys/statvfs.h>

using testloader::frame;
using testloader::hex;

namespace {

constexpr int kPort = 6;

// The device side on one end of a pseudo-terminal, answering from
// <temp>/root; the test sends requests from the other end.
class DeviceOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        dir.write("root/A.TXT", "abc");
        QFile file(dir.file("root/A.TXT"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The fixed time makes the directory answers predictable: as a DOS stamp it is 0x58B1528F,
        // which the tables expect as 8F 52 B1 58, low byte first.
        file.setFileTime(QDateTime(QDate(2024, 5, 17), QTime(10, 20, 30)), QFileDevice::FileModificationTime);
        file.close();
        QDir().mkpath(dir.file("root/SUB"));
        QDir().mkpath(dir.file("root/ALT"));
        dir.write("outside/S.TXT", "secret");
        // The link sits inside the root but points to its sibling folder, so a check on the path's
        // text alone would not notice that it leads out.
        ASSERT_TRUE(QFile::link(dir.file("outside"), dir.file("root/LINK")));

        comm.setPort(kPort);
        ASSERT_TRUE(comm.Open());
        link.init();
        link.setPort(&comm);
        link.setslave(1);
        device = std::make_unique<DownloadDevice>(link, dir.file("root"));
    }

    // Sends one request and returns everything the device answers.
    QByteArray exchange(const QByteArray &payload, quint8 address = 1)
    {
        // The request must be written before serve() runs, because no second thread could send it
        // while the device waits.
        EXPECT_TRUE(pty.write(frame(address, payload)));
        device->serve(2000);
        return pty.readAll(100);
    }

    // The result byte of the answer to one request.
    int resultOf(const QByteArray &payload)
    {
        const QByteArray answer = exchange(payload);
        // An answer starts with the address, two length bytes and the command, which puts the
        // result at index 4. Silence gives -1, which no result byte can equal.
        return answer.size() > 4 ? quint8(answer[4]) : -1;
    }

    // Members are destroyed in reverse order, so the device goes before the link and port it was
    // built on, and the terminal goes last.
    PtyPair pty {kPort};
    TempDir dir;
    TComm comm;
    DownloadProtocol link;
    std::unique_ptr<DownloadDevice> device;
};

// The request is the payload alone, while the answer is the whole frame with address, length and
// check bytes. In both, 00*125 means 125 zero bytes and quoted text stands for its characters.
struct DeviceFrame {
    const char *name;
    quint8 address;
    const char *request;
    const char *answer;
};

void PrintTo(const DeviceFrame &c, std::ostream *os)
{
    *os << c.name;
}

class DeviceFrames : public DeviceOnPty, public ::testing::WithParamInterface<DeviceFrame> {};

TEST_P(DeviceFrames, AreAnsweredByteForByte)
{
    EXPECT_EQ(exchange(hex(GetParam().request), GetParam().address).toHex(' '), hex(GetParam().answer).toHex(' '));
}

// The length field has its high byte first and counts command to data. In the Receive row 04 20 is
// 1056: command, result, a 22-byte entry, block (2), offset (4), count (2) and 1024 data bytes.
// The count says 3, yet the block is padded to full size.
const DeviceFrame deviceFrames[] = {
    {"Version", 1, "00", "01 00 05 00 00 02 00 00 34 AC"},
    {"GetLw", 1, "01", "01 00 04 01 00 01 43 28 4D"},
    {"SetLw", 1, "02 44 00", "01 00 02 02 00 79 EA"},
    {"GetDir", 1, "03", "01 00 83 03 00 03 43 3A 5C 00*125 AB 80"},
    {"SetDir", 1, "04 03 'SUB' 00*125", "01 00 02 04 00 07 E8"},
    {"MakeDir", 1, "05 03 'NEU' 00*125", "01 00 02 05 00 6B 15"},
    {"DelDir", 1, "06 03 'ALT' 00*125", "01 00 02 06 00 54 14"},
    {"FirstDir", 1, "07 05 '*.TXT' 00*7", "01 00 18 07 00 20 8F 52 B1 58 03 00 00 00 05 41 2E 54 58 54 00*7 78 F7"},
    {"NextDirWithoutSearch", 1, "08", "01 00 18 08 12 00*22 90 19"},
    {"Erase", 1, "09 20 00*4 03 00 00 00 05 'A.TXT' 00*7", "01 00 02 09 00 97 11"},
    {"Send", 1, "0A 20 00*4 05 00 00 00 07 'NEW.TXT' 00*5 01 00 00 00 00 00 05 00 'Hallo'", "01 00 04 0A 00 01 00 3E B1"},
    {"Receive", 1, "0B 20 00*8 05 'A.TXT' 00*7 01 00 00 00 00 00",
     "01 04 20 0B 00 20 8F 52 B1 58 03 00 00 00 05 41 2E 54 58 54 00*7 01 00*5 03 00 61 62 63 00*1021 03 94"},
    {"ModeToAll", 0, "0E 06", "01 00 02 0E 00 85 EE 01 00 02 0E 00 85 EE"},
    {"Kennung", 1, "11", "01 00 0F 11 00 0C 31 32 33 34 35 36 37 38 39 30 31 32 0B 96"},
    {"QuitHasNoAnswer", 0, "0D", ""},
    {"OtherStationIsIgnored", 2, "00", ""},
    {"NoAnswerForSpeed", 1, "0C", ""},
};

INSTANTIATE_TEST_SUITE_P(EveryRequest, DeviceFrames, ::testing::ValuesIn(deviceFrames),
                         [](const ::testing::TestParamInfo<DeviceFrame> &info) { return info.param.name; });

struct Escape {
    const char *name;
    const char *request;
};

void PrintTo(const Escape &c, std::ostream *os)
{
    *os << c.name;
}

class DeviceEscapes : public DeviceOnPty, public ::testing::WithParamInterface<Escape> {};

// Result 5 alone would not prove that nothing happened, so the test also looks at the disk: the
// outside folder is unchanged, nothing new lies beside the root, and the current folder is still
// the root.
TEST_P(DeviceEscapes, AreRefusedAndNotFollowed)
{
    EXPECT_EQ(resultOf(hex(GetParam().request)), 5);
    EXPECT_EQ(QDir(dir.file("outside")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList {"S.TXT"});
    EXPECT_EQ(dir.read("outside/S.TXT"), "secret");
    EXPECT_FALSE(QFileInfo::exists(dir.file("EVIL.TXT")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("NEW")));
    EXPECT_EQ(device->currentFolder(), QFileInfo(dir.file("root")).canonicalFilePath());
}

// Padding keeps each field at its fixed width: paths fill 128 characters after the length byte,
// search patterns and file names 12. In SetDirUpFromInside, SUB\..\.. starts in a real subfolder
// and only the second step up leaves the root.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceEscapes,
    ::testing::Values(Escape {"SetDirUp", "04 02 '..' 00*126"},
                      Escape {"SetDirUpFromInside", "04 09 'SUB\\..\\..' 00*119"},
                      Escape {"SetDirAbsoluteUp", "04 05 'C:\\..' 00*123"},
                      Escape {"SetDirThroughLink", "04 04 'LINK' 00*124"},
                      Escape {"MakeDirUp", "05 06 '..\\NEW' 00*122"},
                      Escape {"MakeDirThroughLink", "05 08 'LINK\\NEW' 00*120"},
                      Escape {"DelDirUp", "06 05 '..\\..' 00*123"},
                      Escape {"FirstDirUp", "07 06 '..\\*.*' 00*6"},
                      Escape {"FirstDirThroughLink", "07 08 'LINK\\*.*' 00*4"},
                      Escape {"EraseUp", "09 20 00*8 0B '..\\EVIL.TXT' 00"},
                      Escape {"EraseThroughLink", "09 20 00*8 0A 'LINK\\S.TXT' 00*2"},
                      Escape {"SendUp", "0A 20 00*4 05 00 00 00 0B '..\\EVIL.TXT' 00 01 00 00 00 00 00 05 00 'Hallo'"},
                      Escape {"SendThroughLink", "0A 20 00*4 05 00 00 00 0A 'LINK\\E.TXT' 00*2 01 00 00 00 00 00 05 00 'Hallo'"},
                      Escape {"ReceiveThroughLink", "0B 20 00*8 0A 'LINK\\S.TXT' 00*2 01 00 00 00 00 00"}),
    [](const ::testing::TestParamInfo<Escape> &info) { return info.param.name; });

// Builds the payload of one send request. The size is that of the whole file, the count that of
// this block: the second block of BIG.BIN has size 2000, offset 1024 and count 976. Names may have
// at most 12 characters, since leftJustified() does not cut longer ones and the later fields would
// shift.
QByteArray sendBlock(const char *name, quint32 size, quint16 block, quint32 offset, const QByteArray &data)
{
    QByteArray request = hex("0A 20 00*4") + testloader::u32(size);
    request += char(qstrlen(name));
    request += QByteArray(name).leftJustified(12, '\0');
    request += testloader::u16(block) + testloader::u32(offset) + testloader::u16(quint16(data.size())) + data;
    return request;
}

} // namespace

TEST_F(DeviceOnPty, AFileTakesItsNameOnlyWhenItArrivedWhole)
{
    const QByteArray content = QByteArray(1500, 'x') + QByteArray(500, 'y');
    EXPECT_EQ(resultOf(sendBlock("BIG.BIN", 2000, 1, 0, content.left(1024))), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.file("root/BIG.BIN")));
    EXPECT_EQ(resultOf(sendBlock("BIG.BIN", 2000, 2, 1024, content.mid(1024))), 0);
    EXPECT_EQ(dir.read("root/BIG.BIN"), content);
    EXPECT_EQ(resultOf(sendBlock("BIG.BIN", 2000, 2, 1024, content.mid(1024))), 103)
        << "a repeated last block finds the file closed, which the master accepts";

    EXPECT_EQ(resultOf(sendBlock("HALF.BIN", 2000, 1, 0, content.left(1024))), 0);
    // Block 1 of another file arrives while HALF.BIN still lacks 976 bytes, which abandons the
    // unfinished file.
    EXPECT_EQ(resultOf(sendBlock("OTHER.BIN", 3, 1, 0, "abc")), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.file("root/HALF.BIN"))) << "a broken transfer leaves no file";
    EXPECT_EQ(dir.read("root/OTHER.BIN"), "abc");
    EXPECT_EQ(resultOf(sendBlock("OVER.BIN", 3, 1, 0, "abcdef")), 101) << "more bytes than the entry's size";
}

TEST_F(DeviceOnPty, FoldersAndSearches)
{
    EXPECT_EQ(resultOf(hex("04 03 'sub' 00*125")), 0) << "names are matched without regard to case";
    // Skipping address and length leaves command 03, result 00, the length byte 6 and the six
    // characters of the path: nine bytes.
    EXPECT_EQ(exchange(hex("03")).mid(3, 9), hex("03 00 06 'C:\\SUB'"));
    // The name carries no folder, so the file lands in the current one. It also keeps SUB from
    // being empty for the removal attempt further down.
    EXPECT_EQ(resultOf(sendBlock("IN.SUB", 2, 1, 0, "ok")), 0);
    EXPECT_EQ(dir.read("root/SUB/IN.SUB"), "ok");
    EXPECT_EQ(resultOf(hex("04 01 '\\' 00*127")), 0);
    EXPECT_EQ(device->currentFolder(), QFileInfo(dir.file("root")).canonicalFilePath());

    EXPECT_EQ(resultOf(hex("07 03 '*.*' 00*9")), 0);
    QStringList names;
    for (;;) {
        const QByteArray answer = exchange(hex("08"));
        if (quint8(answer[4]) != 0)
            break;
        // The entry starts at index 5 with attribute (1), time (4) and size (4), so the name's
        // length byte is at 14 and its text at 15.
        names << QString::fromLatin1(answer.mid(15, quint8(answer[14])));
    }
    EXPECT_EQ(names, (QStringList {"ALT", "SUB"})) << "A.TXT came with the first request; the link leads out";
    EXPECT_EQ(resultOf(hex("07 05 '*.XYZ' 00*7")), 18);
    EXPECT_EQ(resultOf(hex("06 03 'SUB' 00*125")), 5) << "a folder with files stays";
    EXPECT_EQ(resultOf(hex("04 04 'NONE' 00*124")), 3);
    EXPECT_EQ(resultOf(hex("09 20 00*8 06 'NO.TXT' 00*6")), 2);
    EXPECT_EQ(resultOf(hex("02 31 00")), 15) << "no drive letter";
}

TEST_F(DeviceOnPty, QuitAndDiskSize)
{
    EXPECT_TRUE(exchange(hex("0D"), 0).isEmpty());
    // Quit is not answered, so the flag on the link is the only sign that the request was
    // understood.
    EXPECT_TRUE(link.quit());
    const QByteArray answer = exchange(hex("10"));
    // Three header bytes, ten of payload (command, result and two 32-bit numbers) and two check
    // bytes.
    ASSERT_EQ(answer.size(), 15);
    EXPECT_EQ(answer.left(5), hex("01 00 0A 10 00"));
    EXPECT_EQ(testloader::crc16(answer), 0);
    EXPECT_GT(testloader::le32(answer, 5), 0u);
}

// The folder is no mount point (as the root of a chroot or container need
// not be): its size and free space come from its own file system.
TEST_F(DeviceOnPty, DiskSizeComesFromTheFileSystemOfTheFolder)
{
    const QString root = dir.file("root");
    // If the root were a mount point itself, a lookup limited to mount points would pass too and
    // the test would show nothing.
    ASSERT_NE(QDir::cleanPath(QStorageInfo(root).rootPath()), QDir::cleanPath(root));
    struct statvfs fs {};
    ASSERT_EQ(::statvfs(QFile::encodeName(root).constData(), &fs), 0);
    // Sizes stop at the largest signed 32-bit value, so a disk of 100 GiB is reported as
    // 2147483647 bytes.
    const auto clamped = [](quint64 bytes) { return quint32(std::min<quint64>(bytes, 0x7FFFFFFF)); };
    const QByteArray answer = exchange(hex("10"));
    ASSERT_EQ(answer.size(), 15);
    EXPECT_EQ(quint8(answer[4]), 0);
    EXPECT_EQ(testloader::le32(answer, 5), clamped(quint64(fs.f_blocks) * fs.f_frsize));
    const quint32 free = testloader::le32(answer, 9);
    EXPECT_LE(free, testloader::le32(answer, 5));
    // Other processes may write between statvfs() and the answer, so the free space may differ by
    // up to 64 MiB.
    EXPECT_NEAR(double(free), double(clamped(quint64(fs.f_bavail) * fs.f_frsize)), 64.0 * 1024 * 1024);
}
