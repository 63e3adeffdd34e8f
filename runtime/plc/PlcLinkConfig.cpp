/*
 * Takes a snapshot of the project's loaded flag, driver id and controller type, together with the
 * settings, by plain member assignment.
 */
#include "PlcLinkConfig.h"

#include "tProjekt.h"

namespace qvx::rt {

PlcLinkConfig PlcLinkConfig::aus(const tProjekt &projekt, const TSettings &settings)
{
    PlcLinkConfig config;
    config.loaded = projekt.loaded;
    config.SPSTreiberKennung = projekt.SPSTreiberKennung;
    config.SPSSteuerungsTyp = projekt.SPSSteuerungsTyp;
    config.settings = settings;
    return config;
}

} // namespace qvx::rt
