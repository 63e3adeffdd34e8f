#include "PlcDriver.h"

namespace qvx::rt {

PlcDriver::~PlcDriver() = default;

} // namespace qvx::rt
