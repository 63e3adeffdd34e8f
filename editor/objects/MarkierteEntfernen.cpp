/*
 * Deletes marked objects from a list in one recursive backward pass, so that an erase never shifts
 * an entry still to be visited.
 */
#include "MarkierteEntfernen.h"

#include "tObjektGrafikGruppe.h"

int markierte_entfernen(tGrafikObjektArray &objekte, bool inGruppen,
                        const std::function<void(tGrafikobjekt &)> &vorEntfernen)
{
    int anzahl = 0;
    for (auto i = static_cast<std::ptrdiff_t>(objekte.size()) - 1; i >= 0; --i) {
        tGrafikobjekt &o = *objekte[static_cast<size_t>(i)];
        bool weg = o.getmarkiert();
        if (inGruppen && !weg && o.ifgruppenobject()) {
            auto &gruppe = static_cast<tObjektGrafikGruppe &>(o);
            const int innen = markierte_entfernen(gruppe.Items, true, vorEntfernen);
            anzahl += innen;
            // A group that was already empty before the search goes as well, with innen at 0.
            weg = gruppe.Items.empty();
            if (innen > 0 && !weg) {
                gruppe.NeuBerechnen();
                gruppe.changed = true;
            }
        }
        if (!weg)
            continue;
        if (vorEntfernen)
            vorEntfernen(o);
        objekte.erase(objekte.begin() + i);
        // An emptied group counts in addition to its members: two marked members and their group
        // add up to 3.
        ++anzahl;
    }
    return anzahl;
}
