/*
 * Drives a serial port object against one end of a pseudo-terminal pair, while the test plays the
 * device at the other end. The pair is built first for a port number, and the port object opened
 * with that number then lands on the pair's terminal. Line settings are checked by reading the
 * terminal attributes from the far side, and traffic by comparing raw bytes in both directions.
 * Bytes take time to cross, so input is polled for before it is counted, read or flushed. Device
 * paths and QVX_COM variables are process-wide, so the tests that set them also remove them.
 */
#include "TComm.h"
#include "TCommPorts.h"

#include "PtyPair.h"
#include "TempDir.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <chrono>
#include <termios.h>

namespace {

// Ties a PtyPair to the TComm under test: both must use the same number, or Open() looks for
// another device.
constexpr int kPort = 7;

// Polls until the port sees `count` waiting bytes (or two seconds pass).
bool waitForInput(const TComm &comm, int count)
{
    // Each of the 2000 rounds sleeps at least 1 ms, so a busy machine may stretch the limit beyond
    // two seconds.
    for (int i = 0; i < 2000 && comm.InCount() < count; ++i)
        warte_ms(1);
    // Asks once more after the loop, so bytes that arrived during the last sleep still count.
    return comm.InCount() >= count;
}

long elapsedMs(std::chrono::steady_clock::time_point since)
{
    // The cast cuts off fractions: 39.9 ms gives 39, so a check for at least 40 needs the full 40
    // ms.
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count());
}

// A port opened on a pseudo-terminal pair.
class TCommOnPty : public ::testing::Test {
protected:
    // A fatal assertion here makes gtest skip the test body, so the TCommOnPty tests can rely on
    // an open port.
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        comm.setPort(kPort);
        ASSERT_TRUE(comm.Open()) << qPrintable(comm.LastError());
    }

    // Declared before comm, so the pair exists before the port object and outlives it.
    PtyPair pty {kPort};
    TComm comm;
};

} // namespace

TEST(TCommPorts, PortNumbersMapToDevicePaths)
{
    // An inherited variable would win over the default paths expected below.
    qunsetenv("QVX_COM3");
    qunsetenv("QVX_COM12");
    TCommPorts::clearDevicePaths();
    EXPECT_EQ(TCommPorts::devicePath(1), "/dev/ttyS0");
    EXPECT_EQ(TCommPorts::devicePath(12), "/dev/ttyS11");
    // Numbering starts at 1 and maps to ttyS(n-1). Port 0 has no device and gives an empty path,
    // not a negative index.
    EXPECT_EQ(TCommPorts::devicePath(0), "");

    TCommPorts::setDevicePath(3, "/dev/ttyUSB0");
    EXPECT_EQ(TCommPorts::devicePath(3), "/dev/ttyUSB0");
    // Set after the path was already looked up once, so a lookup that cached its result would fail
    // here.
    qputenv("QVX_COM3", "/dev/pts/99");
    EXPECT_EQ(TCommPorts::devicePath(3), "/dev/pts/99") << "the environment wins over the settings";
    qunsetenv("QVX_COM3");
    // An empty path removes the entry, and port 3 falls back to ttyS2.
    TCommPorts::setDevicePath(3, QString());
    EXPECT_EQ(TCommPorts::devicePath(3), "/dev/ttyS2");

    TempDir dir;
    QSettings ini(dir.file("ports.ini"), QSettings::IniFormat);
    ini.setValue("SerialPorts/COM12", "/dev/ttyACM0");
    ini.setValue("SerialPorts/Other", "/dev/null");
    TCommPorts::readSettings(ini);
    EXPECT_EQ(TCommPorts::devicePath(12), "/dev/ttyACM0");
    TCommPorts::clearDevicePaths();
    EXPECT_EQ(TCommPorts::devicePath(12), "/dev/ttyS11");
}

