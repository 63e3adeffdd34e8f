#pragma once

namespace qvx::rt {

// The alarm history. Stand-in until the history with its file and view exists.
class TAlarmHistory {
public:
    TAlarmHistory() = default;
    TAlarmHistory(const TAlarmHistory &) = delete;
    TAlarmHistory &operator=(const TAlarmHistory &) = delete;
    virtual ~TAlarmHistory();

    virtual int Count() const { return 0; }
    // Erases the history file and its entries.
    virtual void DeleteAll() {}
};

} // namespace qvx::rt
