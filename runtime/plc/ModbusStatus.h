#pragma once

#include "ModbusResult.h"
#include "PlcStatus.h"

namespace qvx::rt {

// How the outcome of a Modbus exchange reads as the communication thread's
// status (Treiberfehler and Fehlerquelle). Protocol faults are the driver's,
// an exception answer is the controller's.
class ModbusStatus {
public:
    // Serial line: an exception answer counts as a wrong function code, a
    // port that will not work as no connection.
    static PlcStatus rtu(ModbusResult result);
    // TCP: the ModbusTCP codes for exceptions and socket faults.
    static PlcStatus tcp(ModbusResult result);

private:
    static PlcStatus common(ModbusResult result);
};

} // namespace qvx::rt
