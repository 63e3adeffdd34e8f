#pragma once

#include <QString>

class QDateTime;

namespace qvx {

// Why the clock was not set: the kind, and the reason in English words.
struct ClockError {
    enum Kind { NotValid, BeforeEpoch, NotPermitted, SystemFailure };
    Kind kind = SystemFailure;
    QString reason;
};

// Reading and setting the panel's clock. instance() is the real one
// (LinuxSystemClock) unless a stand-in was set. A refused or failed setting
// returns false with its kind and reason in `error` (when given).
class SystemClock {
public:
    virtual ~SystemClock() = default;

    // `localTime` is a moment of the local time zone (any QDateTime that names
    // a moment will do); milliseconds are kept as given.
    virtual bool setLocalTime(const QDateTime &localTime, ClockError *error) = 0;
    // The current local time.
    virtual QDateTime localTime() const;

    static SystemClock &instance();
    // Sets a stand-in (nullptr: the real one) and returns the former stand-in.
    static SystemClock *setInstance(SystemClock *clock);
};

} // namespace qvx
