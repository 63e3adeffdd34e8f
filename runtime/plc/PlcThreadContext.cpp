/*
 * Gives a PLC driver timed waits, trace and journal output, and a serial port to work with.
 * Exchange, configuration and stop flag are held as references, so their owners must outlive the
 * context. A driver has the port opened first; while it is absent or not active, sending yields
 * false, emptying does nothing and waiting for a character yields no byte. Both waits poll in 1 ms
 * steps and look at the stop flag each round.
 */
#include "PlcThreadContext.h"

#include "GTCUnit.h"
#include "TBetriebsMeldungen.h"
#include "TComm.h"
#include "tSprache.h"
#include "udeclare.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace qvx::rt {

PlcThreadContext::PlcThreadContext(PlcExchange &exchange, const PlcLinkConfig &config,
                                   const std::atomic<bool> &terminated, std::function<void(const QString &)> debug)
    : m_exchange(exchange)
    , m_config(config)
    , m_terminated(terminated)
    , m_debug(std::move(debug))
{
}

PlcThreadContext::~PlcThreadContext() = default;

bool PlcThreadContext::warte_thread_ms(int ms) const
{
    const uint64_t start = GetTick64();
    while (!terminated()) {
        // A negative wait is taken as 0; cast unchanged, it would become a huge unsigned number
        // and practically never elapse.
        if (GetTick64() - start >= static_cast<uint64_t>(std::max(ms, 0)))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void PlcThreadContext::Debug(const QString &text) const
{
    if (m_debug)
        m_debug(text);
}

void PlcThreadContext::setJournal(TBetriebsMeldungen *journal, const tSprache *sprache)
{
    m_journal = journal;
    m_sprache = sprache;
}

QString PlcThreadContext::text(const LaufzeitText &lt) const
{
    return m_sprache ? m_sprache->GT(lt) : lt.standardText();
}

void PlcThreadContext::journal(const LaufzeitText &kind, const LaufzeitText &owner, const QString &message) const
{
    if (m_journal)
        m_journal->insert(datum_text(), zeit_text(), text(kind), text(owner), message);
}

TComm &PlcThreadContext::createPlcPort(int port)
{
    // This replaces any earlier port object, so a pointer taken from plcPort() before is invalid
    // afterwards.
    m_port = std::make_unique<TComm>();
    m_port->setPort(port);
    m_port->setBaud(19200);
    m_port->setData(8);
    m_port->setParity('N');
    m_port->setStop(1);
    m_port->Open();
    return *m_port;
}

void PlcThreadContext::closePlcPort()
{
    m_port.reset();
}

bool PlcThreadContext::SPS_Port_Oeffnen(int port, int baud, int data, char parity, int stop)
{
    if (!m_port)
        m_port = std::make_unique<TComm>();
    // The port may still be open from an earlier connect; it is closed before its values change
    // and then opened anew.
    m_port->Close();
    m_port->setPort(port);
    m_port->setBaud(baud);
    m_port->setData(data);
    m_port->setParity(parity);
    m_port->setStop(stop);
    return m_port->Open();
}

bool PlcThreadContext::SPS_Port_Einstellungen()
{
    const TSettings &s = m_config.settings;
    return SPS_Port_Oeffnen(s.SPSComPort, s.SPSBaud, s.SPSDatenbits, s.SPSParity.toLatin1(), s.SPSStoppbits);
}

bool PlcThreadContext::SPS_Senden(const uint8_t *bytes, int count)
{
    return m_port && m_port->Active() && m_port->WriteData(bytes, count);
}

void PlcThreadContext::SPS_Eingang_Verwerfen()
{
    if (!m_port || !m_port->Active())
        return;
    m_port->Drain();
    uint8_t buffer[256];
    while (m_port->ReadData(buffer, sizeof buffer) > 0) {
    }
}

// What was sent is let go out first, then the receive queue is emptied. The
// output queue is not discarded: on a pseudo-terminal that would drop bytes
// the peer has not read yet.
void PlcThreadContext::SPS_Port_Leeren()
{
    SPS_Eingang_Verwerfen();
}

std::optional<uint8_t> PlcThreadContext::zeichen_warten(int timeoutMs)
{
    if (!m_port || !m_port->Active())
        return std::nullopt;
    const uint64_t start = GetTick64();
    // A byte already in the queue is returned even with a time-out of 0 or after the stop flag is
    // set, because both are looked at only while the queue is empty.
    while (m_port->InCount() == 0) {
        if (terminated() || GetTick64() - start >= static_cast<uint64_t>(std::max(timeoutMs, 0)))
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return m_port->ReadByte();
}

} // namespace qvx::rt
