/*
 * Supplies the driver defaults; the address check refuses nothing unless overridden.
 */
#include "PlcDriver.h"

namespace qvx::rt {

PlcDriver::~PlcDriver() = default;

PlcStatus PlcDriver::adressierbar(uint16_t, uint16_t, uint16_t) const
{
    return {};
}

} // namespace qvx::rt
