/*
 * Probes upwards from `von`, so gaps are refilled; an empty range gives -1.
 */
#include "FreieNummer.h"

int32_t freie_nummer(const QSet<int32_t> &vergeben, int32_t von, int32_t bis)
{
    for (int32_t nummer = von; nummer <= bis; ++nummer)
        if (!vergeben.contains(nummer))
            return nummer;
    return -1;
}
