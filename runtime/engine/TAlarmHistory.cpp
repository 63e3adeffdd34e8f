#include "TAlarmHistory.h"

namespace qvx::rt {

TAlarmHistory::~TAlarmHistory() = default;

} // namespace qvx::rt
