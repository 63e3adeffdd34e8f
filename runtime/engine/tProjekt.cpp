#include "tProjekt.h"

#include "TSettings.h"

namespace qvx::rt {

namespace {
tProjekt *current = nullptr;
}

tProjekt::tProjekt()
{
    Settings.AccessHistory = true;  // the journal records the start of the runtime
    BetriebsMeldungen = std::make_unique<TBetriebsMeldungen>();
    AlarmTexte = std::make_unique<tAlarmListObj>();
    ActiveAlarme = std::make_unique<tActiveAlarmList>();
    AlarmHistory = std::make_unique<TAlarmHistory>();
    Benutzer = std::make_unique<tUserList>();
    ActiveAlarme->fLinkToAlarmHistory(AlarmHistory.get());
    ActiveAlarme->fLinkToAlarms(AlarmTexte.get());
    current = this;
}

tProjekt::~tProjekt()
{
    if (current == this)
        current = nullptr;
    while (!Bilder.empty())
        Bilder.pop_back();  // each sheet frees its objects from the last to the first
    Grafiklisten.clear();
    BilderIdx.clear();
    MeldeTexte.clear();
    Variablen.clear();
    Adressen.clear();
    Datenblocks.clear();
    Textlisten.clear();
    BetriebsMeldungen.reset();
    AlarmHistory.reset();
    AlarmTexte.reset();
    ActiveAlarme.reset();
    Benutzer.reset();
}

tProjekt *tProjekt::instance()
{
    return current;
}

} // namespace qvx::rt
