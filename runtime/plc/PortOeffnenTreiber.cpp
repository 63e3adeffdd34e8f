/*
 * Connects by opening the PLC port from the settings; a failed open becomes an initialisation
 * error of the runtime.
 */
#include "PortOeffnenTreiber.h"

#include "PlcThreadContext.h"

namespace qvx::rt {

PortOeffnenTreiber::PortOeffnenTreiber(PlcThreadContext &context)
    : KeineDatenTreiber(context, true)
{
}

PlcStatus PortOeffnenTreiber::open()
{
    if (m_context.SPS_Port_Einstellungen())
        return {};
    return PlcStatus::fehler(PlcFehler::Initialisierung, PlcFehlerquelle::Runtime);
}

} // namespace qvx::rt
