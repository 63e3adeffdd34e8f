#include "tAlarmListObj.h"

namespace qvx::rt {

tAlarmListObj::~tAlarmListObj() = default;

void tAlarmListObj::Add(const QString &) {}

} // namespace qvx::rt
