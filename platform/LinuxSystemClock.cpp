/*
 * Converts a date and time to seconds and nanoseconds since 1970 in UTC and sets the system's
 * real-time clock to it. Each failure returns false with a kind the caller can test and a text to
 * show.
 */
#include "LinuxSystemClock.h"

#include <QDateTime>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace qvx {

namespace {
bool fail(ClockError *error, ClockError::Kind kind, const QString &text)
{
    if (error)
        *error = ClockError{kind, text};
    return false;
}
} // namespace

bool LinuxSystemClock::setLocalTime(const QDateTime &localTime, ClockError *error)
{
    if (!localTime.isValid())
        return fail(error, ClockError::NotValid, QStringLiteral("Cannot set the clock: the date or time is not valid"));
    const qint64 msecs = localTime.toMSecsSinceEpoch();
    // Besides refusing early dates, this keeps the remainder below from going negative, which
    // tv_nsec does not allow.
    if (msecs < 0)
        return fail(error, ClockError::BeforeEpoch, QStringLiteral("Cannot set the clock to a time before 1970"));

    timespec moment{};
    moment.tv_sec = static_cast<time_t>(msecs / 1000);
    // 1500 ms becomes 1 s and 500 * 1000000 = 500000000 ns.
    moment.tv_nsec = static_cast<long>(msecs % 1000) * 1000000L;
    if (clock_settime(CLOCK_REALTIME, &moment) == 0)
        return true;

    // Saved at once, since the calls that build the message may change errno.
    const int code = errno;
    const QString shown = localTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (code == EPERM)
        return fail(error, ClockError::NotPermitted,
                    QStringLiteral("Setting the clock is not permitted: the program lacks the CAP_SYS_TIME capability"));
    return fail(error, ClockError::SystemFailure,
                QStringLiteral("Cannot set the clock to %1: %2").arg(shown, QString::fromLocal8Bit(std::strerror(code))));
}

} // namespace qvx
