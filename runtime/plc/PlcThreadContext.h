#pragma once

#include "LaufzeitText.h"
#include "PlcLinkConfig.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TComm;

namespace qvx::rt {

class PlcExchange;
class TBetriebsMeldungen;
class tSprache;

// What the communication thread offers its driver: the PLC images, the
// link's configuration, waits that end when the thread is told to stop, the
// PLC port with its helpers, the trace output and the "new data" mark.
// Created and used inside the communication thread only.
class PlcThreadContext {
public:
    PlcThreadContext(PlcExchange &exchange, const PlcLinkConfig &config, const std::atomic<bool> &terminated,
                     std::function<void(const QString &)> debug);
    ~PlcThreadContext();
    PlcThreadContext(const PlcThreadContext &) = delete;
    PlcThreadContext &operator=(const PlcThreadContext &) = delete;

    PlcExchange &exchange() { return m_exchange; }
    const PlcLinkConfig &config() const { return m_config; }
    bool terminated() const { return m_terminated.load(); }

    // warte_thread_ms: waits `ms` on the millisecond tick with 1 ms sleeps;
    // false when the thread was told to stop meanwhile (the wait ends early).
    bool warte_thread_ms(int ms) const;

    // Debug: a trace line for the main form's debug panel.
    void Debug(const QString &text) const;
    // Whether the debug panel collects traces: drivers build their byte
    // traces only then. Without a switch they always do.
    void setTraceSwitch(const std::atomic<bool> *collecting) { m_traceSwitch = collecting; }
    bool traceCollected() const { return !m_traceSwitch || m_traceSwitch->load(std::memory_order_relaxed); }

    // The runtime's texts, and journal entries made from this thread (the
    // journal guards itself); without a journal the entries go nowhere.
    void setJournal(TBetriebsMeldungen *journal, const tSprache *sprache);
    QString text(const LaufzeitText &lt) const;
    void journal(const LaufzeitText &kind, const LaufzeitText &owner, const QString &message) const;

    // ZyklusFertig: a full read pass has ended or the driver has new data;
    // the next good transfer reports "#".
    void newData() { m_zyklusFertig = true; }
    bool zyklusFertig() const { return m_zyklusFertig; }
    void clearZyklusFertig() { m_zyklusFertig = false; }

    // The PLC port of the serial drivers; null until createPlcPort.
    TComm *plcPort() { return m_port.get(); }
    // Creates the port on COM `port` at 19200 baud, 8 data bits, no parity,
    // one stop bit and opens it; the protocol sets its own values when it connects.
    TComm &createPlcPort(int port);
    void closePlcPort();
    // SPS_Port_Oeffnen: sets the line values on the PLC port and opens it.
    bool SPS_Port_Oeffnen(int port, int baud, int data, char parity, int stop);
    // SPS_Port_Oeffnen with the port and line values of the settings.
    bool SPS_Port_Einstellungen();
    // SPS_Port_Leeren: lets the output go out and empties the receive queue.
    void SPS_Port_Leeren();
    // Writes bytes to the PLC port; false without an open port or when not all went out.
    bool SPS_Senden(const uint8_t *bytes, int count);
    // Lets the output go out, then drops every byte received.
    void SPS_Eingang_Verwerfen();
    // zeichen_warten: one byte from the PLC port, waiting at most `timeoutMs`;
    // nothing on time-out, without port, or when the thread is told to stop.
    std::optional<uint8_t> zeichen_warten(int timeoutMs);

private:
    PlcExchange &m_exchange;
    const PlcLinkConfig &m_config;
    const std::atomic<bool> &m_terminated;
    std::function<void(const QString &)> m_debug;
    const std::atomic<bool> *m_traceSwitch = nullptr;
    TBetriebsMeldungen *m_journal = nullptr;
    const tSprache *m_sprache = nullptr;
    bool m_zyklusFertig = false;
    std::unique_ptr<TComm> m_port;
};

} // namespace qvx::rt
