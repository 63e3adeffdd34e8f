#include "tActiveAlarmList.h"

namespace qvx::rt {

tActiveAlarmList::~tActiveAlarmList() = default;

} // namespace qvx::rt
