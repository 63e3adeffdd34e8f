/*
 * Carries Modbus frames over a serial port that the caller owns. openPort sets the line and the
 * station, which buildHeader then puts before each PDU and checkFrame expects in requests. Sending
 * and receiving report NotConnected while the port is not active.
 */
#include "ModbusRtuTransport.h"

#include "ModbusCrc.h"
#include "TComm.h"
#include "TSettings.h"

namespace qvx::rt {

ModbusRtuTransport::ModbusRtuTransport(TComm &port)
    : m_port(port)
{
}

bool ModbusRtuTransport::openPort(const TSettings &settings, QString &error)
{
    m_port.Close();
    m_port.setPort(settings.SPSComPort);
    m_port.setBaud(settings.SPSBaud);
    m_port.setData(settings.SPSDatenbits);
    m_port.setStop(settings.SPSStoppbits);
    m_port.setParity(settings.SPSParity.toLatin1());
    // Only the low byte is kept, so 257 becomes station 1.
    m_station = static_cast<uint8_t>(settings.SPSStationsnummer & 0xFF);
    const bool open = m_port.Open();
    error = open ? QString() : m_port.LastError();
    return open;
}

void ModbusRtuTransport::buildHeader(uint8_t *frame, int)
{
    frame[0] = m_station;
}

int ModbusRtuTransport::appendChecksum(uint8_t *frame, int length)
{
    return ModbusCrc::append(frame, length);
}

ModbusResult ModbusRtuTransport::send(const uint8_t *frame, int length)
{
    if (!m_port.Active())
        return ModbusResult::NotConnected;
    m_port.setRtsOn(true);
    const bool written = m_port.WriteData(frame, length);
    // Drain comes before RTS drops, so that the end of the frame is not cut off at the converter.
    // RTS drops after a failed write too.
    m_port.Drain();
    m_port.setRtsOn(false);
    return written ? ModbusResult::Ok : ModbusResult::SendFailed;
}

ModbusResult ModbusRtuTransport::receive(uint8_t *buffer, int max, int waitMs, int &got)
{
    got = 0;
    if (!m_port.Active())
        return ModbusResult::NotConnected;
    // The wait returns at once when bytes are there.
    if (!m_port.WaitInput(waitMs))
        return ModbusResult::Ok;
    got = m_port.ReadData(buffer, max);
    return ModbusResult::Ok;
}

ModbusFrameCheck ModbusRtuTransport::checkFrame(const uint8_t *request, const uint8_t *frame, int length) const
{
    const bool crcOk = ModbusCrc::valid(frame, length);
    if (request == nullptr) {
        // With a bad CRC the frame start itself is in doubt, so the search moves on by a single
        // byte. A good CRC proves the boundary, and a foreign request can be dropped whole.
        if (!crcOk)
            return ModbusFrameCheck::skipBytes(1);
        return frame[0] == m_station ? ModbusFrameCheck::accept() : ModbusFrameCheck::skipBytes(length);
    }
    if (frame[0] != request[0])
        return crcOk ? ModbusFrameCheck::reject(ModbusResult::WrongStation) : ModbusFrameCheck::skipBytes(1);
    // The station byte matched, so a bad CRC counts as a damaged answer and ends the exchange.
    return crcOk ? ModbusFrameCheck::accept() : ModbusFrameCheck::reject(ModbusResult::BadCrc);
}

void ModbusRtuTransport::flush()
{
    m_port.Flush();
}

} // namespace qvx::rt
