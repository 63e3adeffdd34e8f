/*
 * Starts a Python script as a child process and talks to it in lines of text: one question on its
 * standard input, one answer line on its standard output. The factories return an object only
 * after the script has reported that it is ready. After that the public calls go through ask(),
 * which blocks until the answer comes or the wait fails.
 */
#include "PymodbusPeer.h"

namespace {

constexpr int AnswerMs = 20000;

} // namespace

std::unique_ptr<PymodbusPeer> PymodbusPeer::tcp()
{
    // The constructor is private, so make_unique cannot be used. On an early return the destructor
    // ends the process.
    std::unique_ptr<PymodbusPeer> peer(new PymodbusPeer);
    if (!peer->start({QStringLiteral("tcp")}))
        return nullptr;
    const QString first = peer->answer(AnswerMs);
    if (!first.startsWith(QLatin1String("port ")))
        return nullptr;
    // "port 5020" gives 5020.
    peer->m_port = static_cast<uint16_t>(first.mid(5).toUInt());
    return peer;
}

std::unique_ptr<PymodbusPeer> PymodbusPeer::rtu(const QString &device)
{
    std::unique_ptr<PymodbusPeer> peer(new PymodbusPeer);
    if (!peer->start({QStringLiteral("rtu"), device}) || peer->answer(AnswerMs) != QLatin1String("ready"))
        return nullptr;
    return peer;
}

PymodbusPeer::~PymodbusPeer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();  // the server ends with its input
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool PymodbusPeer::start(const QStringList &arguments)
{
    // Errors of the script go to the test's own error output and cannot mix with the answer lines.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(QVX_PYMODBUS_PEER)} + arguments);
    return m_process.waitForStarted();
}

QString PymodbusPeer::answer(int ms)
{
    // Complete lines are taken first, so an answer still buffered is read even after the process
    // has ended. The time limit applies to each wait for data.
    while (!m_process.canReadLine()) {
        if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(ms))
            return {};
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QString PymodbusPeer::ask(const QString &line)
{
    m_process.write((line + QLatin1Char('\n')).toUtf8());
    if (!m_process.waitForBytesWritten(AnswerMs))
        return {};
    const QString text = answer(AnswerMs);
    // An error reply becomes an empty string, just like a timeout, so callers check for one
    // failure value.
    return text.startsWith(QLatin1String("error")) ? QString() : text;
}

bool PymodbusPeer::set(int address, const char *type, const QString &value)
{
    return ask(QStringLiteral("set %1 %2 %3").arg(address).arg(QLatin1String(type), value)) == QLatin1String("ok");
}

QString PymodbusPeer::get(int address, const char *type)
{
    return ask(QStringLiteral("get %1 %2").arg(address).arg(QLatin1String(type)));
}

std::vector<uint16_t> PymodbusPeer::registers(int address, int count)
{
    std::vector<uint16_t> values;
    const QString text = ask(QStringLiteral("regs %1 %2").arg(address).arg(count));
    for (const QString &v : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values.push_back(static_cast<uint16_t>(v.toUInt()));
    return values;
}

int PymodbusPeer::writes()
{
    bool ok = false;
    const int n = ask(QStringLiteral("writes")).toInt(&ok);
    // -1 tells a failed question from a count of 0.
    return ok ? n : -1;
}
