/*
 * Carries out the picture editor's commands by walking an owning object list. Counting, changing
 * and reordering descend into groups through mitglieder, whereas turning, mirroring, centring,
 * setting the handle mode and duplicating stay on the level they are given. Reordering sets
 * changed only on a group whose members hold a mark and leaves the top level to the returned flag.
 */
#include "MarkierteObjekte.h"

#include "tObjektGrafikGruppe.h"

#include <algorithm>

namespace {

tGrafikObjektArray *mitglieder(tGrafikobjekt &o)
{
    return o.ifgruppenobject() ? &static_cast<tObjektGrafikGruppe &>(o).Items : nullptr;
}

tpunkt mitte(const tGrafikobjekt &o)
{
    return {o.left + o.width / 2, o.top + o.height / 2};
}

// Calls `tun` for every marked object of this level.
int aufMarkierten(const tGrafikObjektArray &objekte, const std::function<void(tGrafikobjekt &)> &tun)
{
    int anzahl = 0;
    for (const auto &o : objekte) {
        if (!o->getmarkiert())
            continue;
        tun(*o);
        o->changed = true;
        ++anzahl;
    }
    return anzahl;
}

bool ebeneAnordnen(tGrafikObjektArray &objekte, Anordnung art)
{
    const auto markiert = [](const std::unique_ptr<tGrafikobjekt> &o) { return o->getmarkiert(); };
    // Tells that a mark exists, not that the order changed: a marked object already at the start
    // still answers true for a move to the back.
    const bool gefunden = std::any_of(objekte.begin(), objekte.end(), markiert);
    const auto n = static_cast<std::ptrdiff_t>(objekte.size());
    switch (art) {
    case Anordnung::GanzNachHinten:
        // The partition is stable, so a, B, c, D with B and D marked becomes B, D, a, c.
        std::stable_partition(objekte.begin(), objekte.end(), markiert);
        break;
    case Anordnung::GanzNachVorne:
        std::stable_partition(objekte.begin(), objekte.end(), [&](const auto &o) { return !markiert(o); });
        break;
    case Anordnung::EinsNachHinten:
        // Ascending order moves a marked run as a block: a, B, C becomes B, a, C and then B, C, a.
        // Marked objects already at the start stay there, since only an unmarked neighbour is
        // passed.
        for (std::ptrdiff_t i = 1; i < n; ++i)
            if (markiert(objekte[size_t(i)]) && !markiert(objekte[size_t(i - 1)]))
                std::swap(objekte[size_t(i)], objekte[size_t(i - 1)]);
        break;
    case Anordnung::EinsNachVorne:
        // Descending here, because an ascending pass would meet the object just moved again and
        // carry it to the end in one call. With fewer than two objects n - 2 is negative and the
        // signed index skips the loop.
        for (std::ptrdiff_t i = n - 2; i >= 0; --i)
            if (markiert(objekte[size_t(i)]) && !markiert(objekte[size_t(i + 1)]))
                std::swap(objekte[size_t(i)], objekte[size_t(i + 1)]);
        break;
    }
    return gefunden;
}

} // namespace

MarkierteAnzahl markierte_zaehlen(const tGrafikObjektArray &objekte)
{
    MarkierteAnzahl ergebnis;
    for (const auto &o : objekte) {
        if (o->getmarkiert()) {
            ++ergebnis.anzahl;
            ergebnis.gruppe = ergebnis.gruppe || o->ifgruppenobject();
        } else if (tGrafikObjektArray *m = mitglieder(*o)) {
            const MarkierteAnzahl innen = markierte_zaehlen(*m);
            ergebnis.anzahl += innen.anzahl;
            ergebnis.gruppe = ergebnis.gruppe || innen.gruppe;
        }
    }
    return ergebnis;
}

