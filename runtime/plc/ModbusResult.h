#pragma once

#include <QString>

#include <cstdint>

namespace qvx::rt {

// Every outcome of one Modbus exchange, for both transports. The drivers
// turn it into their Treiberfehler code; ModbusResultText names it in traces.
enum class ModbusResult : uint8_t {
    Ok,
    Timeout,         // no answer, or no complete answer, in time
    BadCrc,          // the frame's checksum is wrong
    WrongStation,    // a whole frame from another station
    WrongFunction,   // an answer to another function
    Exception,       // the peer refused the request (exception answer)
    WrongLength,     // byte count, length field or echo does not fit the request
    ShortFrame,      // the answer stopped before its end
    Overrun,         // more bytes than a frame holds
    InvalidRequest,  // a request we must not send (register count out of range)
    NotConnected,    // port or socket not open
    ConnectFailed,   // the peer refused the connection or could not be reached
    LookupFailed,    // the host name does not resolve
    SendFailed,
    ReceiveFailed,
    Disconnected,    // the peer closed the connection
    Stopped,         // the thread was told to stop during the wait
};

// Short English text for traces; `exception` names the code of an exception answer.
QString ModbusResultText(ModbusResult result, uint8_t exception = 0);

} // namespace qvx::rt
