#include "PlcDriverRegistry.h"

#include "DemoDriver.h"
#include "TModbusRTUMaster.h"
#include "TModbusRTUSlave.h"
#include "TModbusTCPClient.h"

namespace qvx::rt {

PlcDriverRegistry PlcDriverRegistry::standard()
{
    PlcDriverRegistry registry;
    registry.add(0, [](PlcThreadContext &context) { return std::make_unique<DemoDriver>(context); });
    for (int id : {10, 12, 14, 16})
        registry.add(id, [id](PlcThreadContext &context) { return std::make_unique<TModbusRTUMaster>(context, id); });
    for (int id : {11, 13, 15})
        registry.add(id, [id](PlcThreadContext &context) { return std::make_unique<TModbusRTUSlave>(context, id); });
    registry.add(90, [](PlcThreadContext &context) { return std::make_unique<TModbusTCPClient>(context); });
    return registry;
}

void PlcDriverRegistry::add(int driverId, Factory factory)
{
    m_factories[driverId] = std::move(factory);
}

std::unique_ptr<PlcDriver> PlcDriverRegistry::create(int driverId, PlcThreadContext &context) const
{
    const auto it = m_factories.find(driverId);
    return it != m_factories.end() && it->second ? it->second(context) : nullptr;
}

} // namespace qvx::rt