int markierte_aendern(const tGrafikObjektArray &objekte, const std::function<void(tGrafikobjekt &)> &aendern)
{
    int anzahl = 0;
    for (const auto &o : objekte) {
        if (o->getmarkiert()) {
            aendern(*o);
            o->changed = true;
            ++anzahl;
        } else if (tGrafikObjektArray *m = mitglieder(*o)) {
            const int innen = markierte_aendern(*m, aendern);
            // The flag climbs with the count, so every group around a changed member is flagged
            // too.
            if (innen > 0)
                o->changed = true;
            anzahl += innen;
        }
    }
    return anzahl;
}

bool markierte_anordnen(tGrafikObjektArray &objekte, Anordnung art)
{
    bool gefunden = false;
    for (const auto &o : objekte) {
        // Unlike counting and changing, this enters marked groups as well, so marks on their
        // members reorder those members.
        if (tGrafikObjektArray *m = mitglieder(*o)) {
            if (markierte_anordnen(*m, art)) {
                o->changed = true;
                gefunden = true;
            }
        }
    }
    // ebeneAnordnen stands first so that it runs even when a group has reported a find; the other
    // way round the short circuit would skip this level.
    return ebeneAnordnen(objekte, art) || gefunden;
}

int drehwinkel(int angle, bool rechts)
{
    // The remainder of a negative number is not positive in C++, hence the 360 added first: -90
    // gives 270 to the right and 90 to the left. An angle of 0 to the left answers 360.
    const int a = (angle + 360) % 360;
    return rechts ? a : 360 - a;
}

int markierte_drehen(const tGrafikObjektArray &objekte, int winkel)
{
    return aufMarkierten(objekte, [winkel](tGrafikobjekt &o) { o.objdreh(mitte(o), winkel); });
}

int markierte_spiegeln(const tGrafikObjektArray &objekte, bool horizontal)
{
    return aufMarkierten(objekte, [horizontal](tGrafikobjekt &o) { o.mirror(!horizontal, horizontal, mitte(o)); });
}

int markierte_zentrieren(const tGrafikObjektArray &objekte, int breite, int hoehe)
{
    return aufMarkierten(objekte, [breite, hoehe](tGrafikobjekt &o) {
        // The shift is counted from the present position: on a sheet 640 wide an object 100 wide
        // at left 30 moves by 270 - 30 = 240.
        const int dx = runden((breite - o.width) / 2 - o.left);
        const int dy = runden((hoehe - o.height) / 2 - o.top);
        o.moveobjekt(static_cast<int16_t>(dx), static_cast<int16_t>(dy));
        o.NeuBerechnen();
    });
}

int markierte_griffmodus(const tGrafikObjektArray &objekte, TBoebelMode modus)
{
    return aufMarkierten(objekte, [modus](tGrafikobjekt &o) { o.setBoebelMode(modus); });
}

int markierte_duplizieren(tGrafikObjektArray &objekte, int dx, int dy,
                          const std::function<void(tGrafikobjekt &)> &neu)
{
    int anzahl = 0;
    const size_t bisher = objekte.size();
    for (size_t i = 0; i < bisher; ++i) {
        // The reference is to the object behind the pointer, so it survives a reallocation of the
        // list by push_back; iterators into the list would not.
        tGrafikobjekt &original = *objekte[i];
        if (!original.getmarkiert())
            continue;
        std::unique_ptr<tGrafikobjekt> kopie = original.objcopy();
        original.setmarkiert(false);
        if (!kopie)
            continue;
        kopie->moveobjekt(static_cast<int16_t>(dx), static_cast<int16_t>(dy));
        kopie->changed = true;
        kopie->NeuBerechnen();
        kopie->setmarkiert(true);
        // The copy has its final place, geometry and mark by now, and the list does not hold it
        // yet.
        if (neu)
            neu(*kopie);
        objekte.push_back(std::move(kopie));
        ++anzahl;
    }
    return anzahl;
}

void objekt_durchlaufen(tGrafikobjekt &objekt, const std::function<void(tGrafikobjekt &)> &besuchen)
{
    besuchen(objekt);
    if (tGrafikObjektArray *m = mitglieder(objekt))
        for (const auto &o : *m)
            objekt_durchlaufen(*o, besuchen);
}
