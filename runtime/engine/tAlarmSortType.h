#pragma once

namespace qvx::rt {

// Order of the active-alarm list.
enum tAlarmSortType : int { asFirst = 0, asLast = 1, asPriority = 2 };

// 0, 1, 2 as themselves; any other value asFirst.
constexpr tAlarmSortType alarmSortFromInt(int value)
{
    return value == 1 ? asLast : value == 2 ? asPriority : asFirst;
}

} // namespace qvx::rt
