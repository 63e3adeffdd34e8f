#pragma once

#include "ModbusImageTransfer.h"
#include "ModbusMaster.h"
#include "ModbusRtuTransport.h"
#include "PlcDriver.h"
#include "TComm.h"

#include <cstdint>

namespace qvx::rt {

class PlcThreadContext;

// Driver ids 10 and 12 (14 and 16 open the port but exchange no data, code 72): a
// Modbus RTU master on its own serial port that reads each block with
// function 3 and writes each order with function 16 from slave
// SPSStationsnummer. Register = AdrLo - 40001 for id 10, AdrLo for id 12;
// the words travel as they lie in the images. Traces go to the debug panel.
class TModbusRTUMaster : public PlcDriver {
public:
    enum class TAufragsart : uint8_t { None, Fetch, Send };
    struct TOrder {
        uint8_t Slave = 0;
        TAufragsart Art = TAufragsart::None;
        uint16_t Adresse = 0;  // register
        uint16_t Anzahl = 0;   // registers
        int Data = 0;          // index of the first image word
    };

    TModbusRTUMaster(PlcThreadContext &context, int driverId);

    PlcStatus open() override { return Restart(); }
    void close() override { COM.Close(); }
    PlcStatus readBlock(const PlcBlock &block) override;
    PlcStatus writeOrder(const WriteOrder &order) override;
    int minimumStepMs() const override { return 0; }
    // Ids 10 and 12 mark changed data themselves.
    bool reportsPassEnd() const override { return !exchangesData(); }

    // Opens the port with the settings' line values.
    PlcStatus Open();
    PlcStatus Restart();
    // Takes an order while none is running.
    void SetOrder(uint8_t slave, int data, TAufragsart art, uint16_t adresse, uint16_t anzahl);
    // Runs the order to its end: answer, error or time-out.
    PlcStatus StateMachineRun();

    bool exchangesData() const { return m_driverId == 10 || m_driverId == 12; }
    // The register of the word at AdrLo.
    uint16_t registerOf(uint16_t adrLo) const;

    TComm COM;

private:
    PlcStatus transfer(TAufragsart art, const WriteOrder &order);
    void awaitLateAnswer();

    PlcThreadContext &m_context;
    const int m_driverId;
    ModbusRtuTransport m_transport;
    ModbusMaster m_master;
    ModbusImageTransfer m_image;
    TOrder Order;
    bool m_timedOut = false;          // the last exchange ended without an answer
    bool m_lateAnswersSeen = true;    // the last wait for a late answer caught one
};

} // namespace qvx::rt
