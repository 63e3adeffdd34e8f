#include "ListenPanels.h"

namespace qvx::rt {

ListenPanels::~ListenPanels() = default;

} // namespace qvx::rt
