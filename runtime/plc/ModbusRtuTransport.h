#pragma once

#include "ModbusTransport.h"

#include <QString>

class TComm;

namespace qvx::rt {

struct TSettings;

// Modbus RTU on a serial port: the station byte before the PDU, the CRC-16
// after it. RTS is raised while a frame is sent (for RS-485 converters).
class ModbusRtuTransport : public ModbusTransport {
public:
    explicit ModbusRtuTransport(TComm &port);

    // (Re)opens the port with the settings' PLC line (SPSComPort, SPSBaud,
    // SPSDatenbits, SPSStoppbits, SPSParity) and takes SPSStationsnummer as
    // the station; false with the port's reason in `error`.
    bool openPort(const TSettings &settings, QString &error);

    // Our station: the slave we ask as a master, our own address as a slave.
    void setStation(uint8_t station) { m_station = station; }
    uint8_t station() const { return m_station; }

    int headerLength() const override { return 1; }
    int checksumLength() const override { return 2; }
    void buildHeader(uint8_t *frame, int pduLength) override;
    int appendChecksum(uint8_t *frame, int length) override;
    ModbusResult send(const uint8_t *frame, int length) override;
    ModbusResult receive(uint8_t *buffer, int max, int waitMs, int &got) override;
    // An answer: from another station it is rejected when its CRC holds and
    // skipped byte by byte (noise before the answer) when it does not. A
    // request: a bad CRC skips a byte, another station's request is skipped.
    ModbusFrameCheck checkFrame(const uint8_t *request, const uint8_t *frame, int length) const override;
    void flush() override;

private:
    TComm &m_port;
    uint8_t m_station = 1;
};

} // namespace qvx::rt
