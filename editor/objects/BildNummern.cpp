/*
 * Finds free picture numbers by looking through the pictures a project holds. The overloads
 * without a project take the one from aktuelles_projekt and answer as for an empty project when
 * there is none.
 */
#include "BildNummern.h"

#include "tBildBasis.h" // editor/model
#include "tProjekt.h"   // editor/model

#include <QSet>

namespace {

template <typename Feld>
uint16_t kleinsteFreie(const tProjekt &projekt, Feld feld)
{
    QSet<int> vergeben;
    for (const auto &bild : projekt.Bilder)
        vergeben.insert((*bild).*feld);
    // Gaps are filled first: with 1, 2 and 4 taken the answer is 3. The bound keeps the result
    // within uint16_t, and a number of 0 never blocks anything.
    int nummer = 1;
    while (vergeben.contains(nummer) && nummer < 65535)
        ++nummer;
    return uint16_t(nummer);
}

} // namespace

bool BildnummerFrei(const tProjekt &projekt, uint16_t nummer)
{
    return tBildBasis::mitNummer(projekt, nummer) == nullptr;
}

uint16_t GetFreeBildindex(const tProjekt &projekt)
{
    return kleinsteFreie(projekt, &tBildBasis::Bildindex);
}

uint16_t GetFreeBildnummer(const tProjekt &projekt)
{
    return kleinsteFreie(projekt, &tBildBasis::bildnummer);
}

bool BildnummerFrei(uint16_t nummer)
{
    const tProjekt *projekt = aktuelles_projekt();
    return !projekt || BildnummerFrei(*projekt, nummer);
}

uint16_t GetFreeBildindex()
{
    const tProjekt *projekt = aktuelles_projekt();
    return projekt ? GetFreeBildindex(*projekt) : 1;
}

uint16_t GetFreeBildnummer()
{
    const tProjekt *projekt = aktuelles_projekt();
    return projekt ? GetFreeBildnummer(*projekt) : 1;
}
