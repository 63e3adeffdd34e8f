#include "TModbusRTUMaster.h"

#include "GTCUnit.h"
#include "KeineDatenTreiber.h"
#include "ModbusStatus.h"
#include "PlcImage.h"
#include "PlcThreadContext.h"
#include "udeclare.h"

#include <algorithm>

namespace qvx::rt {

TModbusRTUMaster::TModbusRTUMaster(PlcThreadContext &context, int driverId)
    : m_context(context)
    , m_driverId(driverId)
    , m_transport(COM)
    , m_master(m_transport)
    , m_image(m_master, context.exchange(), ModbusImageTransfer::Bytes::AsImage)
{
    m_master.setStopRequest([&context] { return context.terminated(); });
    m_master.setTrace([&context](const QString &text) { context.Debug(text); });
    m_master.setTraceOn([&context] { return context.traceCollected(); });
}

PlcStatus TModbusRTUMaster::Open()
{
    const TSettings &s = m_context.config().settings;
    QString error;
    if (!m_transport.openPort(s, error)) {
        m_context.Debug(QStringLiteral("Open Port: ") + error);
        return ModbusStatus::rtu(ModbusResult::NotConnected);
    }
    // Without a byte time the answer could never follow its first byte.
    m_master.setTimeouts(s.SPSProtokolltimeout, std::max<int>(s.SPSZeichentimeout, 1));
    m_timedOut = false;
    return {};
}

PlcStatus TModbusRTUMaster::Restart()
{
    COM.Close();
    return Open();
}

uint16_t TModbusRTUMaster::registerOf(uint16_t adrLo) const
{
    return m_driverId == 10 ? static_cast<uint16_t>(adrLo - 40001) : adrLo;
}

PlcStatus TModbusRTUMaster::readBlock(const PlcBlock &block)
{
    WriteOrder fetch;
    fetch.Art = WriteOrder::Fetch;
    fetch.AdrHi = block.AdrHi;
    fetch.AdrLo = block.AdrLo;
    fetch.Anzahl = block.Anzahl;
    return transfer(TAufragsart::Fetch, fetch);
}

PlcStatus TModbusRTUMaster::writeOrder(const WriteOrder &order)
{
    return transfer(TAufragsart::Send, order);
}

PlcStatus TModbusRTUMaster::transfer(TAufragsart art, const WriteOrder &order)
{
    if (!exchangesData())
        return KeineDatenTreiber::keineDaten();
    SetOrder(static_cast<uint8_t>(m_context.config().settings.SPSStationsnummer & 0xFF),
             PlcImage::indexOf(order.AdrHi, order.AdrLo), art, registerOf(order.AdrLo), order.Anzahl);
    return StateMachineRun();
}

void TModbusRTUMaster::SetOrder(uint8_t slave, int data, TAufragsart art, uint16_t adresse, uint16_t anzahl)
{
    if (Order.Art != TAufragsart::None)
        return;
    Order = TOrder{slave, art, adresse, anzahl, data};
}

PlcStatus TModbusRTUMaster::StateMachineRun()
{
    const TOrder order = Order;
    Order.Art = TAufragsart::None;
    if (order.Art == TAufragsart::None)
        return {};
    awaitLateAnswer();
    m_transport.setStation(order.Slave);
    ModbusResult result;
    bool changed = true;
    if (order.Art == TAufragsart::Fetch)
        result = m_image.read(order.Adresse, order.Data, order.Anzahl, changed);
    else
        result = m_image.write(order.Adresse, order.Data, order.Anzahl);
    if (result == ModbusResult::Ok && changed)
        m_context.newData();
    m_timedOut = result == ModbusResult::Timeout || result == ModbusResult::ShortFrame;
    if (result == ModbusResult::Ok)
        m_lateAnswersSeen = true;
    return ModbusStatus::rtu(result);
}

// A slave that answers after our time-out must not have that answer taken
// for the next request. So after a time-out the line is watched for up to
// the answer time and emptied once it has been quiet for the byte time. When
// such a wait stays empty (the slave is away), the next ones are left out
// until an exchange succeeds again.
void TModbusRTUMaster::awaitLateAnswer()
{
    if (!m_timedOut || !m_lateAnswersSeen)
        return;
    m_timedOut = false;
    const TSettings &s = m_context.config().settings;
    const uint64_t end = GetTick64() + s.SPSProtokolltimeout;
    bool seen = false;
    uint8_t discard[256];
    while (!m_context.terminated() && GetTick64() < end) {
        const int wait = seen ? std::max<int>(s.SPSZeichentimeout, 1) : 20;
        if (COM.WaitInput(wait)) {
            seen = true;
            while (COM.ReadData(discard, sizeof discard) > 0) {
            }
        } else if (seen) {
            break;
        }
    }
    m_lateAnswersSeen = seen;
    COM.Flush();
}

} // namespace qvx::rt
