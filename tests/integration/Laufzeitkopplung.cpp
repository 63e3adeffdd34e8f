#include "Laufzeitkopplung.h"

#include "Ladebericht.h"
#include "PlcExchange.h"
#include "PlcLinkConfig.h"
#include "ProjektDateiLeser.h"
#include "TKommunikation.h"
#include "TSettings.h"
#include "tProjekt.h"
#include "tadrmaster.h"

#include "Paths.h" // platform

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

using namespace qvx::rt;

QString laufzeitVariableLesen(int nummer, int wartenMs)
{
    tProjekt projekt;
    PlcExchange exchange;
    TSettings settings;
    tadrmaster master{projekt, exchange, settings};
    Ladebericht bericht;
    ProjektDateiLeser leser(projekt, master, bericht);
    const QString datei = qvx::Paths::findNoCase(qvx::Paths::runtimeFolder(QStringLiteral("projekt")),
                                                 QStringLiteral("PROJECT.RUN"));
    if (!leser.lesen(datei))
        return {};
    projekt.loaded = true;
    const ProjektPortwerte portwerte = ProjektPortwerte::aus(projekt);
    settings_laden(settings, &portwerte);
    master.create_varadr();
    master.SetVarState(nummer - 1, true);
    master.MakeBlocks();

    TKommunikation thread(exchange, PlcLinkConfig::aus(projekt, settings));
    thread.Resume();
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < wartenMs) {
        QCoreApplication::processEvents();
        if (exchange.health().Durchlaeufe >= 2) {
            master.ReadFromSPS();
            return master.getvardata(nummer - 1).trimmed();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {};
}
