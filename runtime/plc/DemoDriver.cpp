/*
 * Serves the PLC driver interface from a simulation instead of a line. All changes go through
 * withImages and touch only the read image, which the simulation uses as its process memory. The
 * calls therefore just pass that image on, and none of them reports an error.
 */
#include "DemoDriver.h"

#include "PlcExchange.h"
#include "PlcThreadContext.h"

namespace qvx::rt {

DemoDriver::DemoDriver(PlcThreadContext &context, SoftwareTimerTable &timers)
    : m_context(context)
    , m_simulation(timers)
{
}

PlcStatus DemoDriver::open()
{
    m_context.exchange().withImages([](PlcImage &read, PlcImage &) { DemoSimulation::startwerte(read); });
    return {};
}

PlcStatus DemoDriver::readBlock(const PlcBlock &)
{
    return {};
}

PlcStatus DemoDriver::writeOrder(const WriteOrder &order)
{
    m_context.exchange().withImages([&](PlcImage &read, PlcImage &) {
        m_simulation.geschrieben(read, PlcImage::indexOf(order.AdrHi, order.AdrLo), order.Anzahl);
    });
    return {};
}

void DemoDriver::afterReadPass()
{
    m_context.exchange().withImages([this](PlcImage &read, PlcImage &) { m_simulation.Demo_Simulation(read); });
}

} // namespace qvx::rt
