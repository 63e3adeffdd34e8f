// Loaded into a started QLRT (LD_PRELOAD) by qlrt_start: prints one line
// "erstes Bild" on standard output when the start picture is first painted.
#include "ErstesBild.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void starten()
{
    auto *waechter = new ErstesBild([] {
        std::fputs("erstes Bild\n", stdout);
        std::fflush(stdout);
    });
    waechter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(waechter);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(starten)
