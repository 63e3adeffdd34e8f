#pragma once

#include "tGrafikobjekt.h"

#include <functional>

// The picture editor's commands on the marked objects of an object list,
// without undo and without the project: the caller pushes the snapshot and
// marks what changed.

// How many objects count as marked: a marked object once (a group with all
// its members), and inside an unmarked group its marked members, at any
// depth; `gruppe` when one of those counted is a group.
struct MarkierteAnzahl {
    int anzahl = 0;
    bool gruppe = false;
};
MarkierteAnzahl markierte_zaehlen(const tGrafikObjektArray &objekte);

// Calls `aendern` for every marked object, and inside an unmarked group for
// its marked members (a marked group hands pen and fill down itself).
// Answers how many objects it called.
int markierte_aendern(const tGrafikObjektArray &objekte, const std::function<void(tGrafikobjekt &)> &aendern);

// The z-order commands. Each level is reordered by its own marks, every
// group's members first.
enum class Anordnung {
    GanzNachHinten, // the marked to the start, in their order
    GanzNachVorne,  // the marked to the end, in their order
    EinsNachHinten, // each marked one place down past an unmarked one
    EinsNachVorne,  // each marked one place up past an unmarked one
};
// Answers whether a marked object was found at any level.
bool markierte_anordnen(tGrafikObjektArray &objekte, Anordnung art);

// The angle a rotation step passes to objdreh: the option's angle brought
// into 0 .. 359 by the remainder of 360 for a turn to the right, and 360
// minus that for a turn to the left.
int drehwinkel(int angle, bool rechts);

// The marked objects of this level, each about the centre of its bounds;
// each answers how many objects it changed.
int markierte_drehen(const tGrafikObjektArray &objekte, int winkel);
// Horizontally turns top and bottom over (about the horizontal line through
// the centre), vertically left and right.
int markierte_spiegeln(const tGrafikObjektArray &objekte, bool horizontal);
// Moves each so that its bounds are centred on a sheet of this size.
int markierte_zentrieren(const tGrafikObjektArray &objekte, int breite, int hoehe);
// Shows the handle set of `modus` on each.
int markierte_griffmodus(const tGrafikObjektArray &objekte, TBoebelMode modus);

// Appends a copy of every marked object of this level (copies made meanwhile
// are not copied again), moved by dx, dy and marked, and unmarks the
// original. `neu` sees each copy before it is appended. Answers how many.
int markierte_duplizieren(tGrafikObjektArray &objekte, int dx, int dy,
                          const std::function<void(tGrafikobjekt &)> &neu = {});

// Calls `besuchen` for `objekt` and, in a group, for every member at any
// depth (the group before its members).
void objekt_durchlaufen(tGrafikobjekt &objekt, const std::function<void(tGrafikobjekt &)> &besuchen);
