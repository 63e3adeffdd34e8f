// A helper process for the platform tests, for what only a second process can show.
//   PlatformChild hold-lock <folder> <name>   takes the instance lock, prints "held" or
//                                             "refused", then waits for stdin to close
//   PlatformChild set-clock                   drops CAP_SYS_TIME, then asks to set the
//                                             clock to now and prints the error
#include "LinuxSystemClock.h"
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int holdLock(const QString &folder, const QString &name)
{
    qvx::SingleInstance guard(name, folder);
    const bool held = guard.acquire() == qvx::SingleInstance::Result::Acquired;
    std::printf("%s\n", held ? "held" : "refused");
    std::fflush(stdout);
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
    }
    return 0;
}

bool hasSysTime()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return true;
    return data[0].effective & (1u << CAP_SYS_TIME);
}

bool dropSysTime()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned mask = ~(1u << CAP_SYS_TIME);
    data[0].effective &= mask;
    data[0].permitted &= mask;
    data[0].inheritable &= mask;
    if (syscall(SYS_capset, &header, data) != 0)
        return false;
    return !hasSysTime();
}

int setClockWithoutRight()
{
    // Never touch the machine's clock: without the capability the call must fail.
    if (!dropSysTime()) {
        std::printf("capability still held\n");
        return 3;
    }
    qvx::ClockError error;
    const bool set = qvx::LinuxSystemClock().setLocalTime(QDateTime::currentDateTime(), &error);
    const bool notPermitted = error.kind == qvx::ClockError::NotPermitted;
    std::printf("%s%s\n%s\n", set ? "set" : "refused", notPermitted ? " not-permitted" : "", qPrintable(error.reason));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("hold-lock"))
        return holdLock(arguments[2], arguments[3]);
    if (arguments.size() == 2 && arguments[1] == QLatin1String("set-clock"))
        return setClockWithoutRight();
    std::fprintf(stderr, "usage: PlatformChild hold-lock <folder> <name> | set-clock\n");
    return 2;
}
