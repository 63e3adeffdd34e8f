/*
 * Maps exchange results to the status of the communication thread. Both public mappings first pick
 * out the results their transport reports in its own way and leave the rest to common, which gives
 * every fault the driver as its source.
 */
#include "ModbusStatus.h"

namespace qvx::rt {

namespace {

PlcStatus driver(PlcFehler code)
{
    return PlcStatus::fehler(code, PlcFehlerquelle::Treiber);
}

} // namespace

PlcStatus ModbusStatus::common(ModbusResult result)
{
    switch (result) {
    case ModbusResult::Ok: return {};
    case ModbusResult::Timeout:
    // A wait ended by a stop request reads the same as a timeout.
    case ModbusResult::Stopped: return driver(PlcFehler::Wartezeit);
    case ModbusResult::Overrun: return driver(PlcFehler::PufferUeberlauf);
    case ModbusResult::BadCrc: return driver(PlcFehler::Pruefsumme);
    case ModbusResult::WrongStation: return driver(PlcFehler::SlaveAdresse);
    case ModbusResult::WrongFunction: return driver(PlcFehler::Funktionscode);
    case ModbusResult::WrongLength:
    case ModbusResult::ShortFrame: return driver(PlcFehler::Datenlaenge);
    case ModbusResult::InvalidRequest: return driver(PlcFehler::Blocklaenge);
    // For the serial line this takes in closed ports and failed sends. The callers handle
    // Exception themselves, so it does not end up here as a lost connection.
    default: return driver(PlcFehler::KeineVerbindung);
    }
}

PlcStatus ModbusStatus::rtu(ModbusResult result)
{
    // WrongFunction yields the same code; only the source, Steuerung instead of Treiber, tells the
    // two apart.
    if (result == ModbusResult::Exception)
        return PlcStatus::fehler(PlcFehler::Funktionscode, PlcFehlerquelle::Steuerung);
    return common(result);
}

PlcStatus ModbusStatus::tcp(ModbusResult result)
{
    switch (result) {
    case ModbusResult::Exception: return PlcStatus::fehler(PlcFehler::TcpDaten, PlcFehlerquelle::Steuerung);
    case ModbusResult::NotConnected:
    case ModbusResult::ConnectFailed: return driver(PlcFehler::TcpVerbindungsaufbau);
    case ModbusResult::LookupFailed: return driver(PlcFehler::TcpLookup);
    case ModbusResult::SendFailed: return driver(PlcFehler::TcpSenden);
    case ModbusResult::ReceiveFailed: return driver(PlcFehler::TcpEmpfangen);
    case ModbusResult::Disconnected: return driver(PlcFehler::TcpVerbindungsabbau);
    default: return common(result);
    }
}

} // namespace qvx::rt