TEST(TComm, StartsClosedWithTheDocumentedDefaults)
{
    // Zero for data, stop and parity means "not set"; the Defaults9600 case shows that such a port
    // opens with eight data bits and one stop bit.
    TComm comm;
    EXPECT_FALSE(comm.Active());
    EXPECT_EQ(comm.Port(), 1);
    EXPECT_EQ(comm.Baud(), 9600);
    EXPECT_EQ(comm.Data(), 0);
    EXPECT_EQ(comm.Stop(), 0);
    EXPECT_EQ(comm.Parity(), 0);
    EXPECT_FALSE(comm.RtsOn());
    EXPECT_FALSE(comm.DtrOn());
}

TEST(TComm, ClosedPortDoesNothing)
{
    TComm comm;
    char buffer[4] = {};
    // 32 is also a real byte (a space), so a caller can tell "nothing there" from data only by
    // asking InCount() first.
    EXPECT_EQ(comm.ReadByte(), 32);
    EXPECT_EQ(comm.ReadData(buffer, 4), 0);
    EXPECT_FALSE(comm.WriteByte('x'));
    EXPECT_FALSE(comm.WriteData("abc", 3));
    // A zero length succeeds even when closed, as there is nothing to send; a negative length is
    // refused.
    EXPECT_TRUE(comm.WriteData("abc", 0));
    EXPECT_FALSE(comm.WriteData("abc", -1));
    EXPECT_EQ(comm.InCount(), 0);
    EXPECT_EQ(comm.OutCount(), 0);
    comm.Flush();
    comm.Drain();
    EXPECT_FALSE(comm.Active());
}

TEST(TComm, PortsAboveNineOpen)
{
    PtyPair pty(12);
    ASSERT_TRUE(pty.ok());
    TComm comm;
    comm.setPort(12);
    ASSERT_TRUE(comm.Open()) << qPrintable(comm.LastError());
    EXPECT_TRUE(comm.Active());
    // The default for port 12 would be /dev/ttyS11; getting the pair's terminal shows that the
    // number went through the path table.
    EXPECT_EQ(comm.DevicePath(), pty.terminalPath());
    EXPECT_TRUE(comm.LastError().isEmpty());
}

