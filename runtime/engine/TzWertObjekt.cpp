#include "TzWertObjekt.h"

namespace qvx::rt {

TzWertObjekt::~TzWertObjekt() = default;

} // namespace qvx::rt
