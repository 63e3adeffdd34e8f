#include "Seitenports.h"

namespace qvx::rt {

Seitenports::~Seitenports() = default;

} // namespace qvx::rt
