/*
 * Groups and ungroups by moving the owning pointers out of the picture's object list into new
 * lists, one of which then replaces the old. Both commands check first whether there is anything
 * to do, so that no undo snapshot is pushed for nothing.
 */
#include "Gruppieren.h"

#include "tBild.h"
#include "tObjektGrafikGruppe.h"

#include <algorithm>

bool bild_gruppieren(tBild &bild)
{
    const auto markiert = [](const auto &o) { return o->getmarkiert(); };
    if (std::count_if(bild.bildobjekte.begin(), bild.bildobjekte.end(), markiert) < 2)
        return false;
    bild.UnDoPush();
    auto gruppe = std::make_unique<tObjektGrafikGruppe>();
    tGrafikObjektArray rest;
    for (auto &o : bild.bildobjekte) {
        if (o->getmarkiert()) {
            o->setmarkiert(false);
            gruppe->Items.push_back(std::move(o));
        } else {
            rest.push_back(std::move(o));
        }
    }
    gruppe->NeuBerechnen();
    gruppe->setmarkiert(true);
    rest.push_back(std::move(gruppe));
    // The old list now holds only emptied pointers and has to be replaced. With A and C marked, A
    // B C becomes B and a group of A and C.
    bild.bildobjekte = std::move(rest);
    bild.changed = true;
    return true;
}

int bild_gruppen_aufloesen(tBild &bild)
{
    const auto markierteGruppe = [](const auto &o) { return o->getmarkiert() && o->ifgruppenobject(); };
    if (std::none_of(bild.bildobjekte.begin(), bild.bildobjekte.end(), markierteGruppe))
        return 0;
    bild.UnDoPush();
    int anzahl = 0;
    // Freed members are collected apart so that they land behind all other objects: a marked group
    // of a and b followed by X becomes X a b.
    tGrafikObjektArray rest, frei;
    for (auto &o : bild.bildobjekte) {
        if (!markierteGruppe(o)) {
            rest.push_back(std::move(o));
            continue;
        }
        for (auto &m : static_cast<tObjektGrafikGruppe &>(*o).herausnehmen())
            frei.push_back(std::move(m));
        ++anzahl;
    }
    for (auto &m : frei) {
        m->changed = true;
        m->setmarkiert(true);
        rest.push_back(std::move(m));
    }
    bild.bildobjekte = std::move(rest);
    bild.changed = true;
    return anzahl;
}
