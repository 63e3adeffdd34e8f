/*
 * Builds the driver for a link from its numeric driver id. standard() fills a table with one
 * factory per id, and create() later looks the id up and runs the factory with the thread's
 * context, so no driver object exists before that call. Several ids can share a driver class; the
 * two Modbus RTU classes are also told which id they were made for.
 */
#include "PlcDriverRegistry.h"

#include "AS511Treiber.h"
#include "DemoDriver.h"
#include "HostlinkTreiber.h"
#include "InterbusTreiber.h"
#include "KeineDatenTreiber.h"
#include "PortOeffnenTreiber.h"
#include "ProfibusTreiber.h"
#include "RK512Treiber.h"
#include "TModbusRTUMaster.h"
#include "TModbusRTUSlave.h"
#include "TModbusTCPClient.h"

namespace qvx::rt {

PlcDriverRegistry PlcDriverRegistry::standard()
{
    PlcDriverRegistry registry;
    registry.add(0, [](PlcThreadContext &context) { return std::make_unique<DemoDriver>(context); });
    // The id is captured by value because the factory runs after the loop variable is gone; a
    // reference would dangle.
    for (int id : {10, 12, 14, 16})
        registry.add(id, [id](PlcThreadContext &context) { return std::make_unique<TModbusRTUMaster>(context, id); });
    for (int id : {11, 13, 15})
        registry.add(id, [id](PlcThreadContext &context) { return std::make_unique<TModbusRTUSlave>(context, id); });
    registry.add(90, [](PlcThreadContext &context) { return std::make_unique<TModbusTCPClient>(context); });
    registry.add(1, [](PlcThreadContext &context) { return std::make_unique<AS511Treiber>(context); });
    registry.add(2, [](PlcThreadContext &context) { return std::make_unique<RK512Treiber>(context); });
    registry.add(50, [](PlcThreadContext &context) { return std::make_unique<HostlinkTreiber>(context); });
    for (int id : {70, 71})
        registry.add(id, [](PlcThreadContext &context) { return std::make_unique<ProfibusTreiber>(context); });
    registry.add(81, [](PlcThreadContext &context) { return std::make_unique<InterbusTreiber>(context); });
    for (int id : {30, 31})
        registry.add(id, [](PlcThreadContext &context) { return std::make_unique<PortOeffnenTreiber>(context); });
    // Couplings that connect at once and exchange no data; id 20 holds the PLC port.
    registry.add(20, [](PlcThreadContext &context) { return std::make_unique<KeineDatenTreiber>(context, true); });
    for (int id : {51, 80, 91, 92, 93})
        registry.add(id, [](PlcThreadContext &context) { return std::make_unique<KeineDatenTreiber>(context); });
    return registry;
}

// Assigns through operator[], so a second call for the same id replaces the first factory.
void PlcDriverRegistry::add(int driverId, Factory factory)
{
    m_factories[driverId] = std::move(factory);
}

std::unique_ptr<PlcDriver> PlcDriverRegistry::create(int driverId, PlcThreadContext &context) const
{
    const auto it = m_factories.find(driverId);
    // The second test catches an empty factory entered for an id: calling it would throw
    // std::bad_function_call. So has() can be true while this returns null.
    return it != m_factories.end() && it->second ? it->second(context) : nullptr;
}

} // namespace qvx::rt
