#include "PlcDriverRegistry.h"

#include "DemoDriver.h"

namespace qvx::rt {

PlcDriverRegistry PlcDriverRegistry::standard()
{
    PlcDriverRegistry registry;
    registry.add(0, [](PlcThreadContext &context) { return std::make_unique<DemoDriver>(context); });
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
