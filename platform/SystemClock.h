#pragma once

#include <QString>

class QDateTime;

namespace qvx {

// Reading and setting the panel's clock. instance() is the real one
// (LinuxSystemClock) unless a stand-in was set. A refused or failed setting
// returns false with a reason in `error` (when given).
class SystemClock {
public:
    virtual ~SystemClock() = default;

    // `localTime` is a moment of the local time zone (any QDateTime that names
    // a moment will do); milliseconds are kept as given.
    virtual bool setLocalTime(const QDateTime &localTime, QString *error) = 0;
    // The current local time.
    virtual QDateTime localTime() const;

    static SystemClock &instance();
    // Sets a stand-in (nullptr: the real one) and returns the former stand-in.
    static SystemClock *setInstance(SystemClock *clock);
};

} // namespace qvx
