/*
 * Tests whether an arrow-key step keeps an object within the screen, and moves the marked objects
 * one by one, so one at the edge stays while the others go on.
 */
#include "Tastenschritt.h"

bool tastenschritt_erlaubt(const tGrObjekt &objekt, int dx, int dy, QSize bildschirm)
{
    if (dx == 0 && dy == 0)
        return false;
    // Only the edge leading in the step's direction is tested, so an object beyond the left side
    // can still come back. The limits are exclusive: from left 1 a step of -1 is refused, as is +1
    // from a right edge of 639 on a width of 640.
    if (dx < 0 && !(objekt.left + dx > 0))
        return false;
    if (dx > 0 && !(objekt.left + objekt.width + dx < bildschirm.width()))
        return false;
    if (dy < 0 && !(objekt.top + dy > 0))
        return false;
    if (dy > 0 && !(objekt.top + objekt.height + dy < bildschirm.height()))
        return false;
    return true;
}

bool tastenschritt_moeglich(tGrafikObjektArray &objekte, int dx, int dy, QSize bildschirm)
{
    for (auto &o : objekte)
        if (o->getmarkiert() && tastenschritt_erlaubt(*o, dx, dy, bildschirm))
            return true;
    return false;
}

int markierte_schieben(tGrafikObjektArray &objekte, int dx, int dy, QSize bildschirm)
{
    int bewegt = 0;
    for (auto &o : objekte) {
        if (!o->getmarkiert())
            continue;
        if (tastenschritt_erlaubt(*o, dx, dy, bildschirm)) {
            o->moveobjekt(int16_t(dx), int16_t(dy));
            ++bewegt;
        }
        o->NeuBerechnen();
    }
    return bewegt;
}
