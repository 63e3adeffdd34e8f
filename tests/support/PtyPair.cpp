/*
 * Opens both sides of a pseudo-terminal and publishes the terminal side's path in an environment
 * variable, which the destructor puts back. Reading and writing go through the controller side,
 * with poll bounding each wait. The line settings are queried from the terminal side, which the
 * object keeps open itself.
 */
#include "PtyPair.h"

#include <chrono>

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
// termios2 gives the speed as a plain number instead of a B constant. If the ioctl fails, the
// zeroed struct is returned and the settings read 0.
termios2 lineOf(int fd)
{
    termios2 line {};
    ::ioctl(fd, TCGETS2, &line);
    return line;
}
} // namespace

PtyPair::PtyPair(int port)
    : m_port(port)
{
    char name[256] = {};
    m_controller = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_controller < 0)
        return;
    // Holding the terminal side open keeps reads on the controller from failing with EIO whenever
    // the program closes its port.
    if (::grantpt(m_controller) != 0 || ::unlockpt(m_controller) != 0 || ::ptsname_r(m_controller, name, sizeof name) != 0
        || (m_terminal = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC)) < 0) {
        ::close(m_controller);
        // ok() and the destructor go by this -1: nothing is left to close and the environment was
        // not touched.
        m_controller = -1;
        return;
    }
    m_path = QString::fromLocal8Bit(name);
    m_variable = "QVX_COM" + QByteArray::number(port);
    // qgetenv returns an empty array for an unset variable as well as for an empty one, so this
    // flag decides between restoring and unsetting.
    m_hadValue = qEnvironmentVariableIsSet(m_variable.constData());
    m_oldValue = qgetenv(m_variable.constData());
    qputenv(m_variable.constData(), m_path.toLocal8Bit());
}

PtyPair::~PtyPair()
{
    if (m_controller < 0)
        return;
    if (m_hadValue)
        qputenv(m_variable.constData(), m_oldValue);
    else
        qunsetenv(m_variable.constData());
    ::close(m_terminal);
    ::close(m_controller);
}

bool PtyPair::write(const QByteArray &bytes) const
{
    return ::write(m_controller, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

QByteArray PtyPair::read(int count, int timeoutMs) const
{
    QByteArray bytes;
    // One deadline covers all the chunks; when it passes, the bytes read so far are returned.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p {m_controller, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0)
            break;
        char buffer[4096];
        // Never takes more than is still wanted, so that later bytes stay for the next call.
        const ssize_t n = ::read(m_controller, buffer, size_t(qMin<qsizetype>(sizeof buffer, count - bytes.size())));
        if (n <= 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

QByteArray PtyPair::readAll(int quietMs) const
{
    QByteArray bytes;
    for (;;) {
        // The quiet time starts anew after each chunk.
        pollfd p {m_controller, POLLIN, 0};
        if (::poll(&p, 1, quietMs) <= 0)
            return bytes;
        char buffer[4096];
        const ssize_t n = ::read(m_controller, buffer, sizeof buffer);
        if (n <= 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

unsigned PtyPair::speed() const
{
    return lineOf(m_terminal).c_ospeed;
}

unsigned PtyPair::cflag() const
{
    return lineOf(m_terminal).c_cflag;
}

unsigned PtyPair::iflag() const
{
    return lineOf(m_terminal).c_iflag;
}

unsigned PtyPair::lflag() const
{
    return lineOf(m_terminal).c_lflag;
}
