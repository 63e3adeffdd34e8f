/*
 * Drives a serial line through a file descriptor that is open exactly while FHandle is not
 * negative. Open() resolves the device path, takes exclusive hold of the device, sets the line and
 * modem lines and then empties the receive queue; a step that fails goes through fail(), which
 * closes the port again. Setters store their value in any state, and a closed port picks it up at
 * the next Open(). Reading never waits, so callers combine WaitInput() or InCount() with the read
 * methods. FUnsent links writing to Drain() and Flush(), which use it to tell whether output may
 * still be queued.
 */
#include "TComm.h"
#include "TCommPorts.h"

#include <QtGlobal>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// The kernel's termios with free baud rates (glibc's termios knows only the
// fixed rates; 14400 and 28800 are not among them).
struct termios2 {
    // Field order, types and the 19 control characters must match the kernel's own layout, because
    // TCGETS2 and TCSETS2 copy the whole struct.
    tcflag_t c_iflag;
    tcflag_t c_oflag;
    tcflag_t c_cflag;
    tcflag_t c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed;
    speed_t c_ospeed;
};

namespace {
#ifndef BOTHER
constexpr tcflag_t BOTHER = 0010000;
#endif
// The kernel keeps the input rate code in the same flag word as the output code, this many bits
// higher.
constexpr int IBSHIFT = 16;

struct FixedRate {
    int baud;
    tcflag_t code;
};
constexpr FixedRate fixedRates[] = {
    {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},   {2400, B2400},
    {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400}, {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

tcflag_t speedCode(int baud)
{
    for (const FixedRate &rate : fixedRates) {
        if (rate.baud == baud)
            return rate.code;
    }
    // With BOTHER the kernel takes the rate as a plain number from c_ispeed and c_ospeed, which is
    // how 14400 gets through.
    return BOTHER;
}

// Rates that drivers round a little (USB adapters) still count as applied.
bool speedMatches(speed_t actual, int wanted)
{
    // Allows 3 percent either way: for 9600 wanted, a difference of 288 still passes and 289 does
    // not.
    const long difference = std::labs(long(actual) - long(wanted));
    return difference * 100 <= long(wanted) * 3;
}
} // namespace

TComm::TComm() = default;

TComm::~TComm()
{
    Close();
}

// Returns false so that callers can report and leave in one statement. The error number is passed
// in, since the calls made here may change errno.
bool TComm::fail(const QString &what, int error)
{
    FError = QStringLiteral("%1 (%2): %3").arg(what, FDevice, QString::fromLocal8Bit(std::strerror(error)));
    if (FLogFailures)
        qWarning("TComm: %s", qPrintable(FError));
    Close();
    return false;
}

bool TComm::Open()
{
    Close();
    FError.clear();
    FNoParity = false;
    FNoModemLines = false;
    FDevice = TCommPorts::devicePath(FPort);
    // No handle exists yet, so only the text is set; this case is not logged.
    if (FDevice.isEmpty()) {
        FError = QStringLiteral("COM%1 is no port number").arg(FPort);
        return false;
    }
    // O_NONBLOCK keeps the open itself from waiting for a carrier signal, and O_NOCTTY keeps the
    // device from becoming the controlling terminal. The flag is cleared again below because
    // WriteData() relies on blocking writes.
    FHandle = ::open(FDevice.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (FHandle < 0)
        return fail(QStringLiteral("cannot open"), errno);
    // The lock belongs to this one open handle, so a second TComm on the same device is refused
    // even within the same process.
    if (::flock(FHandle, LOCK_EX | LOCK_NB) != 0)
        return fail(QStringLiteral("port in use"), errno);
    if (!::isatty(FHandle))
        return fail(QStringLiteral("not a serial device"), errno);
    ::ioctl(FHandle, TIOCEXCL);
    const int flags = ::fcntl(FHandle, F_GETFL);
    if (flags < 0 || ::fcntl(FHandle, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fail(QStringLiteral("cannot switch to blocking writes"), errno);
    if (!applyLineSettings() || !applyModemLines())
        return false;
    // Bytes that came before the port was opened are not ours. (Output is
    // left alone: on a pseudo-terminal it may still hold what an earlier
    // handle wrote and the other side has not read.)
    ::tcflush(FHandle, TCIFLUSH);
    return true;
}

// Raw 8-bit line without flow control. Parity is applied in a second step:
// a device that refuses exactly that (EINVAL, or a parity bit it drops) has
// no parity, and the port stays open without it.
bool TComm::applyLineSettings()
{
    termios2 line {};
    if (::ioctl(FHandle, TCGETS2, &line) != 0)
        return fail(QStringLiteral("cannot read line settings"), errno);
    if (FBaud <= 0)
        return fail(QStringLiteral("invalid baud rate %1").arg(FBaud), EINVAL);

    const tcflag_t code = speedCode(FBaud);
    const tcflag_t size = FData == 7 ? CS7 : CS8;
    const tcflag_t stop = FStop == 2 ? CSTOPB : 0;
    line.c_iflag = IGNBRK;
    line.c_oflag = 0;
    line.c_lflag = 0;
    // CLOCAL makes the line ignore the carrier signal, and CREAD enables the receiver. The rate
    // code goes in twice, for output and for input.
    line.c_cflag = CREAD | CLOCAL | size | stop | code | (code << IBSHIFT);
    line.c_ispeed = line.c_ospeed = speed_t(FBaud);
    // With both values at zero a read returns at once, even when nothing has arrived.
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    if (::ioctl(FHandle, TCSETS2, &line) != 0)
        return fail(QStringLiteral("cannot apply line settings"), errno);

    // The settings are read back because a driver may accept the call and still apply something
    // else.
    termios2 applied {};
    if (::ioctl(FHandle, TCGETS2, &applied) != 0)
        return fail(QStringLiteral("cannot read line settings"), errno);
    if ((applied.c_cflag & (CSIZE | CSTOPB)) != (size | stop) || !speedMatches(applied.c_ospeed, FBaud))
        return fail(QStringLiteral("line settings %1 Bd, %2 data bits, %3 stop bits not taken")
                        .arg(FBaud).arg(FData == 7 ? 7 : 8).arg(FStop == 2 ? 2 : 1),
                    EINVAL);

    const char parity = FParity;
    if (parity != 'E' && parity != 'e' && parity != 'O' && parity != 'o')
        return true;
    line.c_cflag |= PARENB | ((parity == 'O' || parity == 'o') ? PARODD : 0);
    if (::ioctl(FHandle, TCSETS2, &line) != 0) {
        if (errno != EINVAL)
            return fail(QStringLiteral("cannot apply parity"), errno);
        // The settings applied before, without parity, stay in force.
        FNoParity = true;
        return true;
    }
    if (::ioctl(FHandle, TCGETS2, &applied) != 0)
        return fail(QStringLiteral("cannot read line settings"), errno);
    FNoParity = (applied.c_cflag & PARENB) == 0;
    return true;
}

bool TComm::applyModemLines()
{
    return setModemLine(TIOCM_RTS, FRtsOn) && setModemLine(TIOCM_DTR, FDtrOn);
}

bool TComm::setModemLine(int line, bool on)
{
    if (FHandle < 0 || FNoModemLines)
        return true;
    if (::ioctl(FHandle, on ? TIOCMBIS : TIOCMBIC, &line) == 0)
        return true;
    // ENOTTY means the device has no modem lines at all. Remembering it spares later calls the
    // attempt, until the next Open() clears the flag.
    if (errno == ENOTTY) {
        FNoModemLines = true;
        return true;
    }
    return fail(QStringLiteral("cannot set modem line"), errno);
}

void TComm::Close()
{
    if (FHandle >= 0) {
        ::close(FHandle);
        FHandle = -1;
        FUnsent = false;
    }
}

// Reopening applies the new value through the same checks as a first Open(). If that fails the
// port stays closed, so callers check Active() or LastError() afterwards. Input still waiting is
// lost.
template <typename T>
void TComm::changeLine(T &field, T value)
{
    if (field == value)
        return;
    field = value;
    if (Active())
        Open();
}

void TComm::setPort(int port)
{
    changeLine(FPort, port);
}

void TComm::setBaud(int baud)
{
    changeLine(FBaud, baud);
}

void TComm::setData(int data)
{
    changeLine(FData, data);
}

void TComm::setStop(int stop)
{
    changeLine(FStop, stop);
}

void TComm::setParity(char parity)
{
    changeLine(FParity, parity);
}

void TComm::setRtsOn(bool on)
{
    FRtsOn = on;
    setModemLine(TIOCM_RTS, on);
}

void TComm::setDtrOn(bool on)
{
    FDtrOn = on;
    setModemLine(TIOCM_DTR, on);
}

bool TComm::WriteByte(uint8_t ch)
{
    return Active() && WriteData(&ch, 1);
}

bool TComm::WriteData(const void *data, int size)
{
    if (size < 0)
        return false;
    if (size == 0)
        return true;
    if (!Active() || data == nullptr)
        return false;
    const auto *bytes = static_cast<const uint8_t *>(data);
    // Set before the first write, so that output from a call that fails halfway is also drained or
    // discarded later.
    FUnsent = true;
    int written = 0;
    while (written < size) {
        // A write may take only part of the data, so the loop goes on from the first byte not yet
        // taken.
        const ssize_t n = ::write(FHandle, bytes + written, size_t(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += int(n);
    }
    return true;
}

// A blank that was really received looks the same as no byte; callers that must tell them apart
// check InCount() first or use ReadData().
uint8_t TComm::ReadByte()
{
    uint8_t ch = 32;
    if (ReadData(&ch, 1) != 1)
        return 32;
    return ch;
}

int TComm::ReadData(void *data, int size)
{
    if (!Active() || data == nullptr || size <= 0)
        return 0;
    // Asking for no more than is already waiting keeps the read from blocking.
    const int wanted = qMin(size, InCount());
    if (wanted <= 0)
        return 0;
    ssize_t n;
    do {
        n = ::read(FHandle, data, size_t(wanted));
    } while (n < 0 && errno == EINTR);
    return n > 0 ? int(n) : 0;
}

int TComm::InCount() const
{
    int count = 0;
    if (!Active() || ::ioctl(FHandle, FIONREAD, &count) != 0)
        return 0;
    return count;
}

bool TComm::WaitInput(int ms) const
{
    if (!Active())
        return false;
    pollfd p{FHandle, POLLIN, 0};
    int n;
    do {
        // A negative timeout would make poll wait without end, so it is raised to zero, which only
        // checks.
        n = ::poll(&p, 1, qMax(ms, 0));
    } while (n < 0 && errno == EINTR);
    // A hang-up or error also wakes poll but does not count as input.
    return n > 0 && (p.revents & POLLIN) != 0;
}

int TComm::OutCount() const
{
    int count = 0;
    if (!Active() || ::ioctl(FHandle, TIOCOUTQ, &count) != 0)
        return 0;
    return count;
}

void TComm::Flush()
{
    if (!Active())
        return;
    // Output that may still be on its way goes out first; then only input
    // can be waiting, and the queues are touched only when some is. Output
    // left by a drain that failed is discarded with it.
    if (FUnsent)
        Drain();
    if (FUnsent) {
        ::tcflush(FHandle, TCIOFLUSH);
        FUnsent = false;
    } else if (InCount() > 0) {
        ::tcflush(FHandle, TCIFLUSH);
    }
}

// A signal only restarts the wait. On any other error FUnsent stays set, so Flush() knows that
// output may be left and discards it.
void TComm::Drain()
{
    if (!Active())
        return;
    int result;
    while ((result = ::tcdrain(FHandle)) != 0 && errno == EINTR) {
    }
    if (result == 0)
        FUnsent = false;
}

void warte_ms(int ms)
{
    if (ms <= 0)
        return;
    // The end is fixed once, so sleeps that run longer than 1 ms do not add up over the rounds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
