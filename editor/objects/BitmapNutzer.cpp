/*
 * Registers or gives up bitmap uses for a whole object tree: objekt_durchlaufen visits the
 * objects, and the cast picks out those that are a BitmapNutzer.
 */
#include "BitmapNutzer.h"

#include "MarkierteObjekte.h"

void BitmapNutzer::belegen(tGrafikobjekt &objekt, tProjekt &projekt)
{
    objekt_durchlaufen(objekt, [&projekt](tGrafikobjekt &o) {
        if (auto *n = dynamic_cast<BitmapNutzer *>(&o))
            n->bitmapBelegen(projekt);
    });
}

void BitmapNutzer::freigeben(tGrafikobjekt &objekt, tProjekt &projekt)
{
    objekt_durchlaufen(objekt, [&projekt](tGrafikobjekt &o) {
        if (auto *n = dynamic_cast<BitmapNutzer *>(&o))
            n->bitmapFreigeben(projekt);
    });
}
