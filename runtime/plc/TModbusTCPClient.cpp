/*
 * Carries blocks and orders between the images and a Modbus TCP server, one request at a time on
 * one connection. readBlock() and writeOrder() both end in request(), which lets m_image move the
 * words through m_master and m_socket. Restart() has to connect first; after that request() renews
 * the connection itself when m_connectFirst asks for it, without a journal entry.
 */
#include "TModbusTCPClient.h"

#include "ModbusStatus.h"
#include "PlcImage.h"
#include "PlcThreadContext.h"
#include "Treibertabelle.h"
#include "udeclare.h"

namespace qvx::rt {

TModbusTCPClient::TModbusTCPClient(PlcThreadContext &context)
    : m_context(context)
    , m_master(m_socket)
    , m_image(m_master, context.exchange(), ModbusImageTransfer::Bytes::Native)
{
    // Lets the end of the thread break off a request that is still waiting for its answer.
    m_master.setStopRequest([&context] { return context.terminated(); });
}

uint16_t TModbusTCPClient::portOf(const QString &text)
{
    bool ok = false;
    const uint port = text.trimmed().toUInt(&ok);
    // "0", "70000" and an empty text all give port 502.
    return ok && port >= 1 && port <= 65535 ? static_cast<uint16_t>(port) : DefaultPort;
}

PlcStatus TModbusTCPClient::connect()
{
    const TSettings &s = m_context.config().settings;
    m_master.setTimeouts(s.SPSProtokolltimeout, 0);
    // Cleared before the attempt: if it fails, later requests report NotConnected while the socket
    // is down, and do not try again by themselves.
    m_connectFirst = false;
    const ModbusResult result = m_socket.connectTo(s.SPSIPAdresse, portOf(s.SPSIPPort), ConnectTimeoutMs,
                                                   [this] { return m_context.terminated(); });
    return ModbusStatus::tcp(result);
}

PlcStatus TModbusTCPClient::Restart()
{
    const PlcStatus status = connect();
    if (status.ok()) {
        const QString name = text_trimmen(Treibertabelle::treiber_name(90));
        m_context.journal(LaufzeitTexte::T20002, LaufzeitTexte::T20003,
                          prozent_text_einsetzen(m_context.text(LaufzeitTexte::T20118), name));
    }
    // Set after a failed connection as well, since no request is outstanding then either.
    m_AntwortOK = true;
    return status;
}

PlcStatus TModbusTCPClient::fetch(uint16_t AdrHi, uint16_t AdrLo, uint16_t AnzW)
{
    return request(true, AdrHi, AdrLo, AnzW);
}

PlcStatus TModbusTCPClient::send(uint16_t AdrHi, uint16_t AdrLo, uint16_t AnzW)
{
    return request(false, AdrHi, AdrLo, AnzW);
}

// An answer that comes after its time could be taken for the next one (every
// request carries the same transaction id), so after a time-out the next
// request goes out on a new connection.
PlcStatus TModbusTCPClient::request(bool read, uint16_t AdrHi, uint16_t AdrLo, uint16_t AnzW)
{
    if (m_connectFirst && m_socket.connected()) {
        const PlcStatus status = connect();
        if (!status.ok())
            return status;
    }
    if (!m_socket.connected())
        return ModbusStatus::tcp(ModbusResult::NotConnected);
    // One number serves twice, as the register at the server and as the word's place in the image.
    const int index = PlcImage::indexOf(AdrHi, AdrLo);
    const auto reg = static_cast<uint16_t>(index);
    m_AntwortOK = false;
    bool changed = false;
    const ModbusResult result = read ? m_image.read(reg, index, AnzW, changed) : m_image.write(reg, index, AnzW);
    m_AntwortOK = true;
    // After an incomplete answer its remaining bytes could still arrive, so that case needs a new
    // connection as well.
    m_connectFirst = result == ModbusResult::Timeout || result == ModbusResult::ShortFrame;
    return ModbusStatus::tcp(result);
}

} // namespace qvx::rt