// The first group of values is set on the port; speed, twoStops and parityRefused are what the far
// side must then show.
struct LineCase {
    const char *name;
    int baud, data, stop;
    char parity;
    // A plain rate, not a termios constant: 14400 and 28800 have no such constant and are still
    // compared here.
    unsigned speed;
    bool twoStops, parityRefused;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of LineCase;
// without it a failure prints raw bytes.
void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class TCommLineSettings : public ::testing::TestWithParam<LineCase> {};

TEST_P(TCommLineSettings, AreAppliedToTheDevice)
{
    const LineCase &c = GetParam();
    PtyPair pty(kPort);
    ASSERT_TRUE(pty.ok());
    TComm comm;
    // All values are set while the port is closed, so they are only stored and Open() applies them
    // together.
    comm.setPort(kPort);
    comm.setBaud(c.baud);
    comm.setData(c.data);
    comm.setStop(c.stop);
    comm.setParity(c.parity);
    ASSERT_TRUE(comm.Open()) << qPrintable(comm.LastError());
    EXPECT_EQ(pty.speed(), c.speed);
    EXPECT_EQ(pty.cflag() & CSIZE, unsigned(CS8));
    EXPECT_EQ((pty.cflag() & CSTOPB) != 0, c.twoStops);
    EXPECT_EQ(pty.cflag() & CRTSCTS, 0u);
    EXPECT_EQ(pty.lflag() & (ICANON | ECHO | ISIG), 0u) << "raw line";
    // With these flags on, the terminal would swallow 0x11 and 0x13 or turn a carriage return into
    // a line feed, which breaks binary protocols.
    EXPECT_EQ(pty.iflag() & (IXON | IXOFF | ICRNL | INPCK), 0u);
    EXPECT_EQ(comm.ParityUnsupported(), c.parityRefused);
}

// The names become test names and must be unique and made of letters, digits or underscores.
// Parity letters work in either case, and a parity the device refuses only sets a flag: the port
// still opens.
INSTANTIATE_TEST_SUITE_P(
    Table, TCommLineSettings,
    ::testing::Values(LineCase {"Defaults9600", 9600, 0, 0, 0, 9600, false, false},
                      LineCase {"Download14400", 14400, 8, 1, 'N', 14400, false, false},
                      LineCase {"Odd28800", 28800, 8, 1, 'N', 28800, false, false},
                      LineCase {"Fast115200TwoStops", 115200, 8, 2, 'N', 115200, true, false},
                      LineCase {"Stop3IsOne", 19200, 8, 3, 'N', 19200, false, false},
                      LineCase {"Data9IsEight", 19200, 9, 1, 'N', 19200, false, false},
                      LineCase {"MarkIsNoParity", 4800, 8, 1, 'm', 4800, false, false},
                      LineCase {"EvenRefusedByPty", 19200, 8, 1, 'E', 19200, false, true},
                      LineCase {"OddRefusedByPty", 9600, 8, 1, 'o', 9600, false, true}),
    [](const ::testing::TestParamInfo<LineCase> &info) { return info.param.name; });

TEST(TComm, ModemLinesOnAPseudoTerminalAreNotSupportedButThePortStaysOpen)
{
    PtyPair pty(kPort);
    ASSERT_TRUE(pty.ok());
    TComm comm;
    comm.setPort(kPort);
    comm.setRtsOn(true);
    comm.setDtrOn(true);
    ASSERT_TRUE(comm.Open()) << qPrintable(comm.LastError());
    EXPECT_TRUE(comm.ModemLinesUnsupported());
    // Changing a line on the open port meets the same missing support and must not close it.
    comm.setRtsOn(false);
    EXPECT_TRUE(comm.Active());
}

TEST(TComm, SettingsTheDeviceDoesNotTakeCloseThePort)
{
    PtyPair pty(kPort);
    ASSERT_TRUE(pty.ok());
    TComm comm;
    comm.setPort(kPort);
    comm.setData(7); // a pseudo-terminal has eight data bits only
    // Unlike a refused parity, a refused number of data bits makes Open() fail.
    EXPECT_FALSE(comm.Open());
    EXPECT_FALSE(comm.Active());
    EXPECT_FALSE(comm.LastError().isEmpty());

    // Back to a valid value, so the baud rate is the only reason left for the second failure.
    comm.setData(8);
    comm.setBaud(0);
    EXPECT_FALSE(comm.Open());
    EXPECT_FALSE(comm.Active());
}

TEST(TComm, DevicesThatAreNoSerialLineDoNotOpen)
{
    TempDir dir;
    // An ordinary file can be opened, so the refusal has to come from its not being a terminal.
    const QString file = dir.write("plain.txt", "x");
    qputenv("QVX_COM8", file.toLocal8Bit());
    TComm comm;
    comm.setPort(8);
    EXPECT_FALSE(comm.Open());
    EXPECT_FALSE(comm.Active());
    EXPECT_TRUE(comm.LastError().contains(file));

    qputenv("QVX_COM8", dir.file("missing").toLocal8Bit());
    EXPECT_FALSE(comm.Open());
    EXPECT_FALSE(comm.LastError().isEmpty());
    // The environment belongs to the whole process and would redirect port 8 in later tests.
    qunsetenv("QVX_COM8");
}

TEST(TComm, APortIsOpenedExclusively)
{
    PtyPair pty(kPort);
    ASSERT_TRUE(pty.ok());
    TComm first, second;
    first.setPort(kPort);
    second.setPort(kPort);
    ASSERT_TRUE(first.Open());
    EXPECT_FALSE(second.Open());
    first.Close();
    EXPECT_TRUE(second.Open());
}

TEST_F(TCommOnPty, BytesTravelBothWays)
{

    // The explicit length is needed because the data holds a zero byte, where a plain C string
    // would end.
    const QByteArray out("\x01\x00\xff\r\nbinary", 11);
    EXPECT_TRUE(comm.WriteData(out.constData(), int(out.size())));
    EXPECT_TRUE(comm.WriteByte(0xAA));
    EXPECT_EQ(pty.read(12, 2000), out + '\xAA');

    // Zero, XON, XOFF, DEL, CR, LF and Ctrl-C are bytes a terminal in its usual mode would act on
    // or change; all ten must arrive untouched.
    const QByteArray in("\x00\x11\x13\x7f\r\n\x03xyz", 10);
    ASSERT_TRUE(pty.write(in));
    ASSERT_TRUE(waitForInput(comm, 10));
    EXPECT_EQ(comm.InCount(), 10);
    EXPECT_EQ(comm.ReadByte(), 0x00);
    char buffer[64] = {};
    EXPECT_EQ(comm.ReadData(buffer, 4), 4);
    EXPECT_EQ(QByteArray(buffer, 4), in.mid(1, 4));
    // Ten bytes less one from ReadByte() and four from ReadData() leave five.
    EXPECT_EQ(comm.InCount(), 5);
    EXPECT_EQ(comm.ReadData(buffer, 64), 5) << "reads only what is waiting";
    EXPECT_EQ(QByteArray(buffer, 5), in.mid(5));
    EXPECT_EQ(comm.InCount(), 0);
    EXPECT_GE(comm.OutCount(), 0);
}

TEST_F(TCommOnPty, ReadsNeverWaitAndWarteMsDoes)
{

    auto start = std::chrono::steady_clock::now();
    char buffer[8];
    EXPECT_EQ(comm.ReadByte(), 32);
    EXPECT_EQ(comm.ReadData(buffer, 8), 0);
    EXPECT_LT(elapsedMs(start), 1000) << "an empty queue must not block";

    start = std::chrono::steady_clock::now();
    warte_ms(40);
    EXPECT_GE(elapsedMs(start), 40);
    start = std::chrono::steady_clock::now();
    warte_ms(0);
    // A negative time must count as no wait and not wrap round to a huge unsigned one.
    warte_ms(-20);
    EXPECT_LT(elapsedMs(start), 1000);
}

TEST_F(TCommOnPty, FlushDiscardsWaitingInput)
{
    ASSERT_TRUE(pty.write("stale bytes"));
    // Waits for all eleven bytes; a late one would arrive after the flush and spoil the zero
    // count.
    ASSERT_TRUE(waitForInput(comm, 11));
    comm.Flush();
    EXPECT_EQ(comm.InCount(), 0);
    EXPECT_TRUE(comm.Active());
    EXPECT_TRUE(comm.WriteData("ok", 2));
    EXPECT_EQ(pty.read(2, 2000), "ok");
}

TEST_F(TCommOnPty, FlushKeepsWhatWasWrittenAndDiscardsInputEachTime)
{
    // Left unread at the far end until after the flush, so a flush that also dropped output would
    // lose it.
    ASSERT_TRUE(comm.WriteData("sent", 4));
    ASSERT_TRUE(pty.write("stale"));
    ASSERT_TRUE(waitForInput(comm, 5));
    comm.Flush();
    EXPECT_EQ(comm.InCount(), 0);
    EXPECT_EQ(pty.read(4, 2000), "sent");
    // Nothing written since: the next flush still discards what came in.
    ASSERT_TRUE(pty.write("again"));
    ASSERT_TRUE(waitForInput(comm, 5));
    comm.Flush();
    EXPECT_EQ(comm.InCount(), 0);
}

TEST_F(TCommOnPty, ChangingALinePropertyReopensAnOpenPort)
{
    ASSERT_TRUE(pty.write("abc"));
    ASSERT_TRUE(waitForInput(comm, 3));

    comm.setBaud(9600); // the same value: nothing happens
    EXPECT_EQ(comm.InCount(), 3);

    comm.setBaud(19200); // reopened: a fresh port starts with empty queues
    EXPECT_TRUE(comm.Active());
    EXPECT_EQ(pty.speed(), 19200u);
    EXPECT_EQ(comm.InCount(), 0);

    comm.setStop(2);
    EXPECT_NE(pty.cflag() & CSTOPB, 0u);
    comm.Close();
    comm.setBaud(38400); // closed: only stored
    EXPECT_FALSE(comm.Active());
    // The device keeps the rate of its last opening, since 38400 has not been applied.
    EXPECT_EQ(pty.speed(), 19200u);
}
