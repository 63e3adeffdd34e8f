/*
 * Lets the runtime's communication thread exchange values with a PLC peer without the runtime's
 * main form. Both entry points build a Kopplung that loads the target image, prepares the address
 * master and starts the thread, then wait for read passes. ReadFromSPS has to follow those passes;
 * after it the master gives the variable's text or takes a new value.
 */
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
#include <memory>
#include <thread>

using namespace qvx::rt;

namespace {

// The runtime's project, address master and communication thread on the
// target image, variable `nummer` marked for reading.
class Kopplung {
public:
    bool laden(int nummer)
    {
        ProjektDateiLeser leser(projekt, master, bericht);
        const QString datei = qvx::Paths::findNoCase(qvx::Paths::runtimeFolder(QStringLiteral("projekt")),
                                                     QStringLiteral("PROJECT.RUN"));
        if (!leser.lesen(datei))
            return false;
        projekt.loaded = true;
        // The project's port values go into the settings before PlcLinkConfig is made from both,
        // and the variable is marked before MakeBlocks forms the blocks to read.
        const ProjektPortwerte portwerte = ProjektPortwerte::aus(projekt);
        settings_laden(settings, &portwerte);
        master.create_varadr();
        master.SetVarState(nummer - 1, true);
        master.MakeBlocks();
        thread = std::make_unique<TKommunikation>(exchange, PlcLinkConfig::aus(projekt, settings));
        thread->Resume();
        uhr.start();
        return true;
    }
    // Runs until `fertig` holds; false when the time ran out first.
    bool bis(const std::function<bool()> &fertig, int wartenMs)
    {
        // The clock runs from the end of laden, not from this call, so successive waits share one
        // limit: with 15000 ms and a first pass after 4000, 11000 are left.
        while (uhr.elapsed() < wartenMs) {
            QCoreApplication::processEvents();
            if (fertig())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    bool durchlaeufe(int n, int wartenMs)
    {
        return bis([this, n] { return exchange.health().Durchlaeufe >= n; }, wartenMs);
    }

    // The declaration order matters: master is built from the three members before it, and the
    // thread, declared later, is destroyed before the exchange it works on.
    tProjekt projekt;
    PlcExchange exchange;
    TSettings settings;
    tadrmaster master{projekt, exchange, settings};
    Ladebericht bericht;
    std::unique_ptr<TKommunikation> thread;
    QElapsedTimer uhr;
};

} // namespace

QString laufzeitVariableLesen(int nummer, int wartenMs)
{
    Kopplung k;
    if (!k.laden(nummer) || !k.durchlaeufe(2, wartenMs))
        return {};
    k.master.ReadFromSPS();
    return k.master.getvardata(nummer - 1).trimmed();
}

bool laufzeitVariableSchreiben(int nummer, const QString &wert, const std::function<bool()> &angekommen,
                               int wartenMs)
{
    Kopplung k;
    if (!k.laden(nummer) || !k.durchlaeufe(1, wartenMs))
        return false;
    k.master.ReadFromSPS();
    k.master.setvardata(nummer - 1, wert);
    return k.bis(angekommen, wartenMs);
}
