/*
 * Turns the outcome of an exchange into short text for traces. Exception answers also carry their
 * number and a name looked up from it.
 */
#include "ModbusResult.h"

namespace qvx::rt {

namespace {

// Codes without an entry, such as 7 and 9, get the default name, so the result is never null.
const char *exceptionName(uint8_t code)
{
    switch (code) {
    case 1: return "illegal function";
    case 2: return "illegal data address";
    case 3: return "illegal data value";
    case 4: return "server device failure";
    case 5: return "acknowledge";
    case 6: return "server device busy";
    case 8: return "memory parity error";
    case 10: return "gateway path unavailable";
    case 11: return "gateway target failed to respond";
    default: return "unknown exception";
    }
}

} // namespace

QString ModbusResultText(ModbusResult result, uint8_t exception)
{
    switch (result) {
    case ModbusResult::Ok: return QStringLiteral("OK");
    case ModbusResult::Timeout: return QStringLiteral("TimeOut");
    case ModbusResult::BadCrc: return QStringLiteral("CRC error");
    case ModbusResult::WrongStation: return QStringLiteral("answer from another station");
    case ModbusResult::WrongFunction: return QStringLiteral("answer to another function");
    case ModbusResult::Exception:
        // The number is printed beside the name, so an unlisted code can still be told: code 2
        // reads "exception 2 (illegal data address)", code 7 reads "exception 7 (unknown
        // exception)".
        return QStringLiteral("exception %1 (%2)").arg(exception).arg(QLatin1String(exceptionName(exception)));
    case ModbusResult::WrongLength: return QStringLiteral("length does not fit the request");
    case ModbusResult::ShortFrame: return QStringLiteral("frame cut short");
    case ModbusResult::Overrun: return QStringLiteral("Buffer overrun");
    case ModbusResult::InvalidRequest: return QStringLiteral("request out of range");
    case ModbusResult::NotConnected: return QStringLiteral("not connected");
    case ModbusResult::ConnectFailed: return QStringLiteral("connection failed");
    case ModbusResult::LookupFailed: return QStringLiteral("host not found");
    case ModbusResult::SendFailed: return QStringLiteral("send failed");
    case ModbusResult::ReceiveFailed: return QStringLiteral("receive failed");
    case ModbusResult::Disconnected: return QStringLiteral("connection closed by the peer");
    case ModbusResult::Stopped: return QStringLiteral("stopped");
    }
    // Reached only by a value that is no enumerator. The switch has no default, so compilers that
    // check enum switches can point out a new enumerator without a text.
    return QStringLiteral("unknown result");
}

} // namespace qvx::rt
