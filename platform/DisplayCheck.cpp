/*
 * Judges before Qt starts whether its platform can come up. A platform named in the arguments
 * takes precedence over the environment. A name that does not begin with "xcb" is accepted
 * unprobed, and without a name a set WAYLAND_DISPLAY is enough; otherwise the X display decides.
 */
#include "DisplayCheck.h"

#include <cstdio>
#include <cstring>

#ifdef QVX_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace qvx::DisplayCheck {

namespace {

QString platformAsked(int argc, char **argv)
{
    // The bound keeps argv[i + 1] a real argument, so a "-platform" at the very end is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

bool xDisplayAnswers()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
#ifdef QVX_HAVE_X11
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
#endif
    // Without QVX_HAVE_X11 a set DISPLAY alone counts as an answer.
    return true;
}

} // namespace

bool available(int argc, char **argv)
{
    const QString platform = platformAsked(argc, argv);
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        return true;
    if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    return xDisplayAnswers();
}

QString missingLine(const QString &program)
{
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString which = display.isEmpty() ? QStringLiteral("DISPLAY is not set")
                                            : QStringLiteral("the X display %1 does not answer").arg(display);
    // Both values go into one arg() call, so a "%2" inside the program name is not replaced.
    return QStringLiteral("%1 needs a display (%2); without one, run it under Xvfb: "
                          "xvfb-run -a -s '-screen 0 1280x1024x24' %1 ...")
        .arg(program, which);
}

bool availableOrSaid(int argc, char **argv)
{
    if (available(argc, argv))
        return true;
    const QString program = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QStringLiteral("program");
    std::fprintf(stderr, "%s\n", qPrintable(missingLine(program)));
    return false;
}

} // namespace qvx::DisplayCheck
