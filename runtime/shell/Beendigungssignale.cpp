/*
 * Turns termination signals into an orderly quit of the Qt application. The handler stores the
 * signal's number and writes one byte into a socket pair; the notifier at the other end then calls
 * empfangen from the message loop, where Qt functions may be used. The pair and the number are
 * shared by the whole process, as a signal handler gets no object.
 */
#include "Beendigungssignale.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace qvx::rt {

namespace {

int paar[2] = {-1, -1};
const int Signale[] = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t angefordertFlag = 0;  // the signal's number

void handler(int signal)
{
    angefordertFlag = signal;
    const char zeichen = 1;
    [[maybe_unused]] const ssize_t n = ::write(paar[0], &zeichen, 1);
}

} // namespace

Beendigungssignale::Beendigungssignale(QObject *parent)
    : QObject(parent)
{
    // Without the pair no handler is installed, and the signals keep their present effect.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, paar) != 0)
        return;
    m_melder = new QSocketNotifier(paar[1], QSocketNotifier::Read, this);
    connect(m_melder, &QSocketNotifier::activated, this, &Beendigungssignale::empfangen);
    struct sigaction aktion {};
    aktion.sa_handler = handler;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    for (int s : Signale)
        ::sigaction(s, &aktion, nullptr);
}

bool Beendigungssignale::angefordert()
{
    return angefordertFlag != 0;
}

QString Beendigungssignale::signalname()
{
    switch (angefordertFlag) {
    case 0: return {};
    case SIGTERM: return QStringLiteral("SIGTERM");
    case SIGINT: return QStringLiteral("SIGINT");
    case SIGHUP: return QStringLiteral("SIGHUP");
    default: return QString::number(angefordertFlag);
    }
}

Beendigungssignale::~Beendigungssignale()
{
    angefordertFlag = 0;
    // The default actions return before the sockets close, so the handler cannot write to a closed
    // descriptor.
    for (int s : Signale)
        ::signal(s, SIG_DFL);
    if (paar[0] >= 0) {
        ::close(paar[0]);
        ::close(paar[1]);
        paar[0] = paar[1] = -1;
    }
}

void Beendigungssignale::empfangen()
{
    char zeichen = 0;
    [[maybe_unused]] const ssize_t n = ::read(paar[1], &zeichen, 1);
    // Closes an open message box too (its own loop runs before the main loop does).
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

} // namespace qvx::rt
